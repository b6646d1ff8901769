#include "frame_pacer.h"

FramePacer::FramePacer(int refreshHz) : periodUs_(1000000 / (refreshHz > 0 ? refreshHz : 60)) {}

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
