#pragma once
// TDXTimer: a timer driven by the event loop's idle passes. While enabled it ticks whenever the
// input queue is empty and at least Interval milliseconds have passed since its last tick (with
// interval 0, on every idle pass). OnActivate runs whenever the program's window gains focus,
// enabled or not.
#include <cstdint>
#include <functional>
#include <string>

namespace dx {

class TDXTimer {
 public:
  explicit TDXTimer(std::string name) : Name(std::move(name)) {}

  // Whether the timer wants an idle tick at time now.
  bool WantsTick(std::int64_t now) const;
  // Runs OnTimer with the number of ticks missed since the last one (always 0 for interval 0).
  void Tick(std::int64_t now);

  std::string Name;
  bool Enabled = false;
  bool ActiveOnly = true;
  int Interval = 1000;
  std::function<void(int lagCount)> OnTimer;
  std::function<void()> OnActivate;

 private:
  std::int64_t lastTick_ = 0;
};

}  // namespace dx
