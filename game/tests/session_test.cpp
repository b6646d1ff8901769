// The game session every front end runs: its loop pass keeps window timers on time however
// often it runs, input reaches the game through one door (the context-menu key included) and
// not while a box is open, and the platform timer of a box's loop is set only when needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "headless/null_host.h"
#include "session/game_session.h"
#include "session/recorder.h"
#include "session/timer_arming.h"

namespace {

TEST(GameSessionPass, FrequentPassesDoNotHoldBackATimer) {
  // A loop passing every 7 ms (a 144 Hz display) and a 1-s clock: each pass may look at the
  // timer, none may restart its countdown.
  NullHost host;
  GameSession session(host);
  ui::TTimer clock("clock", 1000, session.app().clock);
  std::vector<std::int64_t> fired;
  clock.OnTimer = [&] { fired.push_back(host.now); };
  session.app().AddTimer(&clock);
  const std::int64_t start = host.now;
  session.app().UpdateClock();
  clock.SetEnabled(true);
  while (host.now < start + 3005) {
    const PassResult r = session.pass(host.now);
    ASSERT_TRUE(r.wakeAt.has_value());
    EXPECT_LE(*r.wakeAt, start + 1000 * static_cast<std::int64_t>(fired.size() + 1) + 7);
    host.now += 7;
  }
  ASSERT_EQ(fired.size(), 3u);
  for (std::size_t i = 0; i < fired.size(); ++i) {
    EXPECT_NEAR(fired[i] - start, 1000 * static_cast<std::int64_t>(i + 1), 7 * (i + 1)) << i;
  }
}

class SessionInputTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
  }
  // The input events of the recording, one a line (the values the game asked for left out).
  std::string recorded() {
    recorder_.finish();
    std::ifstream in(file_);
    std::string out;
    for (std::string line; std::getline(in, line);) {
      const std::string word = line.substr(0, line.find(' '));
      if (word == "move" || word == "down" || word == "up" || word == "key" || word == "close") {
        out += line + "\n";
      }
    }
    return out;
  }

  std::string file_ =
      (std::filesystem::temp_directory_path() /
       ("cinegard-session-" +
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
          .string();
  Recorder recorder_{file_};
  NullHost host;
  GameSession session{host, &recorder_};
};

TEST_F(SessionInputTest, ContextMenuKeyIsTheRightButtonAtThePointer) {
  session.mouseMove(120, 340);
  session.contextMenu();
  const std::string s = recorded();
  EXPECT_EQ(s, "move 120 340\nup 120 340 R\n");
}

TEST_F(SessionInputTest, InputWhileABoxIsOpenGoesToTheBoxOnly) {
  session.boxOpened();
  session.mouseMove(5, 6);
  session.mouseDown(7, 8, ui::TMouseButton::mbLeft);
  session.mouseUp(7, 8, ui::TMouseButton::mbLeft);
  session.key(13);
  session.contextMenu();
  session.boxClosed(true);
  // The pointer is known all the same: the context-menu key acts where it was left.
  session.contextMenu();
  const std::string s = recorded();
  EXPECT_EQ(s, "close\nup 7 8 R\n");
}

TEST(TimerArming, SetOnlyWhenTheDueTimeChangesOrAfterItFired) {
  using A = TimerArming::Action;
  TimerArming t;
  EXPECT_EQ(t.update(std::nullopt), A::Keep);  // nothing armed, nothing due
  EXPECT_EQ(t.update(1000), A::Set);
  EXPECT_EQ(t.delayMs(993, 1), 7);
  // Passes every few milliseconds with the same timer due: the countdown is left alone.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(t.update(1000), A::Keep) << i;
  EXPECT_EQ(t.update(1010), A::Set);   // another timer became the next
  EXPECT_EQ(t.delayMs(1012, 10), 10);  // already late: the shortest delay
  t.reset();                           // it fired
  EXPECT_EQ(t.update(1010), A::Set);
  EXPECT_EQ(t.update(std::nullopt), A::Stop);
  EXPECT_EQ(t.update(std::nullopt), A::Keep);
}

}  // namespace
