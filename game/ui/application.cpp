/*
 * Runs every handler through Run, which catches an exception, shows its message and returns false.
 * Each timer handler, idle tick and activation handler goes through Run, so a failing one does not
 * stop the rest of the pass. A pause stops both timer lists, and Resume postpones the window
 * timers by the time spent paused.
 */
#include "application.h"

namespace ui {

bool TApplication::Run(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    ShowError(e.what());
    return false;
  }
}

void TApplication::ShowError(const std::string& text) {
  host_.trace("message " + text);
  host_.showMessage(Title, text);
}

int TApplication::FireDueTimers() {
  if (paused_) return 0;
  const std::int64_t now = clock.nowMs;
  int fired = 0;
  for (TTimer* timer : timers_) {
    if (!timer->IsDue(now)) continue;
    // The restart uses the time read before the loop, so a slow handler earlier in the pass does
    // not push back the next due time.
    timer->Restart(now);
    ++fired;
    if (timer->OnTimer) Run(timer->OnTimer);
  }
  return fired;
}

std::optional<std::int64_t> TApplication::NextTimerDue() const {
  std::optional<std::int64_t> next;
  if (paused_) return next;
  for (const TTimer* timer : timers_) {
    if (timer->Enabled() && (!next || timer->Due() < *next)) next = timer->Due();
  }
  return next;
}

bool TApplication::IdleWanted() const {
  if (paused_) return false;
  for (const dx::TDXTimer* timer : dxTimers_) {
    if (timer->WantsTick(clock.nowMs)) return true;
  }
  return false;
}

void TApplication::Idle() {
  if (paused_) return;
  for (dx::TDXTimer* timer : dxTimers_) {
    if (timer->WantsTick(clock.nowMs)) Run([&] { timer->Tick(clock.nowMs); });
  }
}

void TApplication::Pause() {
  if (paused_) return;
  paused_ = true;
  pausedAt_ = clock.current();
}

void TApplication::Resume() {
  if (!paused_) return;
  paused_ = false;
  // For example, paused at 1000 ms and resumed at 1600 ms, each timer moves on by 600 ms.
  const std::int64_t paused = clock.current() - pausedAt_;
  for (TTimer* timer : timers_) timer->Postpone(paused);
}

void TApplication::Activate() {
  for (dx::TDXTimer* timer : dxTimers_) {
    if (timer->OnActivate) Run(timer->OnActivate);
  }
}

}  // namespace ui
