#pragma once
// A platform timer that wakes a loop the session does not run (a platform's own modal loop) when
// the next window timer is due. It is set again only when that time changes or after it fired,
// never merely because a pass ran: setting a platform timer restarts its countdown, and a loop
// that passes more often than the timer's interval would otherwise keep it from firing.
#include <cstdint>
#include <optional>

class TimerArming {
 public:
  enum class Action { Keep, Set, Stop };

  // nextDue: when the next window timer is due, if any. Set: arm the platform timer for
  // delayMs(now).
  Action update(std::optional<std::int64_t> nextDue) {
    if (nextDue == armedFor_) return Action::Keep;
    armedFor_ = nextDue;
    return nextDue ? Action::Set : Action::Stop;
  }
  // The platform timer fired or was stopped: the next update sets it again.
  void reset() { armedFor_.reset(); }
  // How long the platform timer is set for, at least minMs.
  std::int64_t delayMs(std::int64_t now, std::int64_t minMs) const {
    const std::int64_t d = armedFor_ ? *armedFor_ - now : minMs;
    return d < minMs ? minMs : d;
  }

 private:
  std::optional<std::int64_t> armedFor_;
};
