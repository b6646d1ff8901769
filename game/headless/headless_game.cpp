#include "headless_game.h"

bool HeadlessGame::start() {
  app.UpdateClock();
  bool ok = form.Start();
  if (ok) activate();
  return ok;
}

void HeadlessGame::pass() {
  app.UpdateClock();
  app.FireDueTimers();
  if (app.IdleWanted()) app.Idle();
}

void HeadlessGame::advance(std::int64_t ms) {
  const std::int64_t end = host.now + ms;
  while (!app.Terminated()) {
    app.UpdateClock();
    app.FireDueTimers();
    if (app.IdleWanted()) {
      std::int64_t before = host.now;
      app.Idle();
      // A tick that presented nothing still takes a frame's time.
      if (host.now == before) host.now += HeadlessHost::kFrameMs;
      if (host.now >= end) break;
      continue;
    }
    auto next = app.NextTimerDue();
    if (!next || *next > end) {
      host.now = end;
      app.UpdateClock();
      break;
    }
    if (*next > host.now) host.now = *next;
  }
}

void HeadlessGame::moveMouse(int x, int y) {
  host.pointer = {x, y};
  app.UpdateClock();
  form.MouseMove(x, y);
  pass();
}

void HeadlessGame::press(int x, int y, ui::TMouseButton button) {
  host.pointer = {x, y};
  app.UpdateClock();
  form.MouseDown(x, y, button);
  form.MouseUp(x, y, button);
  pass();
}

void HeadlessGame::click(int x, int y) {
  press(x, y, ui::TMouseButton::mbLeft);
}

void HeadlessGame::rightClick(int x, int y) {
  press(x, y, ui::TMouseButton::mbRight);
}

void HeadlessGame::key(char c) {
  app.UpdateClock();
  form.KeyPress(c);
  pass();
}

void HeadlessGame::activate() {
  app.UpdateClock();
  app.Activate();
}
