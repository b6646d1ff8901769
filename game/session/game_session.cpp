#include "game_session.h"

#include <algorithm>

#include "frame_pacer.h"
#include "session_window.h"

namespace {

Host& gameHost(Host& host, Recorder* recorder, std::unique_ptr<RecordingHost>& recording) {
  if (!recorder) return host;
  recording = std::make_unique<RecordingHost>(host, *recorder);
  return *recording;
}

}  // namespace

GameSession::GameSession(Host& host, Recorder* recorder, const AutoplayOptions* demo)
    : app_(gameHost(host, recorder, recording_)), form_(app_), driver_(app_, form_, recorder) {
  if (demo) player_ = std::make_unique<Autoplayer>(*demo);
}

GameSession::~GameSession() = default;

int GameSession::run(SessionWindow& window) {
  if (!start()) {
    // Without its sprites the game cannot be played; the message has been shown.
    window.frontTrace("exit 1");
    return 1;
  }
  window.show();
  activate();
  window.redraw(true);
  return play(window);
}

int GameSession::play(SessionWindow& window) {
  // Below this the wait for a fixed-rate tick is slept out, since the window's wait counts whole
  // milliseconds.
  constexpr std::int64_t kShortWaitUs = 2000;
  // The fixed tick rate's grid (its present period is not used here).
  FramePacer ticks(0, tickRate_);
  int before = 0;
  PassHooks hooks;
  hooks.inputWaiting = [&] { return window.inputWaiting(); };
  hooks.beforeTick = [&] {
    ticks.tickStarted(window.nowUs());
    window.beforeTick();
    before = window.presents();
  };
  if (ticks.fixedTickRate()) hooks.untilTick = [&] { return ticks.untilNextTick(window.nowUs()); };
  while (!ended() && !window.closing()) {
    window.pumpInput();
    if (window.closing() || ended()) break;
    for (const DemoInput& input : demoInput(window.nowMs())) window.deliver(input);
    const PassResult r = pass(window.nowMs(), hooks);
    if (r.timersFired > 0) window.markDirty();
    if (r.tickWanted && r.tickDueInUs == 0) {
      // A frame tick that drew nothing still waits for the next frame: no spinning.
      if (r.ticked && window.presents() == before) window.redraw(true);
      continue;
    }
    if (window.closing() || ended()) break;
    window.redraw(false);
    if (r.tickDueInUs == 0) {
      // Until the next input, window timer or look of the demo.
      window.wait(r.wakeAt);
      continue;
    }
    // Until the fixed-rate tick's time (or sooner input, timer or look of the demo).
    const std::int64_t left = ticks.untilNextTick(window.nowUs());
    if (left <= 0) continue;
    if (left <= kShortWaitUs) {
      window.sleepUs(left);
      continue;
    }
    std::int64_t wakeAt = window.nowMs() + (left - kShortWaitUs / 2) / 1000;
    if (r.wakeAt) wakeAt = std::min(wakeAt, *r.wakeAt);
    window.wait(wakeAt);
  }
  // A demo that stopped on an error ends as a failed start does.
  const int status = demoStopped_ ? 1 : 0;
  window.frontTrace("exit " + std::to_string(status));
  return status;
}

PassResult GameSession::pass(std::int64_t now, const PassHooks& hooks) {
  PassResult r;
  r.timersFired = driver_.timers();
  if (!app_.Terminated() && driver_.idleWanted()) {
    r.tickWanted = true;
    r.tickDueInUs = hooks.untilTick ? hooks.untilTick() : 0;
    if (r.tickDueInUs == 0) {
      if (!hooks.inputWaiting || !hooks.inputWaiting()) {
        if (hooks.beforeTick) hooks.beforeTick();
        driver_.idle();
        r.ticked = true;
      }
      return r;
    }
  }
  r.wakeAt = app_.NextTimerDue();
  if (player_ && (!r.wakeAt || *r.wakeAt > now + kDemoLookMs)) r.wakeAt = now + kDemoLookMs;
  return r;
}

void GameSession::mouseMove(int x, int y) {
  pointer_ = {x, y};
  if (!boxOpen()) driver_.mouseMove(x, y);
}

void GameSession::mouseDown(int x, int y, ui::TMouseButton button) {
  pointer_ = {x, y};
  if (!boxOpen()) driver_.mouseDown(x, y, button);
}

void GameSession::mouseUp(int x, int y, ui::TMouseButton button) {
  pointer_ = {x, y};
  if (!boxOpen()) driver_.mouseUp(x, y, button);
}

void GameSession::key(char c) {
  if (!boxOpen()) driver_.key(c);
}

void GameSession::contextMenu() {
  if (!boxOpen()) driver_.mouseUp(pointer_.X, pointer_.Y, ui::TMouseButton::mbRight);
}

void GameSession::boxClosed(bool message) {
  if (boxes_ > 0) --boxes_;
  if (message) driver_.closeBox();
}

std::vector<DemoInput> GameSession::demoInput(std::int64_t now) {
  if (!player_ || boxOpen()) return {};
  auto click = [](int x, int y, ui::TMouseButton b) {
    return std::vector<DemoInput>{DemoInput{DemoInput::Press, x, y, b, 0},
                                  DemoInput{DemoInput::Release, x, y, b, 0}};
  };
  if (pendingClick_) {
    // The click waits until the pointer is where the game will read it.
    const PendingClick c = *pendingClick_;
    if ((pointer_.X != c.x || pointer_.Y != c.y) && now < c.deadline) return {};
    pendingClick_.reset();
    return click(c.x, c.y, c.button);
  }
  auto a = player_->next(form_, pointer_, now);
  if (!a) return {};
  switch (a->kind) {
    case AutoAction::Stop:
      // A picture the demo looks for is missing: the message shows as a handler's error does,
      // then the run ends.
      app_.ShowError(player_->stopReason());
      demoStopped_ = true;
      return {};
    case AutoAction::Move:
      return {DemoInput{DemoInput::Move, a->x, a->y, ui::TMouseButton::mbLeft, 0}};
    case AutoAction::LeftClick:
    case AutoAction::RightClick: {
      const ui::TMouseButton b =
          a->kind == AutoAction::LeftClick ? ui::TMouseButton::mbLeft : ui::TMouseButton::mbRight;
      if (pointer_.X == a->x && pointer_.Y == a->y) return click(a->x, a->y, b);
      pendingClick_ = PendingClick{a->x, a->y, b, now + 250};
      return {DemoInput{DemoInput::Move, a->x, a->y, b, 0}};
    }
    case AutoAction::Key:
      return {DemoInput{DemoInput::Key, 0, 0, ui::TMouseButton::mbLeft, a->key}};
  }
  return {};
}
