#include "frame_pacer.h"

#include <algorithm>

FramePacer::FramePacer(int refreshHz, int tickHz)
    : periodUs_(1000000 / (refreshHz > 0 ? refreshHz : 60)) {
  if (tickHz > 0) {
    tickPeriodUs_ = 1000000 / tickHz;
    if (tickPeriodUs_ < periodUs_) {
      presentsMayWait_ = false;
      periodUs_ = tickPeriodUs_;
    }
  }
}

std::int64_t FramePacer::afterPresent(std::int64_t before, std::int64_t after) {
  // A present that took at least half a period waited for the refresh: the display paces us,
  // and the next frame is due a period after this one.
  if (after - before >= periodUs_ / 2) {
    nextFrame_ = after;
    return 0;
  }
  // Pace on a fixed grid; after a stall, start again from now rather than catching up.
  if (nextFrame_ == 0 || after - nextFrame_ > periodUs_) nextFrame_ = before;
  nextFrame_ += periodUs_;
  return nextFrame_ > after ? nextFrame_ - after : 0;
}

std::int64_t FramePacer::untilNextTick(std::int64_t now) const {
  if (tickPeriodUs_ == 0 || nextTick_ == 0) return 0;
  return std::max<std::int64_t>(0, nextTick_ - now);
}

void FramePacer::tickStarted(std::int64_t now) {
  if (tickPeriodUs_ == 0) return;
  // On the grid while a tick comes less than a period late; a later one (a slow frame, a
  // pause) starts the grid again from now, so no burst of ticks makes up for it.
  if (nextTick_ == 0 || now - nextTick_ >= tickPeriodUs_) nextTick_ = now;
  nextTick_ += tickPeriodUs_;
}
