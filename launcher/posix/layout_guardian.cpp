#include "layout_guardian.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

extern char** environ;

namespace modset {

namespace {

// Messages on the socket, one byte each; a program's id follows kProgram as 4 bytes.
constexpr char kReady = 'R';
constexpr char kProgram = 'P';
constexpr char kAcknowledged = 'A';
constexpr char kDone = 'D';

constexpr int kReadyTimeoutMs = 5000;
constexpr int kAckTimeoutMs = 2000;
constexpr int kPollIntervalMs = 200;
// A restore that fails (the layout changed under it, a monitor is still coming up) is tried
// again a few times, a moment apart.
constexpr int kRestoreAttempts = 5;

bool sendAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Reads exactly size bytes; false on the end of the stream, an error or the time limit
// (timeoutMs < 0: none).
bool readAll(int fd, void* data, size_t size, int timeoutMs) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    pollfd waitFor{fd, POLLIN, 0};
    const int ready = poll(&waitFor, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Blocks until the process has ended: through its pidfd, or by asking every so often where the
// kernel has no pidfds.
void waitForEnd(pid_t pid, int pidfd) {
  if (pidfd >= 0) {
    pollfd waitFor{pidfd, POLLIN, 0};
    while (poll(&waitFor, 1, -1) < 0 && errno == EINTR) {
    }
    return;
  }
  while (kill(pid, 0) == 0 || errno == EPERM) poll(nullptr, 0, kPollIntervalMs);
}

}  // namespace

bool GuardianProcess::arm() {
  if (socket_ >= 0) return true;
  if (program_.empty()) return false;
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return false;
  // Built before fork: no allocation in the child.
  std::vector<char*> argv{const_cast<char*>(kGuardianProgramName)};
  for (const auto& a : arguments_) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // Only the socket (as descriptor 3) and the standard streams go to the guardian.
    if (dup2(pair[1], 3) < 0) _exit(127);
    if (syscall(SYS_close_range, 4u, ~0u, 0u) != 0) {
      for (int fd = 4; fd < 1024; ++fd) close(fd);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(program_.c_str(), argv.data(), environ);
    _exit(127);
  }
  close(pair[1]);
  if (pid < 0) {
    close(pair[0]);
    return false;
  }
  socket_ = pair[0];
  guardian_ = pid;
  char answer = 0;
  // A guardian that could not start or reach the display closes the socket without an answer.
  if (!readAll(socket_, &answer, 1, kReadyTimeoutMs) || answer != kReady) {
    kill(guardian_, SIGKILL);
    disarm();
    return false;
  }
  return true;
}

void GuardianProcess::programStarted(pid_t pid) {
  if (socket_ < 0) return;
  const int32_t id = pid;
  char answer = 0;
  // The program cannot be reaped (and its id reused) before the guardian holds its pidfd: the
  // launcher waits for the answer before it waits for the program.
  if (sendAll(socket_, &kProgram, 1) && sendAll(socket_, &id, sizeof id)) {
    readAll(socket_, &answer, 1, kAckTimeoutMs);
  }
}

void GuardianProcess::disarm() {
  if (socket_ < 0) return;
  sendAll(socket_, &kDone, 1);
  close(socket_);
  socket_ = -1;
  int status = 0;
  while (waitpid(guardian_, &status, 0) < 0 && errno == EINTR) {
  }
  guardian_ = 0;
}

void detachGuardian() {
  // Out of the launcher's session and process group: a terminal's signals and hang-up do not
  // reach it.
  setsid();
  signal(SIGINT, SIG_IGN);
  signal(SIGQUIT, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGCHLD, SIG_DFL);
  const int devNull = open("/dev/null", O_RDWR);
  if (devNull >= 0) {
    dup2(devNull, 0);
    dup2(devNull, 1);
    if (devNull > 2) close(devNull);
  }
}

int guardLayout(DisplayDriver& display, int socket) {
  display.saveLayout();
  if (!sendAll(socket, &kReady, 1)) return 1;

  pid_t program = 0;
  int pidfd = -1;
  for (;;) {
    char message = 0;
    if (!readAll(socket, &message, 1, -1)) break;  // the launcher has gone
    if (message == kDone) return 0;
    if (message == kProgram) {
      int32_t pid = 0;
      if (!readAll(socket, &pid, sizeof pid, -1)) break;
      program = pid;
      display.noteSwitched();  // the launcher switches before it starts the program
      pidfd = static_cast<int>(syscall(SYS_pidfd_open, program, 0));
      sendAll(socket, &kAcknowledged, 1);
    }
  }
  if (program > 0) waitForEnd(program, pidfd);
  for (int attempt = 1; !display.restoreLayout(); ++attempt) {
    if (attempt == kRestoreAttempts) return 1;
    poll(nullptr, 0, kPollIntervalMs);
  }
  return 0;
}

}  // namespace modset
