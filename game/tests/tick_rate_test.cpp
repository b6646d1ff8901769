// The session loop's fixed tick rate: with one, the frame tick runs that many times a second on
// a 144 Hz display, window timers keep their time and a slow tick is not made up for; without
// one, one tick per displayed frame. A present that waits for a compositor (Windows) does not
// hold a fixed tick rate to the compositor's slower rate.
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "play_fixture.h"
#include "session/present_pacing.h"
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
    if (compositor_) {
      compositor_->present();
    } else {
      setUs(nowUs() + kRefreshUs);  // the present waits for the refresh
    }
  }
  // Every present, the window's and the frame tick's, goes through PresentPacing as the Windows
  // front end's does, with a compositor whose wait blocks until its next frame at compositorHz;
  // the display says it refreshes at reportedHz (0: it does not say).
  void composeAt(int compositorHz, int reportedHz, int tickHz) {
    compositor_ = std::make_unique<Compositor>(*this, compositorHz, reportedHz, tickHz);
    host_.presentWait = [this] { compositor_->present(); };
  }
  ~FakeWindow() override { host_.presentWait = nullptr; }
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
  struct Compositor : PresentClock {
    Compositor(FakeWindow& w, int hz, int reportedHz, int tickHz)
        : window(w), frameUs(1000000 / hz), pacing(reportedHz, tickHz) {}
    std::int64_t nowUs() const override { return window.nowUs(); }
    void sleepUs(std::int64_t us) override { window.setUs(window.nowUs() + us); }
    void waitForCompositor() override { window.setUs((window.nowUs() / frameUs + 1) * frameUs); }
    // The waits around the picture's copy, which takes 0.3 ms.
    void present() {
      const std::int64_t began = pacing.begin(*this);
      window.setUs(window.nowUs() + 300);
      pacing.end(*this, began);
    }
    FakeWindow& window;
    std::int64_t frameUs;
    PresentPacing pacing;
  };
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
  std::unique_ptr<Compositor> compositor_;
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

// A compositor's wait (DwmFlush) blocking for a slower refresh than the fixed tick rate does
// not hold the ticks back, whatever rate the display reports; without a tick rate the ticks
// follow the compositor.
struct CompositorCase {
  int compositorHz;
  int reportedHz;  // what the display says of its rate (0: nothing)
  int tickHz;      // 0: one tick per composed frame
  int ticksPerSecond;
};

void PrintTo(const CompositorCase& c, std::ostream* out) {
  *out << c.tickHz << " Hz ticks, a " << c.compositorHz << " Hz compositor, " << c.reportedHz
       << " Hz reported";
}

class CompositorTest : public TickRateTest, public ::testing::WithParamInterface<CompositorCase> {};

TEST_P(CompositorTest, TicksAtTheTickRateOrTheCompositors) {
  const CompositorCase c = GetParam();
  game->session.setTickRate(c.tickHz);
  const std::size_t mark = traceMark();
  FakeWindow window(game->host, game->host.now + 2500);
  window.composeAt(c.compositorHz, c.reportedHz, c.tickHz);
  game->session.play(window);
  const double ticks = static_cast<double>(window.ticks.size());
  if (c.tickHz > 0) {
    EXPECT_NEAR(ticks, 2.5 * c.ticksPerSecond, 1.0);
  } else {
    // One tick per composed frame, but for the frames a window timer's redraw took.
    EXPECT_LE(ticks, 2.5 * c.ticksPerSecond + 1);
    EXPECT_GE(ticks, 0.95 * 2.5 * c.ticksPerSecond);
  }
  EXPECT_NEAR(static_cast<double>(clockLines(mark)), 2.5, 0.5);
  ASSERT_EQ(state(), "level1");
}

INSTANTIATE_TEST_SUITE_P(
    Rates, CompositorTest,
    ::testing::Values(CompositorCase{50, 50, 60, 60}, CompositorCase{50, 0, 60, 60},
                      CompositorCase{50, 60, 60, 60}, CompositorCase{144, 144, 60, 60},
                      CompositorCase{50, 50, 0, 50}, CompositorCase{144, 144, 0, 144}));

}  // namespace
