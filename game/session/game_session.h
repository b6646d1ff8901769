#pragma once
// One run of the game, the same on every front end: the host wrapped for a recording when one is
// asked for, the application, the form, the driver and the demo. A front end only waits and turns
// its platform's input into the calls below, in game coordinates (800 x 600); the session runs
// the loop's passes, keeps modal boxes' input away from the game and turns the demo's decisions
// into plain input for the front end to deliver.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "../Unit1.h"
#include "../autoplay/autoplayer.h"
#include "game_driver.h"
#include "recording_host.h"
#include "session_setup.h"

// A piece of the demo's input for the front end to deliver as it delivers a player's.
struct DemoInput {
  enum Kind { Move, Press, Release, Key };
  Kind kind = Move;
  int x = 0;  // Move, Press, Release: game coordinates
  int y = 0;
  ui::TMouseButton button = ui::TMouseButton::mbLeft;
  char key = 0;
};

// What one pass of the loop did and what it wants next.
struct PassResult {
  int timersFired = 0;
  bool ticked = false;      // the frame tick ran
  bool tickWanted = false;  // the frame tick wants to run (it waited for input): do not sleep
  // With a fixed tick rate: the frame tick wants to run but its time has not come; microseconds
  // until it has (sleep until then at the latest). 0 otherwise.
  std::int64_t tickDueInUs = 0;
  // The latest time the next pass must run (the next window timer; the demo's next look at the
  // screen); none: only input wakes the loop.
  std::optional<std::int64_t> wakeAt;
};

// Optional questions and notes of a front end during a pass.
struct PassHooks {
  // True while input waits: the frame tick then waits for the next pass.
  std::function<bool()> inputWaiting;
  // Just before the frame tick runs.
  std::function<void()> beforeTick;
  // Fixed tick rate: microseconds until the frame tick may run (0: now). Unset: at once.
  std::function<std::int64_t()> untilTick;
};

class SessionWindow;

class GameSession {
 public:
  // recorder and demo may be null.
  GameSession(Host& host, Recorder* recorder = nullptr, const AutoplayOptions* demo = nullptr);
  GameSession(Host& host, const SessionSetup& setup)
      : GameSession(host, setup.recorder, setup.demo ? &*setup.demo : nullptr) {
    tickRate_ = setup.tickRate;
  }
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  ui::TApplication& app() { return app_; }
  TForm1& form() { return form_; }
  GameDriver& driver() { return driver_; }
  Autoplayer* autoplayer() { return player_.get(); }

  // FormCreate; false when the game cannot be played (the message has been shown).
  bool start() { return driver_.start(); }
  // The program's window gained focus.
  void activate() { driver_.activate(); }
  // The game has ended itself (Koniec).
  bool ended() const { return app_.Terminated() || demoStopped_; }
  // The demo stopped on an error (exit status 1).
  bool demoStopped() const { return demoStopped_; }

  // Plays the game in a front end's window until it closes: start-up, then the loop of input,
  // the demo's input, passes, redraws and waits. Returns the program's exit status.
  int run(SessionWindow& window);
  // The loop of run() after start-up, with the window shown.
  int play(SessionWindow& window);

  // Frame ticks a second whatever the display's refresh rate; 0 (the default): one tick per
  // displayed frame.
  void setTickRate(int hz) { tickRate_ = hz; }
  int tickRate() const { return tickRate_; }

  // One pass of the loop: the window timers that are due (each at most once), then one frame
  // tick when the idle timer wants it and no input waits.
  PassResult pass(std::int64_t now, const PassHooks& hooks = {});

  // Input. While a box is open it does not reach the game (the box has it); the pointer is noted
  // all the same.
  void mouseMove(int x, int y);
  void mouseDown(int x, int y, ui::TMouseButton button);
  void mouseUp(int x, int y, ui::TMouseButton button);
  void key(char c);
  // The keyboard's context-menu request (the menu key, Shift+F10): the right button at the
  // pointer.
  void contextMenu();
  ui::TPoint pointer() const { return pointer_; }

  // A modal box is open from boxOpened() to boxClosed(); boxes nest.
  void boxOpened() { ++boxes_; }
  // message: a message box (its closing is an event of the game's); false for the password box.
  void boxClosed(bool message);
  bool boxOpen() const { return boxes_ > 0; }
  // The pass of a box's nested loop: window timers keep firing. Returns how many fired.
  int boxPass() { return driver_.timers(); }
  // When the next window timer is due, if one is enabled.
  std::optional<std::int64_t> nextTimerDue() const { return app_.NextTimerDue(); }

  // The demo's input due at now, in order; empty without a demo, while a box is open, or while
  // a click waits for the pointer to arrive where it was sent (at most 250 ms).
  std::vector<DemoInput> demoInput(std::int64_t now);

  // How often the demo looks at the screen.
  static constexpr std::int64_t kDemoLookMs = 10;

 private:
  std::unique_ptr<RecordingHost> recording_;
  ui::TApplication app_;
  TForm1 form_;
  GameDriver driver_;
  std::unique_ptr<Autoplayer> player_;
  ui::TPoint pointer_;
  int boxes_ = 0;
  struct PendingClick {
    int x, y;
    ui::TMouseButton button;
    std::int64_t deadline;
  };
  std::optional<PendingClick> pendingClick_;
  bool demoStopped_ = false;
  int tickRate_ = 0;
};
