#pragma once
// Keeps presents at the display's refresh rate. Each present is timed: one that waited for the
// refresh (vsync) needs nothing more; one that returned at once (software renderers, virtual
// displays, a compositor that does not block) is followed by a sleep until the next refresh on
// a monotonic clock. Deciding per present, not once at start-up, keeps a slow start (a loaded
// machine) from switching pacing off for good.
#include <cstdint>

class FramePacer {
 public:
  // refreshHz 0 (unknown) counts as 60.
  explicit FramePacer(int refreshHz);

  // Call with the monotonic time in microseconds just before and just after a present; returns
  // how many microseconds to sleep before the next frame may start.
  std::int64_t afterPresent(std::int64_t before, std::int64_t after);

  std::int64_t periodUs() const { return periodUs_; }

 private:
  std::int64_t periodUs_;
  std::int64_t nextFrame_ = 0;
};
