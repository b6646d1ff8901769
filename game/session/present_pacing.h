#pragma once
// The waits around a window's present where the platform offers a wait for the compositor's
// next frame (Windows' DwmFlush). Without a fixed tick rate a present waits for it, one frame
// tick per composed frame, and the frame pacer sleeps where it returned at once (no compositor;
// Wine). With a fixed tick rate the session's own pacing decides and the compositor is not
// waited for: one that composes slower than the ticks come would hold each tick to its rate
// (60 ticks a second on a 50 Hz display gave 50, and the game ran slow).
#include <cstdint>

#include "frame_pacer.h"

// The clock and the waits a present uses.
class PresentClock {
 public:
  virtual ~PresentClock() = default;
  // Microseconds on a monotonic clock.
  virtual std::int64_t nowUs() const = 0;
  virtual void sleepUs(std::int64_t us) = 0;
  // Returns after the compositor's next frame.
  virtual void waitForCompositor() = 0;
};

class PresentPacing {
 public:
  // refreshHz: the display's (0: unknown); tickHz: the fixed tick rate (0: none).
  PresentPacing(int refreshHz, int tickHz);

  // Just before the picture goes to the window; returns the time the present began.
  std::int64_t begin(PresentClock& clock);
  // Just after: sleeps until the next frame may start, where nothing waited for the display.
  void end(PresentClock& clock, std::int64_t began);

 private:
  FramePacer pacer_;
};
