// PosixProcessStarter with real processes: stop signals held around a run, and ignored ones.
#include "posix/posix_starter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace modset {
namespace {

bool pending(int signalNumber) {
  sigset_t set;
  sigpending(&set);
  return sigismember(&set, signalNumber) == 1;
}

// Drops a pending signal without running its action.
void discardPending(int signalNumber) {
  signal(signalNumber, SIG_IGN);
  signal(signalNumber, SIG_DFL);
}

TEST(PosixProcessStarter, HeldStopSignalsReachTheProgramInTheWaitAndWaitForTheRelease) {
  PosixProcessStarter starter("");
  starter.holdStopSignals();
  // Before the program starts (as between the size switch and the start): held, not fatal.
  raise(SIGTERM);
  EXPECT_TRUE(pending(SIGTERM));
  EXPECT_TRUE(starter.stopSignalHeld());
  const WaitOutcome outcome = starter.startAndWait({"sleep", "30"});
  EXPECT_TRUE(outcome.started);
  EXPECT_EQ(outcome.exitStatus, 128 + SIGTERM);  // it ended the sleep at once
  EXPECT_FALSE(starter.stopSignalHeld());
  // After the wait (as before the switch back): held again.
  raise(SIGHUP);
  EXPECT_TRUE(pending(SIGHUP));
  discardPending(SIGHUP);
  starter.releaseStopSignals();
  sigset_t mask;
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  EXPECT_FALSE(sigismember(&mask, SIGTERM));
}

TEST(PosixProcessStarter, HeldSignalStaysTheLaunchersWhenTheProgramCannotStart) {
  signal(SIGINT, SIG_DFL);  // a shell starting tests in the background ignores SIGINT
  PosixProcessStarter starter("");
  starter.holdStopSignals();
  raise(SIGINT);
  const WaitOutcome outcome = starter.startAndWait({"/no/such/program"});
  EXPECT_FALSE(outcome.started);
  EXPECT_EQ(outcome.exitStatus, 127);
  // Still held: it ends the launcher at the release, after the switch back.
  EXPECT_TRUE(pending(SIGINT));
  discardPending(SIGINT);
  starter.releaseStopSignals();
}

TEST(PosixProcessStarter, IgnoredHangupStaysIgnoredForTheProgram) {
  // As under nohup: the program survives a hangup sent to it.
  char dir[] = "/tmp/modset-posix-test.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string mark = std::string(dir) + "/alive";
  signal(SIGHUP, SIG_IGN);
  PosixProcessStarter starter("");
  const WaitOutcome outcome =
      starter.startAndWait({"sh", "-c", "kill -HUP $$; echo > \"$0\"", mark});
  signal(SIGHUP, SIG_DFL);
  EXPECT_TRUE(outcome.started);
  EXPECT_EQ(access(mark.c_str(), F_OK), 0) << "the program died of SIGHUP";
  std::remove(mark.c_str());
  rmdir(dir);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TempDir {
 public:
  TempDir() {
    char dir[] = "/tmp/modset-posix-test.XXXXXX";
    if (mkdtemp(dir)) path = dir;
  }
  ~TempDir() {
    const std::string cleanup = "rm -rf '" + path + "'";
    if (std::system(cleanup.c_str()) != 0) std::perror("cleanup");
  }
  std::string path;
};

// The program of the terminal tests: this test binary started with MODSET_SIGNAL_COUNTER set
// records every SIGINT and SIGHUP delivery (a shell's trap would merge two that come close
// together), waits half a second after the first one for any repeat, and ends.
int counterFd = -1;
volatile sig_atomic_t deliveries = 0;

void countDelivery(int signalNumber) {
  const char* line = signalNumber == SIGINT ? "INT\n" : "HUP\n";
  if (write(counterFd, line, 4) != 4) _exit(3);
  deliveries = deliveries + 1;
}

void sleepFor(long milliseconds) {
  timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000};
  while (nanosleep(&left, &left) != 0) {
  }
}

const bool kCounterRun = [] {
  const char* record = std::getenv("MODSET_SIGNAL_COUNTER");
  if (!record) return false;
  counterFd = open(record, O_WRONLY | O_CREAT | O_APPEND, 0644);
  signal(SIGINT, countDelivery);
  signal(SIGHUP, countDelivery);
  close(open(std::getenv("MODSET_SIGNAL_READY"), O_WRONLY | O_CREAT, 0644));
  for (int i = 0; i < 100 && deliveries == 0; ++i) sleepFor(50);
  if (deliveries == 0) _exit(1);
  sleepFor(500);
  if (write(counterFd, "END\n", 4) != 4) _exit(3);
  _exit(0);
}();

// A launcher started from a terminal runs a program that records every SIGINT and SIGHUP it gets.
// What the terminal does (^C, or a hangup) must reach the program exactly once.
enum class TerminalEvent {
  Interrupt,         // ^C typed, the launcher started by a shell with job control
  HangUpLeader,      // hangup, the launcher is the session's leader (xterm -e Modset ...)
  HangUpUnderShell,  // hangup, a shell leads the session and passes SIGHUP on to its job
};

std::string signalsReachingTheProgram(TerminalEvent event) {
  TempDir dir;
  const std::string record = dir.path + "/signals";
  const std::string ready = dir.path + "/ready";
  auto runLauncher = [&] {
    for (int s : {SIGINT, SIGHUP, SIGTERM}) signal(s, SIG_DFL);
    setenv("MODSET_SIGNAL_COUNTER", record.c_str(), 1);
    setenv("MODSET_SIGNAL_READY", ready.c_str(), 1);
    PosixProcessStarter starter("");
    const WaitOutcome outcome = starter.startAndWait({"/proc/self/exe"});
    _exit(outcome.exitStatus);
  };
  int master = -1;
  const pid_t leader = forkpty(&master, nullptr, nullptr, nullptr);
  if (leader == 0) {
    if (event != TerminalEvent::HangUpUnderShell) runLauncher();
    // A shell: the launcher is its job, in its own group and in the terminal's foreground.
    static pid_t job = 0;
    job = fork();
    if (job == 0) {
      // As a shell's child does, it takes the foreground itself too before it runs.
      setpgid(0, 0);
      signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(0, getpid());
      signal(SIGTTOU, SIG_DFL);
      runLauncher();
    }
    setpgid(job, job);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(0, job);
    // On the hangup it passes SIGHUP on to its job and ends a moment later (so that two
    // deliveries could not merge into one).
    signal(SIGHUP, [](int) {
      kill(-job, SIGHUP);
      timespec pause{0, 200000000};
      nanosleep(&pause, nullptr);
      _exit(0);
    });
    for (;;) pause();
  }
  for (int n = 0; n < 100 && access(ready.c_str(), F_OK) != 0; ++n) usleep(50000);
  if (event == TerminalEvent::Interrupt) {
    const char interrupt = 3;  // ^C
    if (write(master, &interrupt, 1) != 1) return "write failed";
  } else {
    close(master);
  }
  for (int n = 0; n < 120 && readFile(record).find("END") == std::string::npos; ++n) {
    usleep(50000);
  }
  waitpid(leader, nullptr, 0);
  if (event == TerminalEvent::Interrupt) close(master);
  return readFile(record);
}

TEST(PosixProcessStarter, TerminalSignalsReachTheProgramOnce) {
  EXPECT_EQ(signalsReachingTheProgram(TerminalEvent::Interrupt), "INT\nEND\n");
  EXPECT_EQ(signalsReachingTheProgram(TerminalEvent::HangUpLeader), "HUP\nEND\n");
  EXPECT_EQ(signalsReachingTheProgram(TerminalEvent::HangUpUnderShell), "HUP\nEND\n");
}

TEST(PosixProcessStarter, ExitStatusesAndReasonsOfWaitedPrograms) {
  TempDir dir;
  const std::string text = dir.path + "/notes.txt";
  std::ofstream(text) << "text\n";
  struct Case {
    std::vector<std::string> argv;
    bool started;
    int status;
    std::string error;
  };
  const Case cases[] = {
      {{"sh", "-c", "exit 7"}, true, 7, ""},
      {{"sh", "-c", "kill -KILL $$"}, true, 128 + SIGKILL, ""},
      {{"modset-no-such-program"},
       false,
       127,
       "Modset: modset-no-such-program: program not found in " + dir.path + "/ or PATH"},
      {{text}, false, 126, "Modset: " + text + ": not an executable program"},
  };
  PosixProcessStarter starter(dir.path + "/");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argv[0]);
    const WaitOutcome outcome = starter.startAndWait(c.argv);
    EXPECT_EQ(outcome.started, c.started);
    EXPECT_EQ(outcome.exitStatus, c.status);
    EXPECT_EQ(outcome.error, c.error);
  }
}

