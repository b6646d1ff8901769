#pragma once
// Keeps presents at the display's refresh rate. Each present is timed: one that waited for the
// refresh (vsync) needs nothing more; one that returned at once (software renderers, virtual
// displays, a compositor that does not block) is followed by a sleep until the next refresh on
// a monotonic clock. Deciding per present, not once at start-up, keeps a slow start (a loaded
// machine) from switching pacing off for good.
//
// With a fixed tick rate the frame tick runs that many times a second on a grid of its own,
// whatever the display's refresh: the loop asks untilNextTick before an idle tick and reports
// each tick with tickStarted. On a faster display a tick's frame is presented once and stays
// up until the next tick; after a slow tick the grid starts again from that tick, without
// catching up. Without a tick rate the ticks follow the presents, one per displayed frame.
#include <cstdint>

class FramePacer {
 public:
  // refreshHz 0 (unknown) counts as 60; tickHz 0 means one frame tick per displayed frame.
  explicit FramePacer(int refreshHz, int tickHz = 0);

  // Call with the monotonic time in microseconds just before and just after a present; returns
  // how many microseconds to sleep before the next frame may start.
  std::int64_t afterPresent(std::int64_t before, std::int64_t after);

  // The present period: the display's, or the tick's where ticks come faster.
  std::int64_t periodUs() const { return periodUs_; }

  // Fixed tick rate: microseconds from now until the next frame tick is due (0: run it now).
  // Always 0 without one.
  std::int64_t untilNextTick(std::int64_t now) const;
  // A frame tick starts at now (microseconds).
  void tickStarted(std::int64_t now);
  bool fixedTickRate() const { return tickPeriodUs_ > 0; }
  std::int64_t tickPeriodUs() const { return tickPeriodUs_; }
  // Whether presents may wait for the display's refresh: not when ticks come faster than the
  // display refreshes, since a present that blocks until the refresh would hold them back.
  // The front end then presents without vsync and this pacer keeps the rate.
  bool presentsMayWaitForRefresh() const { return presentsMayWait_; }

 private:
  std::int64_t periodUs_;
  std::int64_t nextFrame_ = 0;
  std::int64_t tickPeriodUs_ = 0;
  std::int64_t nextTick_ = 0;
  bool presentsMayWait_ = true;
};
