#include "posix_starter.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "program_lookup.h"

extern char** environ;

namespace modset {

namespace {

volatile sig_atomic_t programGroup = 0;
volatile sig_atomic_t caughtSignal = 0;
// The controlling terminal while the program has its foreground; -1 otherwise.
volatile sig_atomic_t foregroundTty = -1;
volatile sig_atomic_t sessionLeader = 0;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void forwardToProgram(int signalNumber, siginfo_t* info, void*) {
  caughtSignal = signalNumber;
  if (programGroup <= 0) return;
  // A terminal that hangs up signals its session's leader (a shell), which passes SIGHUP on to
  // its jobs, the launcher among them; when that leader ends, the kernel sends SIGHUP to the
  // terminal's foreground group, which is the program's. So a SIGHUP sent by a process while
  // the terminal is hung up (it then answers no more questions) is not passed on again. As the
  // session's leader itself, the launcher gets the hangup from the kernel and passes it on.
  if (signalNumber == SIGHUP && foregroundTty >= 0 && !sessionLeader && info &&
      info->si_code == SI_USER && tcgetpgrp(foregroundTty) < 0) {
    return;
  }
  kill(-programGroup, signalNumber);
}

std::vector<char*> cArgv(const std::vector<std::string>& argv) {
  std::vector<char*> result;
  for (const auto& a : argv) result.push_back(const_cast<char*>(a.c_str()));
  result.push_back(nullptr);
  return result;
}

pid_t waitForExit(pid_t pid, int* status, int options = 0) {
  pid_t r;
  do {
    r = waitpid(pid, status, options);
  } while (r < 0 && errno == EINTR);
  return r;
}

sigset_t stopSignalSet() {
  sigset_t stops;
  sigemptyset(&stops);
  for (int s : kStopSignals) sigaddset(&stops, s);
  return stops;
}

// Makes a process group the terminal's foreground; SIGTTOU is blocked so that a launcher in the
// background may take the terminal back.
void setForeground(int tty, pid_t group) {
  sigset_t ttou;
  sigset_t old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(tty, group);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

int statusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return 0;
}

// The program to run for a name, or why there is none.
struct Resolved {
  std::string path;
  int failStatus = 0;
  std::string error;
};

Resolved resolve(const std::string& name, const std::string& ownFolder) {
  const FoundProgram found = findProgram(name, ownFolder, std::getenv("PATH"));
  switch (found.kind) {
    case FoundProgram::Kind::Executable:
      return {found.path, 0, ""};
    case FoundProgram::Kind::NotExecutable:
      return {"", kStatusCannotRun, "Modset: " + found.path + ": not an executable program"};
    case FoundProgram::Kind::NotFound:
      break;
  }
  if (name.find('/') != std::string::npos) {
    return {"", kStatusNotFound, "Modset: " + name + ": no such file"};
  }
  return {"", kStatusNotFound,
          "Modset: " + name + ": program not found in " +
              (ownFolder.empty() ? std::string() : ownFolder + " or ") + "PATH"};
}

std::string cannotRun(const std::string& path, int error) {
  return "Modset: " + path + ": cannot run: " + std::strerror(error);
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

bool PosixProcessStarter::stopSignalHeld() {
  if (holdDepth_ == 0) return false;
  sigset_t pending;
  sigpending(&pending);
  for (int s : kStopSignals) {
    struct sigaction action {};
    sigaction(s, nullptr, &action);
    if (sigismember(&pending, s) == 1 && action.sa_handler != SIG_IGN) return true;
  }
  return false;
}

WaitOutcome PosixProcessStarter::startAndWait(const std::vector<std::string>& argv) {
  WaitOutcome outcome;
  if (argv.empty() || argv[0].empty()) {
    outcome.exitStatus = kStatusNotFound;
    outcome.error = "Modset: no program named";
    return outcome;
  }
  const Resolved program = resolve(argv[0], ownFolder_);
  if (program.path.empty()) {
    outcome.exitStatus = program.failStatus;
    outcome.error = program.error;
  }

  // Hold the stop signals until the program's group is known, so none is lost between spawn
  // and wait.
  const sigset_t stops = stopSignalSet();
  sigset_t callerMask;
  sigprocmask(SIG_BLOCK, &stops, &callerMask);
  // The program gets the mask the launcher had before any hold.
  const sigset_t programMask = holdDepth_ > 0 ? maskBeforeHold_ : callerMask;

  // Signals the launcher was told to ignore (nohup) stay ignored, and are neither caught nor
  // passed on. Caught ones fall back to their default action in the program on exec.
  struct sigaction forward {};
  forward.sa_sigaction = forwardToProgram;
  sigemptyset(&forward.sa_mask);
  // No SA_RESTART: waitpid returns EINTR and is called again.
  forward.sa_flags = SA_SIGINFO;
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

  // The terminal's foreground goes to the program only when the launcher has it.
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  const bool foreground = tty >= 0 && tcgetpgrp(tty) == getpgrp();
  sessionLeader = getsid(0) == getpid();

  pid_t pid = 0;
  if (!program.path.empty()) {
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setsigmask(&attr, &programMask);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child takes the foreground itself too, before it runs, so that it never reads the
    // terminal from the background.
    if (foreground) posix_spawn_file_actions_addtcsetpgrp_np(&actions, tty);
    std::vector<char*> args = cArgv(argv);
    const int rc = posix_spawn(&pid, program.path.c_str(), &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc == 0) {
      outcome.started = true;
      programGroup = pid;
      if (foreground) {
        setForeground(tty, pid);
        foregroundTty = tty;
      }
      if (onStarted_) onStarted_(pid);
    } else {
      outcome.exitStatus = rc == ENOENT ? kStatusNotFound : kStatusCannotRun;
      outcome.error = cannotRun(program.path, rc);
    }
  }

  // The caught signals are open during the wait, even under a hold: one held until now arrives
  // here and is passed on.
  sigset_t waitMask = callerMask;
  for (int s : kStopSignals) {
    if (sigismember(&caught, s)) sigdelset(&waitMask, s);
  }
  sigprocmask(SIG_SETMASK, &waitMask, nullptr);
  while (outcome.started) {
    int status = 0;
    if (waitForExit(pid, &status, WUNTRACED) < 0) break;
    if (!WIFSTOPPED(status)) {
      outcome.exitStatus = statusOf(status);
      break;
    }
    // Stopped from the terminal: take it back and stop as a shell job would; when continued,
    // hand the terminal back and continue the program.
    if (foreground) setForeground(tty, getpgrp());
    raise(SIGSTOP);
    if (foreground) setForeground(tty, pid);
    kill(-pid, SIGCONT);
  }
  // Block again before the program's group is dropped and the old actions return; a signal
  // from now on waits for the caller's mask.
  sigprocmask(SIG_BLOCK, &stops, nullptr);
  programGroup = 0;
  foregroundTty = -1;
  if (foreground && outcome.started) setForeground(tty, getpgrp());
  if (tty >= 0) close(tty);
  for (int i = 0; i < 3; ++i) {
    if (sigismember(&caught, kStopSignals[i])) sigaction(kStopSignals[i], &oldActions[i], nullptr);
  }
  // A signal caught with no program to pass it to (it could not start) stays the launcher's.
  if (!outcome.started && caughtSignal != 0) raise(caughtSignal);
  sigprocmask(SIG_SETMASK, &callerMask, nullptr);
  return outcome;
}

DetachedOutcome PosixProcessStarter::startDetached(const std::vector<std::string>& argv) {
  DetachedOutcome outcome;
  if (argv.empty() || argv[0].empty()) return outcome;
  std::vector<std::string> command = argv;
  const FoundProgram found = findProgram(argv[0], ownFolder_, std::getenv("PATH"));
  if (found.kind == FoundProgram::Kind::Executable) {
    command[0] = found.path;
  } else {
    // A document or an address: the desktop's opener gets it with its arguments.
    const FoundProgram opener = findProgram("xdg-open", "", std::getenv("PATH"));
    if (opener.kind != FoundProgram::Kind::Executable) {
      return {kStatusNotFound,
              "Modset: " + argv[0] + " is not a program, and xdg-open to open it is missing"};
    }
    command.insert(command.begin(), opener.path);
  }
  std::vector<char*> args = cArgv(command);  // built before fork: no allocation in the child
  // The program's exec failure comes back through a pipe that exec closes.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return {kStatusCannotRun, "Modset: cannot start a program"};
  sigset_t empty;
  sigemptyset(&empty);
  const pid_t first = fork();
  if (first == 0) {
    close(report[0]);
    setsid();
    if (fork() == 0) {
      sigprocmask(SIG_SETMASK, &empty, nullptr);
      execv(args[0], args.data());
      const int error = errno;
      if (write(report[1], &error, sizeof error) < 0) _exit(127);
      _exit(127);
    }
    _exit(0);
  }
  close(report[1]);
  if (first > 0) {
    int status = 0;
    waitForExit(first, &status);
    int error = 0;
    ssize_t n;
    do {
      n = read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(sizeof error)) {
      outcome = {error == ENOENT ? kStatusNotFound : kStatusCannotRun,
                 cannotRun(command[0], error)};
    }
  } else {
    outcome = {kStatusCannotRun, "Modset: cannot start a program"};
  }
  close(report[0]);
  return outcome;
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