TEST(PosixProcessStarter, DocumentsAndAddressesGoToXdgOpenAndItsFailureIsReported) {
  TempDir dir;
  const std::string log = dir.path + "/opened";
  const std::string opener = dir.path + "/xdg-open";
  std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '<%s>' \"$a\"; done >> " << log
                        << "\necho >> " << log << "\ncase \"$1\" in *fail*) exit 4;; esac\n";
  chmod(opener.c_str(), 0755);
  const std::string notes = dir.path + "/notes.txt";
  std::ofstream(notes) << "text\n";
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (dir.path + ":/usr/bin:/bin").c_str(), 1);
  PosixProcessStarter starter(dir.path + "/");
  EXPECT_EQ(starter.startDetached({"http://example.org/a b"}).exitStatus, 0);
  EXPECT_EQ(starter.startDetached({"mailto:someone@example.org"}).exitStatus, 0);
  EXPECT_EQ(starter.startDetached({notes, "x"}).exitStatus, 0);
  const std::string opened = readFile(log);
  EXPECT_EQ(opened, "<http://example.org/a b>\n<mailto:someone@example.org>\n<" + notes + "><x>\n");

  const DetachedOutcome failed = starter.startDetached({"https://fail.example.org"});
  EXPECT_EQ(failed.exitStatus, 4);
  EXPECT_EQ(failed.error, "Modset: xdg-open could not open https://fail.example.org (status 4)");

  // A name that is neither a program, nor a file, nor an address fails as with a size, and
  // nothing is opened.
  const DetachedOutcome misspelt = starter.startDetached({"cinegrd"});
  EXPECT_EQ(misspelt.exitStatus, 127);
  EXPECT_EQ(misspelt.error, starter.startAndWait({"cinegrd"}).error);
  EXPECT_EQ(misspelt.error, "Modset: cinegrd: program not found in " + dir.path + "/ or PATH");
  EXPECT_EQ(starter.startDetached({dir.path + "/missing.txt"}).exitStatus, 127);
  EXPECT_EQ(readFile(log).size(),
            opened.size() + std::string("<https://fail.example.org>\n").size());

  setenv("PATH", "/nonexistent", 1);
  const DetachedOutcome missing = starter.startDetached({notes});
  EXPECT_EQ(missing.exitStatus, 127);
  EXPECT_EQ(missing.error,
            "Modset: " + notes + " is not a program, and xdg-open to open it is missing");
  setenv("PATH", oldPath.c_str(), 1);
}

