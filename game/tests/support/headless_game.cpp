/*
 * Runs the game session against `NullHost`'s fake clock. `start` activates the window only when
 * start-up succeeded. `advance` and `ticks` loop session passes, and they move `host.now`
 * themselves when a pass leaves it unchanged. Each input method sets the host's pointer, hands the
 * event to the session and then runs one pass.
 */
#include "headless_game.h"

bool HeadlessGame::start() {
  bool ok = session.start();
  if (ok) session.activate();
  return ok;
}

void HeadlessGame::pass() {
  session.pass(host.now);
}

void HeadlessGame::advance(std::int64_t ms) {
  const std::int64_t end = host.now + ms;
  std::int64_t before = 0;
  // The middle hook records `host.now` into before, so a tick that left the clock unchanged can be
  // detected and charged `kFrameMs`.
  const PassHooks hooks{nullptr, [&] { before = host.now; }, nullptr};
  while (!app.Terminated()) {
    const PassResult r = session.pass(host.now, hooks);
    if (r.ticked) {
      // A tick that presented nothing still takes a frame's time.
      if (host.now == before) host.now += NullHost::kFrameMs;
      if (host.now >= end) break;
      continue;
    }
    // With no timer to wake for, or one due after end, the clock jumps to end and the application
    // clock is updated before stopping. For example, now 0, ms 100 and wakeAt 40 jumps to 40 and
    // loops again.
    if (!r.wakeAt || *r.wakeAt > end) {
      host.now = end;
      app.UpdateClock();
      break;
    }
    // The clock only moves forward, never back to an earlier wake time.
    if (*r.wakeAt > host.now) host.now = *r.wakeAt;
  }
}

int HeadlessGame::ticks(int n) {
  int done = 0;
  std::int64_t before = 0;
  const PassHooks hooks{nullptr, [&] { before = host.now; }, nullptr};
  while (done < n && !app.Terminated()) {
    // A pass that did no tick ends the loop, so fewer than n may run.
    if (!session.pass(host.now, hooks).ticked) break;
    if (host.now == before) host.now += NullHost::kFrameMs;
    ++done;
  }
  return done;
}

void HeadlessGame::moveMouse(int x, int y) {
  host.pointer = {x, y};
  session.mouseMove(x, y);
  pass();
}

void HeadlessGame::press(int x, int y, ui::TMouseButton button) {
  host.pointer = {x, y};
  // A press is a down and an up at the same point, followed by a single pass.
  session.mouseDown(x, y, button);
  session.mouseUp(x, y, button);
  pass();
}

void HeadlessGame::click(int x, int y) {
  press(x, y, ui::TMouseButton::mbLeft);
}

void HeadlessGame::rightClick(int x, int y) {
  press(x, y, ui::TMouseButton::mbRight);
}

void HeadlessGame::key(char c) {
  session.key(c);
  pass();
}

void HeadlessGame::activate() {
  session.activate();
}
