// Frame pacing: measuring whether present waits for the refresh, and sleeping when it does not.
#include "session/frame_pacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FramePacer, UnknownRateCountsAsSixtyHertz) {
  EXPECT_EQ(FramePacer(0).periodUs(), 16666);
  EXPECT_EQ(FramePacer(75).periodUs(), 13333);
}

TEST(FramePacer, PacesWhenPresentReturnsAtOnce) {
  FramePacer pacer(60);
  std::int64_t t = 1000000;
  std::int64_t lastEnd = 0;
  for (int i = 0; i < 20; ++i) {
    std::int64_t end = t + 2000;  // a 2 ms present
    if (i > 0) {
      EXPECT_EQ(end - lastEnd, 16666) << "one present per refresh, frame " << i;
    }
    lastEnd = end;
    t = end + pacer.afterPresent(t, end);
  }
}

TEST(FramePacer, TrustsAPresentThatWaitsForTheRefresh) {
  FramePacer pacer(60);
  std::int64_t t = 0;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(pacer.afterPresent(t, t + 16500), 0);
    t += 16600;
  }
}

TEST(FramePacer, KeepsPacingAfterASlowStart) {
  // A loaded machine makes the first presents slow; once they return at once again, frames are
  // still held to the refresh rate instead of running free.
  FramePacer pacer(60);
  std::int64_t t = 0;
  for (int i = 0; i < 10; ++i) {
    pacer.afterPresent(t, t + 30000);
    t += 30000;
  }
  std::int64_t lastEnd = 0;
  for (int i = 0; i < 10; ++i) {
    std::int64_t end = t + 1000;
    if (i > 1) {
      EXPECT_EQ(end - lastEnd, 16666) << "frame " << i;
    }
    lastEnd = end;
    t = end + pacer.afterPresent(t, end);
  }
}

TEST(FramePacer, StartsAfreshAfterAStall) {
  FramePacer pacer(60);
  pacer.afterPresent(0, 1000);
  // A long handler: the next present comes a second later; no burst of catch-up frames.
  EXPECT_EQ(pacer.afterPresent(1000000, 1001000), 16666 - 1000);
}

namespace {

// A display on a fake clock: a present takes presentUs, or, with vsync, lasts until the next
// refresh. The loop runs the frame tick when the pacer lets it and presents once per tick, as
// the front ends do. Returns the start times of the ticks within the first `us` microseconds.
struct Display {
  int refreshHz;
  bool vsync;
  std::int64_t presentUs = 1000;
};

std::vector<std::int64_t> runTicks(FramePacer& pacer, const Display& d, std::int64_t us,
                                   std::int64_t tickCostUs = 2000, std::int64_t slowTickAt = -1) {
  const std::int64_t refresh = 1000000 / (d.refreshHz > 0 ? d.refreshHz : 60);
  std::vector<std::int64_t> ticks;
  std::int64_t t = 0;
  while (t < us) {
    if (std::int64_t wait = pacer.untilNextTick(t)) {
      t += wait;  // the loop sleeps until then (or an event)
      continue;
    }
    pacer.tickStarted(t);
    ticks.push_back(t);
    t += slowTickAt >= 0 && static_cast<std::int64_t>(ticks.size()) - 1 == slowTickAt ? 50000
                                                                                      : tickCostUs;
    const std::int64_t before = t;
    const bool waits = d.vsync && pacer.presentsMayWaitForRefresh();
    t = waits ? (t / refresh + 1) * refresh : t + d.presentUs;
    t += pacer.afterPresent(before, t);
  }
  return ticks;
}

}  // namespace

TEST(FramePacer, FixedTickRateHoldsOnAnyDisplay) {
  struct Case {
    Display display;
    int tickHz;
  };
  const Case cases[] = {
      {{144, false}, 60}, {{144, true}, 60},  {{60, false}, 60}, {{60, true}, 60},
      {{60, true}, 144},  {{60, false}, 144}, {{240, true}, 30}, {{0, false}, 120},
  };
  for (const Case& c : cases) {
    FramePacer pacer(c.display.refreshHz, c.tickHz);
    const std::vector<std::int64_t> ticks = runTicks(pacer, c.display, 2000000);
    const std::string name = std::to_string(c.tickHz) + " Hz ticks on " +
                             std::to_string(c.display.refreshHz) + " Hz" +
                             (c.display.vsync ? " with vsync" : "");
    // Two seconds hold 2 * tickHz ticks (the first at 0), give or take the last one.
    EXPECT_NEAR(static_cast<double>(ticks.size()), 2.0 * c.tickHz, 1.0) << name;
    // No two ticks closer than a tick period less the rounding of the display's refresh.
    for (std::size_t i = 1; i < ticks.size(); ++i) {
      ASSERT_GE(ticks[i] - ticks[i - 1], pacer.tickPeriodUs() - 1000000 / 240) << name << i;
    }
  }
}

TEST(FramePacer, FixedTickRateOnAFasterDisplayPresentsEachTickOnce) {
  // 60 ticks on a 144 Hz display whose present returns at once: the grid of the ticks, not of
  // the refresh, and the loop sleeps between them.
  FramePacer pacer(144, 60);
  EXPECT_TRUE(pacer.presentsMayWaitForRefresh());
  const std::vector<std::int64_t> ticks = runTicks(pacer, Display{144, false}, 1000000);
  ASSERT_GE(ticks.size(), 3u);
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 16666) << i;
}

TEST(FramePacer, FixedTickRateDoesNotCatchUpAfterASlowTick) {
  FramePacer pacer(60, 60);
  const std::vector<std::int64_t> ticks = runTicks(pacer, Display{60, false}, 500000, 2000, 5);
  ASSERT_GT(ticks.size(), 8u);
  // The tick after the slow one runs as soon as it can; the one after that a whole period
  // later: no burst of ticks to make up for the time lost.
  EXPECT_GE(ticks[6] - ticks[5], 50000);
  EXPECT_EQ(ticks[7] - ticks[6], 16666);
  EXPECT_EQ(ticks[8] - ticks[7], 16666);
}

TEST(FramePacer, WithoutATickRateTicksFollowThePresents) {
  FramePacer pacer(144);
  EXPECT_FALSE(pacer.fixedTickRate());
  EXPECT_EQ(pacer.untilNextTick(5), 0);
  pacer.tickStarted(5);
  EXPECT_EQ(pacer.untilNextTick(6), 0);
  const std::vector<std::int64_t> ticks = runTicks(pacer, Display{144, false}, 1000000);
  EXPECT_NEAR(static_cast<double>(ticks.size()), 144.0, 1.0);
  // A tick rate faster than the display: presents must not wait for its refresh.
  EXPECT_FALSE(FramePacer(60, 144).presentsMayWaitForRefresh());
  EXPECT_EQ(FramePacer(60, 144).periodUs(), 6944);
}