TEST(PosixProcessStarter, ExitStatusKeptWhenTheParentIgnoresSigchld) {
  signal(SIGCHLD, SIG_IGN);
  PosixProcessStarter starter("");
  EXPECT_EQ(starter.startAndWait({"sh", "-c", "exit 3"}).exitStatus, 3);
  EXPECT_EQ(starter.startAndWait({"sh", "-c", "kill -TERM $$"}).exitStatus, 128 + SIGTERM);
}

// Runs body in a child process that has no controlling terminal, or (withTerminal) as a job in
// the background of a terminal; the body's exit status, or -1 when the child stopped or hung.
int runAsChild(bool withTerminal, const std::function<int()>& body) {
  int master = -1;
  const pid_t child = withTerminal ? forkpty(&master, nullptr, nullptr, nullptr) : fork();
  if (child == 0) {
    if (!withTerminal) {
      setsid();
      _exit(body());
    }
    // The terminal's foreground stays with this session leader; the job runs in a group of its
    // own, and a stop of the job is reported as a failure.
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      _exit(body());
    }
    setpgid(job, job);
    int status = 0;
    waitpid(job, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
      kill(-job, SIGKILL);
      _exit(99);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 98);
  }
  int status = 0;
  for (int n = 0; n < 400; ++n) {
    const pid_t r = waitpid(child, &status, WNOHANG | WUNTRACED);
    if (r == child && WIFSTOPPED(status)) break;
    if (r == child) {
      if (master >= 0) close(master);
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    usleep(50000);
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  if (master >= 0) close(master);
  return -1;
}

TEST(PosixProcessStarter, StoppedProgramIsWaitedForWithoutTerminalForeground) {
  // The program stops itself; a helper continues it once it is seen stopped. The launcher must
  // neither stop itself nor lose the program's status.
  auto launch = [] {
    PosixProcessStarter starter("");
    starter.onStarted([](pid_t pid) {
      spawnProgram({"sh", "-c",
                    "until grep -q '^[0-9]* ([^)]*) T' /proc/$0/stat; do sleep 0.05; done;"
                    " kill -CONT $0",
                    std::to_string(pid)});
    });
    return starter.startAndWait({"sh", "-c", "kill -STOP $$; exit 7"}).exitStatus;
  };
  EXPECT_EQ(runAsChild(false, launch), 7) << "without a terminal";
  EXPECT_EQ(runAsChild(true, launch), 7) << "in a terminal's background";
}

TEST(PosixProcessStarter, BroughtToTheForegroundWhileItsProgramIsStoppedContinuesItThere) {
  // The launcher runs in a terminal's background; its program stops. Then the shell brings the
  // launcher to the foreground (fg: the terminal to its group, then SIGCONT): the program must go
  // on with the terminal's foreground. It exits 7 when it has the foreground, 8 otherwise.
  TempDir dir;
  const std::string started = dir.path + "/started";
  int master = -1;
  const pid_t leader = forkpty(&master, nullptr, nullptr, nullptr);
  if (leader == 0) {
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      PosixProcessStarter starter("");
      starter.onStarted([&started](pid_t pid) {
        std::ofstream(started + ".tmp") << pid << "\n";
        rename((started + ".tmp").c_str(), started.c_str());
      });
      _exit(starter
                .startAndWait({"sh", "-c",
                               "kill -STOP $$; s=$(cat /proc/$$/stat);"
                               " set -- $s; [ \"$5\" = \"$8\" ] && exit 7; exit 8"})
                .exitStatus);
    }
    setpgid(job, job);
    for (int n = 0; n < 400 && access(started.c_str(), F_OK) != 0; ++n) usleep(50000);
    const std::string program = readFile(started);
    const std::string stat = "/proc/" + program.substr(0, program.size() - 1) + "/stat";
    auto stopped = [&stat] { return readFile(stat).find(") T ") != std::string::npos; };
    for (int n = 0; n < 400 && !stopped(); ++n) usleep(50000);
    int status = 0;
    if (waitpid(job, &status, WUNTRACED | WNOHANG) == job) {
      kill(-job, SIGKILL);
      _exit(99);  // the launcher stopped (or ended) although it was in the background
    }
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(0, job);
    kill(-job, SIGCONT);
    waitpid(job, &status, 0);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 98);
  }
  int status = 0;
  int n = 0;
  while (waitpid(leader, &status, WNOHANG) == 0 && n++ < 600) usleep(50000);
  if (n >= 600) {
    kill(leader, SIGKILL);
    waitpid(leader, &status, 0);
  }
  close(master);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(PosixProcessStarter, InterruptPassedOnToTheProgramEndsTheLauncherByItAfterwards) {
  // Without a terminal, so that only what the launcher itself gets counts.
  const int failures = runAsChild(false, [] {
    for (int s : {SIGINT, SIGQUIT, SIGTERM}) signal(s, SIG_DFL);
    PosixProcessStarter starter("");
    struct Case {
      const char* script;
      int status;
      int endSignal;
    };
    const Case cases[] = {
        {"kill -INT $PPID; exec sleep 30", 128 + SIGINT, SIGINT},
        {"kill -QUIT $PPID; exec sleep 30", 128 + SIGQUIT, SIGQUIT},
        {"kill -TERM $PPID; exec sleep 30", 128 + SIGTERM, 0},
        {"kill -INT $$", 128 + SIGINT, 0},  // not sent to the launcher
        {"exit 130", 130, 0},
    };
    int failed = 0;
    for (const auto& c : cases) {
      const WaitOutcome outcome = starter.startAndWait({"sh", "-c", c.script});
      if (outcome.exitStatus != c.status || outcome.endSignal != c.endSignal) {
        std::fprintf(stderr, "%s: status %d, end signal %d\n", c.script, outcome.exitStatus,
                     outcome.endSignal);
        ++failed;
      }
    }
    return failed;
  });
  EXPECT_EQ(failures, 0);
}

TEST(PosixProcessStarter, TerminalInterruptOfTheForegroundProgramEndsTheLauncherByIt) {
  TempDir dir;
  const std::string ready = dir.path + "/ready";
  int master = -1;
  const pid_t leader = forkpty(&master, nullptr, nullptr, nullptr);
  if (leader == 0) {
    signal(SIGINT, SIG_DFL);
    PosixProcessStarter starter("");
    const WaitOutcome outcome =
        starter.startAndWait({"sh", "-c", "echo > \"$0\"; exec sleep 30", ready});
    _exit(outcome.endSignal == SIGINT && outcome.exitStatus == 128 + SIGINT ? 0 : 1);
  }
  for (int n = 0; n < 200 && access(ready.c_str(), F_OK) != 0; ++n) usleep(50000);
  const char interrupt = 3;  // ^C
  EXPECT_EQ(write(master, &interrupt, 1), 1);
  int status = 0;
  waitpid(leader, &status, 0);
  close(master);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace modset
