// Compiled into the game's core library (cinegard_core), not the draw layer.
#include "tdxtimer.h"

namespace dx {

bool TDXTimer::WantsTick(std::int64_t now) const {
  return Enabled && (Interval <= 0 || now - lastTick_ >= Interval);
}

void TDXTimer::Tick(std::int64_t now) {
  int lag = 0;
  if (Interval > 0 && lastTick_ != 0) lag = static_cast<int>((now - lastTick_) / Interval) - 1;
  lastTick_ = now;
  if (OnTimer) OnTimer(lag < 0 ? 0 : lag);
}

}  // namespace dx
