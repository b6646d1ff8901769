#pragma once
// Keeps presents at the display's refresh rate. Present with vsync is tried first; if it turns out
// not to block (software renderers, virtual displays), each present is followed by a sleep until
// the next refresh on a monotonic clock.
#include <cstdint>

class FramePacer {
 public:
  // refreshHz 0 (unknown) counts as 60.
  explicit FramePacer(int refreshHz);

  // Call with the monotonic time in microseconds just before and just after a present; returns
  // how many microseconds to sleep before the next frame may start.
  std::int64_t afterPresent(std::int64_t before, std::int64_t after);

  std::int64_t periodUs() const { return periodUs_; }
  // Whether measuring found that present waits for the refresh by itself (known after a few
  // frames).
  bool presentBlocks() const { return blocks_; }
  bool measured() const { return samples_ >= kSamples; }

 private:
  static constexpr int kSamples = 8;
  std::int64_t periodUs_;
  int samples_ = 0;
  int blockingSamples_ = 0;
  bool blocks_ = false;
  std::int64_t nextFrame_ = 0;
};
