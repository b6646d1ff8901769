#include "present_pacing.h"

#include <algorithm>

namespace {

// With a fixed tick rate a present may follow the last one after half a tick period at the
// latest: a redraw between two ticks (a window timer's, the pointer's) then holds the next tick
// back by less than a period, so it stays on the session's grid instead of being lost.
int presentRate(int refreshHz, int tickHz) {
  if (tickHz <= 0) return refreshHz;
  return std::max(refreshHz > 0 ? refreshHz : 60, 2 * tickHz);
}

}  // namespace

PresentPacing::PresentPacing(int refreshHz, int tickHz)
    : pacer_(presentRate(refreshHz, tickHz), tickHz) {}

std::int64_t PresentPacing::begin(PresentClock& clock) {
  const std::int64_t began = clock.nowUs();
  if (!pacer_.fixedTickRate()) clock.waitForCompositor();
  return began;
}

void PresentPacing::end(PresentClock& clock, std::int64_t began) {
  const std::int64_t sleep = pacer_.afterPresent(began, clock.nowUs());
  if (sleep > 0) clock.sleepUs(sleep);
}
