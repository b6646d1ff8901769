// The session loop's fixed tick rate: with one, the frame tick runs that many times a second on
// a 144 Hz display, window timers keep their time and a slow tick is not made up for; without
// one, one tick per displayed frame.
#include <algorithm>
#include <optional>
#include <vector>

#include "play_fixture.h"
#include "session/session_window.h"

namespace {

// A window on a 144 Hz display with no input, on the headless host's clock with microseconds of
// its own; it closes at a given time.
class FakeWindow : public SessionWindow {
 public:
  FakeWindow(NullHost& host, std::int64_t endMs)
      : host_(host), endMs_(endMs), hostPresents_(host.presents) {}

  void show() override {}
  void pumpInput() override {}
  void deliver(const DemoInput&) override {}
  bool closing() const override { return host_.now >= endMs_; }
  void markDirty() override { dirty_ = true; }
  void redraw(bool force) override {
    if (!force && !dirty_) return;
    dirty_ = false;
    ++presents_;
    setUs(nowUs() + kRefreshUs);  // the present waits for the refresh
  }
  int presents() const override { return presents_ + host_.presents - hostPresents_; }
  void beforeTick() override {
    ticks.push_back(nowUs());
    if (slowTickAt && ticks.size() == *slowTickAt) setUs(nowUs() + 50000);
  }
  void wait(std::optional<std::int64_t> wakeAt) override {
    waits.push_back(wakeAt);
    setUs(wakeAt ? std::max(nowUs(), *wakeAt * 1000) : endMs_ * 1000);
  }
  void sleepUs(std::int64_t us) override {
    sleeps.push_back(us);
    setUs(nowUs() + us);
  }
  std::int64_t nowMs() override { return nowUs() / 1000; }
  std::int64_t nowUs() const override { return std::max(us_, host_.now * 1000); }
  void frontTrace(const std::string&) override {}

  static constexpr std::int64_t kRefreshUs = 1000000 / 144;
  std::vector<std::int64_t> ticks;
  std::vector<std::optional<std::int64_t>> waits;
  std::vector<std::int64_t> sleeps;
  std::optional<std::size_t> slowTickAt;

 private:
  void setUs(std::int64_t us) {
    us_ = us;
    host_.now = us / 1000;
  }
  NullHost& host_;
  std::int64_t endMs_;
  std::int64_t us_ = 0;
  int hostPresents_;
  int presents_ = 0;
  bool dirty_ = false;
};

class TickRateTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    playLevel(1);
  }
  std::vector<std::int64_t> intervals(const std::vector<std::int64_t>& ticks) {
    std::vector<std::int64_t> out;
    for (std::size_t i = 1; i < ticks.size(); ++i) out.push_back(ticks[i] - ticks[i - 1]);
    return out;
  }
  std::size_t clockLines(std::size_t mark) {
    auto lines = traceSince(mark);
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("clock ", 0) == 0; });
  }
};

TEST_F(TickRateTest, FixedRateRunsThatManyTicksASecondWithTimersOnTime) {
  for (int hz : {60, 30}) {
    SCOPED_TRACE(hz);
    game->session.setTickRate(hz);
    const std::size_t mark = traceMark();
    const std::int64_t start = game->host.now;
    FakeWindow window(game->host, start + 2500);
    game->session.play(window);
    const std::int64_t period = 1000000 / hz;
    ASSERT_GE(window.ticks.size(), 2u);
    // 2.5 s of ticks (the first one at once).
    EXPECT_NEAR(static_cast<double>(window.ticks.size()), 2.5 * hz, 1.0);
    // On the rate's grid: a tick held up by a redraw comes late, the next one is on time again.
    std::vector<std::int64_t> d = intervals(window.ticks);
    std::sort(d.begin(), d.end());
    EXPECT_EQ(d[d.size() / 2], period);
    EXPECT_GE(d.front(), period / 2);
    // The level's clock still fires every second.
    EXPECT_NEAR(static_cast<double>(clockLines(mark)), 2.5, 0.5);
    // The loop slept between ticks rather than spinning.
    EXPECT_LT(window.waits.size() + window.sleeps.size(), 4 * window.ticks.size());
    ASSERT_EQ(state(), "level1");
  }
}

TEST_F(TickRateTest, ASlowTickIsNotMadeUpFor) {
  game->session.setTickRate(60);
  FakeWindow window(game->host, game->host.now + 500);
  window.slowTickAt = 5;  // the fifth tick takes 50 ms
  game->session.play(window);
  const std::vector<std::int64_t> d = intervals(window.ticks);
  ASSERT_GT(d.size(), 10u);
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (i == 4) {
      EXPECT_GE(d[i], 50000);
    } else {
      EXPECT_EQ(d[i], 16666) << i;
    }
  }
}

TEST_F(TickRateTest, WithoutARateOneTickPerDisplayedFrame) {
  FakeWindow window(game->host, game->host.now + 500);
  game->session.play(window);
  // Every pass ticks and presents; nothing waits for a tick's time.
  EXPECT_GT(window.ticks.size(), 20u);
  EXPECT_EQ(static_cast<int>(window.ticks.size()), window.presents());
  EXPECT_TRUE(window.sleeps.empty());
}

}  // namespace
