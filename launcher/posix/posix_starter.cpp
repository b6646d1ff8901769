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

sigset_t stopSignalSet() {
  sigset_t stops;
  sigemptyset(&stops);
  for (int s : kStopSignals) sigaddset(&stops, s);
  return stops;
}

}  // namespace

void PosixProcessStarter::holdStopSignals() {
  const sigset_t stops = stopSignalSet();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &stops, &before);
  if (holdDepth_++ == 0) maskBeforeHold_ = before;
}

void PosixProcessStarter::releaseStopSignals() {
  if (holdDepth_ == 0 || --holdDepth_ > 0) return;
  // A stop signal held meanwhile takes its usual effect now.
  sigprocmask(SIG_SETMASK, &maskBeforeHold_, nullptr);
}

WaitOutcome PosixProcessStarter::startAndWait(const std::vector<std::string>& argv) {
  WaitOutcome outcome;
  if (argv.empty() || argv[0].empty()) return outcome;

  // Hold the stop signals until the child's id is known, so none is lost between spawn and wait.
  const sigset_t stops = stopSignalSet();
  sigset_t callerMask;
  sigprocmask(SIG_BLOCK, &stops, &callerMask);
  // The program gets the mask the launcher had before any hold.
  const sigset_t programMask = holdDepth_ > 0 ? maskBeforeHold_ : callerMask;

  // Signals the launcher was told to ignore (nohup) stay ignored, and are neither caught nor
  // passed on. Caught ones fall back to their default action in the program on exec.
  struct sigaction forward {};
  forward.sa_handler = forwardToChild;
  sigemptyset(&forward.sa_mask);
  forward.sa_flags = 0;  // no SA_RESTART: waitpid returns EINTR and is called again
  struct sigaction oldActions[3];
  sigset_t caught;
  sigemptyset(&caught);
  for (int i = 0; i < 3; ++i) {
    sigaction(kStopSignals[i], nullptr, &oldActions[i]);
    if (oldActions[i].sa_handler == SIG_IGN) continue;
    sigaction(kStopSignals[i], &forward, nullptr);
    sigaddset(&caught, kStopSignals[i]);
  }
  caughtSignal = 0;

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setsigmask(&attr, &programMask);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  std::vector<char*> args = cArgv(argv);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);

  if (rc == 0) {
    childPid = pid;
    outcome.started = true;
  }
  // The caught signals are open during the wait, even under a hold: one held until now arrives
  // here and is passed on.
  sigset_t waitMask = callerMask;
  for (int s : kStopSignals) {
    if (sigismember(&caught, s)) sigdelset(&waitMask, s);
  }
  sigprocmask(SIG_SETMASK, &waitMask, nullptr);
  if (rc == 0) {
    int status = 0;
    waitForExit(pid, &status);
  }
  // Block again before the child's id is dropped and the old actions return; a signal from now
  // on waits for the caller's mask.
  sigprocmask(SIG_BLOCK, &stops, nullptr);
  childPid = 0;
  for (int i = 0; i < 3; ++i) {
    if (sigismember(&caught, kStopSignals[i])) sigaction(kStopSignals[i], &oldActions[i], nullptr);
  }
  outcome.forwardedSignal = caughtSignal;
  sigprocmask(SIG_SETMASK, &callerMask, nullptr);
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

pid_t spawnProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args = cArgv(argv);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  return pid;
}

int waitExitStatus(pid_t pid) {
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
