#pragma once
// What a front end with a window gives the session's loop (GameSession::run): its input, its
// drawing and its way of waiting. Input reaches the session through its calls (mouseMove, key,
// ...) from pumpInput and wait.
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

#include "game_session.h"

class SessionWindow {
 public:
  virtual ~SessionWindow() = default;

  // Shows the window (it stays hidden while FormCreate runs; a start-up box shows it earlier).
  virtual void show() = 0;
  // Hands the session all input that waits.
  virtual void pumpInput() = 0;
  // Whether input waits (asked just before a frame tick, which then waits for the next pass).
  virtual bool inputWaiting() { return false; }
  // Puts one piece of the demo's input into the window's input, as a player's would come.
  virtual void deliver(const DemoInput& input) = 0;
  // The window was closed (by the platform, or the game closed it).
  virtual bool closing() const = 0;
  // The screen changed: the next redraw() draws it.
  virtual void markDirty() = 0;
  // Draws and presents the window (waiting for the display's next frame) when it changed, or
  // always when forced.
  virtual void redraw(bool force) = 0;
  // How many frames were presented so far.
  virtual int presents() const = 0;
  // Just before a frame tick.
  virtual void beforeTick() {}
  // Sleeps until input comes (and hands it to the session) or until wakeAt (a time of nowMs);
  // without wakeAt, until input comes.
  virtual void wait(std::optional<std::int64_t> wakeAt) = 0;
  // The front end's clock, in milliseconds (the demo's time).
  virtual std::int64_t nowMs() = 0;
  // The same clock in microseconds (the fixed tick rate's grid).
  virtual std::int64_t nowUs() const = 0;
  // Sleeps for a moment shorter than wait() can time (the last stretch before a fixed-rate
  // frame tick); input waits meanwhile.
  virtual void sleepUs(std::int64_t us) {
    std::this_thread::sleep_for(std::chrono::microseconds(us));
  }
  // A trace line of the front end's own, kept in a recording.
  virtual void frontTrace(const std::string& line) = 0;
};
