// PosixProcessStarter with real processes: stop signals held around a run, and ignored ones.
#include "posix/posix_starter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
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

}  // namespace
}  // namespace modset
