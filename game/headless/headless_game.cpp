/*
 * Steps the game by hand on the host's fake clock: driver runs due timers and idle frame ticks,
 * and app reports termination and the next timer due. Each input hands its event to driver and
 * then calls pass, which runs due timers and at most one idle tick; advance and ticks move time
 * on, charging a frame to any tick that presents nothing.
 */
#include "headless_game.h"

bool HeadlessGame::start() {
  bool ok = driver.start();
  if (ok) driver.activate();
  return ok;
}

void HeadlessGame::pass() {
  driver.timers();
  if (driver.idleWanted()) driver.idle();
}

// For example, from now 1000 with idle always wanted and nothing presented, advance(40) ticks at
// 1016, 1032 and 1048 and stops there, past the end.
void HeadlessGame::advance(std::int64_t ms) {
  const std::int64_t end = host.now + ms;
  while (!app.Terminated()) {
    driver.timers();
    if (driver.idleWanted()) {
      std::int64_t before = host.now;
      driver.idle();
      // A tick that presented nothing still takes a frame's time.
      if (host.now == before) host.now += NullHost::kFrameMs;
      if (host.now >= end) break;
      continue;
    }
    auto next = app.NextTimerDue();
    if (!next || *next > end) {
      host.now = end;
      app.UpdateClock();
      break;
    }
    // Never moves the clock back.
    if (*next > host.now) host.now = *next;
  }
}

int HeadlessGame::ticks(int n) {
  int done = 0;
  while (done < n && !app.Terminated()) {
    driver.timers();
    if (!driver.idleWanted()) break;
    std::int64_t before = host.now;
    driver.idle();
    if (host.now == before) host.now += NullHost::kFrameMs;
    ++done;
  }
  return done;
}

void HeadlessGame::moveMouse(int x, int y) {
  host.pointer = {x, y};
  driver.mouseMove(x, y);
  pass();
}

void HeadlessGame::press(int x, int y, ui::TMouseButton button) {
  host.pointer = {x, y};
  driver.mouseDown(x, y, button);
  driver.mouseUp(x, y, button);
  pass();
}

void HeadlessGame::click(int x, int y) {
  press(x, y, ui::TMouseButton::mbLeft);
}

void HeadlessGame::rightClick(int x, int y) {
  press(x, y, ui::TMouseButton::mbRight);
}

void HeadlessGame::key(char c) {
  driver.key(c);
  pass();
}

void HeadlessGame::activate() {
  driver.activate();
}
