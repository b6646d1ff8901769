#pragma once
// The application object: runs handlers so that an error ends only the handler it happened in
// and is shown in a message box; keeps the window timers and the idle-driven timers and fires
// them for the event loop.
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../dx/tdxtimer.h"
#include "../host.h"
#include "ttimer.h"

namespace ui {

class TApplication {
 public:
  explicit TApplication(Host& host) : host_(host) {
    clock.read = [this] { return host_.nowMs(); };
  }
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  Host& host() { return host_; }

  // Runs a handler. An exception leaves the handler at the failing step; its message is shown
  // in a message box captioned with Title and the program goes on. Returns false after an error.
  bool Run(const std::function<void()>& handler);
  // Shows an error as Run does: a "message" trace line and a message box captioned with Title.
  void ShowError(const std::string& text);

  void AddTimer(TTimer* timer) { timers_.push_back(timer); }
  void AddDXTimer(dx::TDXTimer* timer) { dxTimers_.push_back(timer); }

  // Reads the host's clock into clock.
  void UpdateClock() { clock.nowMs = host_.nowMs(); }
  // Fires every window timer that is due, each at most once, in the order they were added.
  // Returns how many fired.
  int FireDueTimers();
  // When the next window timer is due, if one is enabled.
  std::optional<std::int64_t> NextTimerDue() const;
  // Whether an idle-driven timer wants to tick now (the loop then does not sleep).
  bool IdleWanted() const;
  // One idle pass: ticks the idle-driven timers that want to.
  void Idle();
  // The program's window gained focus.
  void Activate();

  // The pause: while paused no window timer fires and no idle-driven timer ticks. Resume moves
  // every enabled window timer on by the time spent paused, so each goes on with the time it
  // had left.
  void Pause();
  void Resume();
  bool Paused() const { return paused_; }

  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  std::string Title = "cinegard";
  Clock clock;

 private:
  Host& host_;
  std::vector<TTimer*> timers_;
  std::vector<dx::TDXTimer*> dxTimers_;
  bool terminated_ = false;
  bool paused_ = false;
  std::int64_t pausedAt_ = 0;
};

}  // namespace ui
