#include "posix_starter.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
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
// Bit N set once signal N reached the launcher during a wait.
volatile sig_atomic_t receivedSignals = 0;
// Set when the launcher itself is continued (SIGCONT) during a wait.
volatile sig_atomic_t launcherContinued = 0;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kStopSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];

void noteContinued(int) {
  launcherContinued = 1;
}

void forwardToProgram(int signalNumber, siginfo_t* info, void*) {
  caughtSignal = signalNumber;
  receivedSignals = receivedSignals | (1 << signalNumber);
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

// A URI's scheme and colon: a letter, then letters, digits, "+", "-" or ".".
bool isWebAddress(const std::string& name) {
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (size_t i = 1; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == ':') return true;
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

// Hands a document or an address with its arguments to xdg-open and waits for its answer (with a
// desktop environment it returns at once; without one it may stay until the viewer ends).
DetachedOutcome openWithXdgOpen(const std::vector<std::string>& argv) {
  const FoundProgram opener = findProgram("xdg-open", "", std::getenv("PATH"));
  if (opener.kind != FoundProgram::Kind::Executable) {
    return {kStatusNotFound,
            "Modset: " + argv[0] + " is not a program, and xdg-open to open it is missing"};
  }
  std::vector<std::string> command = argv;
  command.insert(command.begin(), opener.path);
  std::vector<char*> args = cArgv(command);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, opener.path.c_str(), nullptr, nullptr, args.data(), environ);
  if (rc != 0) return {kStatusCannotRun, cannotRun(opener.path, rc)};
  int status = 0;
  if (waitForExit(pid, &status) < 0) return {kStatusCannotRun, "Modset: xdg-open was lost"};
  const int exitStatus = statusOf(status);
  if (exitStatus == 0) return {};
  return {exitStatus, "Modset: xdg-open could not open " + argv[0] + " (status " +
                          std::to_string(exitStatus) + ")"};
}

}  // namespace

PosixProcessStarter::PosixProcessStarter(std::string ownFolder) : ownFolder_(std::move(ownFolder)) {
  // A parent that ignores SIGCHLD would have every child reaped unseen, and with it the
  // program's exit status: the launcher waits for its children itself.
  signal(SIGCHLD, SIG_DFL);
}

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
  struct sigaction oldActions[kStopSignalCount];
  sigset_t caught;
  sigemptyset(&caught);
  for (int i = 0; i < kStopSignalCount; ++i) {
    sigaction(kStopSignals[i], nullptr, &oldActions[i]);
    if (oldActions[i].sa_handler == SIG_IGN) continue;
    sigaction(kStopSignals[i], &forward, nullptr);
    sigaddset(&caught, kStopSignals[i]);
  }
  caughtSignal = 0;
  receivedSignals = 0;

  // The terminal's foreground goes to the program only when the launcher has it.
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  const bool foreground = tty >= 0 && tcgetpgrp(tty) == getpgrp();
  sessionLeader = getsid(0) == getpid();
  // With a terminal, being continued may mean being brought to its foreground (fg).
  struct sigaction oldContinue {};
  if (tty >= 0) {
    struct sigaction onContinue {};
    onContinue.sa_handler = noteContinued;
    sigemptyset(&onContinue.sa_mask);
    sigaction(SIGCONT, &onContinue, &oldContinue);
  }
  launcherContinued = 0;

  pid_t pid = 0;
  // Whether the program holds the terminal's foreground, given by the launcher; a terminal's ^C
  // or ^\ then went to it as the launcher's job.
  bool programForeground = false;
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
        programForeground = true;
      }
      if (onStarted_) onStarted_(pid);
    } else {
      outcome.exitStatus = rc == ENOENT ? kStatusNotFound : kStatusCannotRun;
      outcome.error = cannotRun(program.path, rc);
    }
  }

  // Continues a stopped program; it gets the terminal back when the launcher is in its
  // foreground now.
  auto continueProgram = [&] {
    if (tty >= 0 && tcgetpgrp(tty) == getpgrp()) {
      setForeground(tty, pid);
      foregroundTty = tty;
      programForeground = true;
    }
    kill(-pid, SIGCONT);
  };

  // The caught signals are open during the wait, even under a hold: one held until now arrives
  // here and is passed on.
  sigset_t waitMask = callerMask;
  for (int s : kStopSignals) {
    if (sigismember(&caught, s)) sigdelset(&waitMask, s);
  }
  sigdelset(&waitMask, SIGCONT);
  sigprocmask(SIG_SETMASK, &waitMask, nullptr);
  bool programStopped = false;
  while (outcome.started) {
    int status = 0;
    if (waitpid(pid, &status, WUNTRACED | WCONTINUED) < 0) {
      if (errno != EINTR) break;
      // Brought to the terminal's foreground (fg) while the program was stopped: as its shell,
      // continue it there.
      if (launcherContinued && programStopped && tty >= 0 && tcgetpgrp(tty) == getpgrp()) {
        programStopped = false;
        continueProgram();
      }
      launcherContinued = 0;
      continue;
    }
    if (WIFCONTINUED(status)) {
      programStopped = false;
      continue;
    }
    if (!WIFSTOPPED(status)) {
      outcome.exitStatus = statusOf(status);
      if (WIFSIGNALED(status)) {
        const int s = WTERMSIG(status);
        const bool fromTerminal = programForeground || (receivedSignals & (1 << s)) != 0;
        if ((s == SIGINT || s == SIGQUIT) && fromTerminal) outcome.endSignal = s;
      }
      break;
    }
    programStopped = true;
    // A job control shell only for a job in the terminal's foreground (the program's group, or
    // the launcher's own): take the terminal back and stop, and when continued, continue the
    // program. Otherwise (no terminal, or in the background) a stopped program is waited for
    // until someone continues it.
    if (tty < 0) continue;
    const pid_t foregroundGroup = tcgetpgrp(tty);
    if (foregroundGroup != pid && foregroundGroup != getpgrp()) continue;
    setForeground(tty, getpgrp());
    foregroundTty = -1;
    programForeground = false;
    raise(SIGSTOP);
    launcherContinued = 0;
    programStopped = false;
    continueProgram();
  }
  // Block again before the program's group is dropped and the old actions return; a signal
  // from now on waits for the caller's mask.
  sigprocmask(SIG_BLOCK, &stops, nullptr);
  programGroup = 0;
  foregroundTty = -1;
  if (tty >= 0 && outcome.started && tcgetpgrp(tty) == pid) setForeground(tty, getpgrp());
  if (tty >= 0) {
    sigaction(SIGCONT, &oldContinue, nullptr);
    close(tty);
  }
  for (int i = 0; i < kStopSignalCount; ++i) {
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
    // Only an existing file or a web address goes to the desktop's opener; any other name (a
    // misspelt program) fails as it would with a size.
    struct stat info {};
    if (stat(argv[0].c_str(), &info) != 0 && !isWebAddress(argv[0])) {
      const Resolved program = resolve(argv[0], ownFolder_);
      return {program.failStatus, program.error};
    }
    return openWithXdgOpen(argv);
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
