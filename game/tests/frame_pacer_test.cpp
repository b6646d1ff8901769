// Frame pacing: measuring whether present waits for the refresh, and sleeping when it does not.
#include "session/frame_pacer.h"

#include <gtest/gtest.h>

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
