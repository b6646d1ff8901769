#pragma once
// The game on the headless host: the same application, window and event loop passes as the
// real program, driven by a fake clock and scripted input.
#include <cstdint>

#include "Unit1.h"
#include "headless/null_host.h"
#include "session/game_session.h"

class HeadlessGame {
 public:
  HeadlessGame()
      : session(host), app(session.app()), form(session.form()), driver(session.driver()) {}

  // Start-up as the program does it: FormCreate, then the window is shown and activated.
  // Returns false when start-up left the game without its sprites.
  bool start();

  // Runs event loop passes for ms milliseconds of fake time: due timers, idle frame ticks,
  // otherwise sleeping until the next timer.
  void advance(std::int64_t ms);
  // Runs exactly n idle frame ticks (with the timers that fall due between them); stops early
  // when the frame tick is switched off. Returns how many ran.
  int ticks(int n);

  // Input, each followed by one loop pass, as the real loop does after an event.
  void moveMouse(int x, int y);
  void click(int x, int y);
  void rightClick(int x, int y);
  void key(char c);
  void activate();

  NullHost host;
  GameSession session;
  ui::TApplication& app;
  TForm1& form;
  GameDriver& driver;

 private:
  void pass();
  void press(int x, int y, ui::TMouseButton button);
};
