// The guardian's side over a socket pair, with a display that records its calls: it saves before
// the switch, notes the switch once the program has started, and when the launcher dies undoes
// the switch after the program has ended, again while the restore fails.
#include "posix/layout_guardian.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

namespace modset::testing {
namespace {

using V = std::vector<std::string>;

class RecordingDisplay : public DisplayDriver {
 public:
  int restoreFailures = 0;  // how many restores fail before one works
  V calls;
  std::optional<ModeSize> modeAt(int) override { return std::nullopt; }
  ModeSize desktopSize() override { return {}; }
  TestAnswer testMode(ModeSize) override { return TestAnswer::Failed; }
  bool applyMode(ModeSize) override { return false; }
  void saveLayout() override { calls.push_back("save"); }
  void noteSwitched() override { calls.push_back("switched"); }
  bool restoreLayout() override {
    calls.push_back("restore");
    return restoreFailures-- <= 0;
  }
};

TEST(GuardLayout, UndoesTheSwitchOnlyWhenTheLauncherDiesAndRetriesAFailedRestore) {
  struct Case {
    const char* name;
    bool launcherDies;
    int restoreFailures;
    V calls;
    int status;
  };
  const Case cases[] = {
      {"dismissed", false, 0, {"save", "switched"}, 0},
      {"launcher killed", true, 0, {"save", "switched", "restore"}, 0},
      {"a restore fails twice", true, 2, {"save", "switched", "restore", "restore", "restore"}, 0},
      {"the restore keeps failing",
       true,
       100,
       {"save", "switched", "restore", "restore", "restore", "restore", "restore"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const pid_t program = fork();
    if (program == 0) {
      pause();
      _exit(0);
    }
    RecordingDisplay display;
    display.restoreFailures = c.restoreFailures;
    int status = -1;
    std::thread guardian([&] { status = guardLayout(display, pair[1]); });

    char answer = 0;
    ASSERT_EQ(read(pair[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'R');
    const int32_t id = program;
    ASSERT_EQ(write(pair[0], "P", 1), 1);
    ASSERT_EQ(write(pair[0], &id, sizeof id), static_cast<ssize_t>(sizeof id));
    ASSERT_EQ(read(pair[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'A');
    if (!c.launcherDies) {
      ASSERT_EQ(write(pair[0], "D", 1), 1);
    }
    close(pair[0]);
    // The program ends after the launcher: the guardian waits for it.
    kill(program, SIGKILL);
    guardian.join();
    waitpid(program, nullptr, 0);
    close(pair[1]);
    EXPECT_EQ(display.calls, c.calls);
    EXPECT_EQ(status, c.status);
  }
}

}  // namespace
}  // namespace modset::testing
