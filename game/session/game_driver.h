#pragma once
// The one door through which a front end hands the game its input: start-up, the loop's timer
// and idle passes, activation, mouse and keys, and the closing of a modal box. Every front end
// (the SDL program, the headless host, the replay) goes through it, so a recording of these
// calls plays back to the same game.
#include <cstdint>
#include <string>

#include "../Unit1.h"

class Recorder;

class GameDriver {
 public:
  GameDriver(ui::TApplication& app, TForm1& form, Recorder* recorder = nullptr)
      : app_(app), form_(form), recorder_(recorder) {}

  // Runs FormCreate; false when the game cannot be played (the message has been shown).
  bool start();
  // One pass of the window timers: reads the clock and fires those that are due. Returns how
  // many fired.
  int timers();
  // Whether the idle-driven frame tick wants to run (a question, not an event).
  bool idleWanted() const { return app_.IdleWanted(); }
  // One idle pass: the frame tick.
  void idle();
  // The program's window gained focus.
  void activate();
  void mouseMove(int x, int y);
  void mouseDown(int x, int y, ui::TMouseButton button);
  void mouseUp(int x, int y, ui::TMouseButton button);
  // A typed key: 13 Enter, 32 Space, 27 Esc, 'p' and kPauseKey (the pause).
  void key(char c);
  // The open message box was closed (its nested loop ends).
  void closeBox();
  // A line of the front end's own for the trace (window shown, first frame, exit); it is kept in
  // the recording so a replay writes the same trace.
  void frontTrace(const std::string& line);

  ui::TApplication& app() { return app_; }
  TForm1& form() { return form_; }

 private:
  void record(const std::string& line);

  ui::TApplication& app_;
  TForm1& form_;
  Recorder* recorder_;
};

// The letter a mouse button is written as in a recording: L, R or M.
char buttonLetter(ui::TMouseButton button);
