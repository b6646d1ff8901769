#pragma once
// A window timer: while enabled, fires OnTimer every Interval milliseconds, counted from the
// moment it was enabled. The event loop fires each due timer at most once per pass.
#include <cstdint>
#include <functional>
#include <string>

#include "control.h"

namespace ui {

// Milliseconds on a monotonic clock: the time of the loop's current pass, and the live clock
// (when set) for timers enabled in the middle of a handler.
struct Clock {
  std::int64_t nowMs = 0;
  std::function<std::int64_t()> read;
  std::int64_t current() const { return read ? read() : nowMs; }
};

class TTimer {
 public:
  TTimer(std::string name, int interval, const Clock& clock)
      : Name(std::move(name)), interval_(interval), clock_(clock) {}

  bool Enabled() const { return enabled_; }
  // Enabling a disabled timer starts its interval now (not at the start of the loop's pass);
  // enabling an enabled one changes nothing.
  void SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled_) due_ = clock_.current() + interval_;
  }
  int Interval() const { return interval_; }
  void SetInterval(int interval) {
    interval_ = interval;
    if (enabled_) due_ = clock_.current() + interval_;
  }

  // When the timer fires next (meaningful while enabled).
  std::int64_t Due() const { return due_; }
  bool IsDue(std::int64_t now) const { return enabled_ && due_ <= now; }
  // Called by the loop before it runs OnTimer: the next interval starts now.
  void Restart(std::int64_t now) { due_ = now + (interval_ > 0 ? interval_ : 1); }
  // Moves the next firing on by ms (the time the game was paused).
  void Postpone(std::int64_t ms) {
    if (enabled_) due_ += ms;
  }

  std::string Name;
  TNotifyEvent OnTimer;

 private:
  bool enabled_ = false;
  int interval_;
  std::int64_t due_ = 0;
  const Clock& clock_;
};

}  // namespace ui
