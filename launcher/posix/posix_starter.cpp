#include "posix_starter.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace modset {

namespace {

volatile sig_atomic_t childPid = 0;
volatile sig_atomic_t caughtSignal = 0;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void forwardToChild(int signalNumber) {
  caughtSignal = signalNumber;
  if (childPid > 0) kill(childPid, signalNumber);
}

std::vector<char*> cArgv(const std::vector<std::string>& argv) {
  std::vector<char*> result;
  for (const auto& a : argv) result.push_back(const_cast<char*>(a.c_str()));
  result.push_back(nullptr);
  return result;
}

pid_t waitForExit(pid_t pid, int* status) {
  pid_t r;
  do {
    r = waitpid(pid, status, 0);
  } while (r < 0 && errno == EINTR);
  return r;
}

}  // namespace

WaitOutcome PosixProcessStarter::startAndWait(const std::vector<std::string>& argv) {
  WaitOutcome outcome;
  if (argv.empty() || argv[0].empty()) return outcome;

  // Hold the stop signals until the child's id is known, so none is lost between spawn and wait.
  sigset_t stops;
  sigemptyset(&stops);
  for (int s : kStopSignals) sigaddset(&stops, s);
  sigset_t oldMask;
  sigprocmask(SIG_BLOCK, &stops, &oldMask);

  struct sigaction forward {};
  forward.sa_handler = forwardToChild;
  sigemptyset(&forward.sa_mask);
  forward.sa_flags = 0;  // no SA_RESTART: waitpid returns EINTR and is called again
  struct sigaction oldActions[3];
  for (int i = 0; i < 3; ++i) sigaction(kStopSignals[i], &forward, &oldActions[i]);
  caughtSignal = 0;

  // The program starts with the launcher's original mask and default stop signal actions.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setsigmask(&attr, &oldMask);
  posix_spawnattr_setsigdefault(&attr, &stops);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args = cArgv(argv);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);

  if (rc == 0) {
    childPid = pid;
    outcome.started = true;
  }
  sigprocmask(SIG_SETMASK, &oldMask, nullptr);  // held signals arrive now and are passed on
  if (rc == 0) {
    int status = 0;
    waitForExit(pid, &status);
  }
  childPid = 0;
  for (int i = 0; i < 3; ++i) sigaction(kStopSignals[i], &oldActions[i], nullptr);
  outcome.forwardedSignal = caughtSignal;
  return outcome;
}

void PosixProcessStarter::startDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return;
  std::vector<char*> args = cArgv(argv);  // built before fork: no allocation in the child
  sigset_t empty;
  sigemptyset(&empty);
  const pid_t first = fork();
  if (first == 0) {
    setsid();
    if (fork() == 0) {
      sigprocmask(SIG_SETMASK, &empty, nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    _exit(0);
  }
  if (first > 0) {
    int status = 0;
    waitForExit(first, &status);
  }
}

int runToExit(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args = cArgv(argv);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  if (waitForExit(pid, &status) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void endWithSignal(int signalNumber) {
  signal(signalNumber, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signalNumber);
  _exit(128 + signalNumber);
}

}  // namespace modset
