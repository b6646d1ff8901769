#pragma once
// The self-playing demo: watches the game as a player watches the screen and decides what the
// mouse and keyboard do next, with human reaction times. It only reads the game; its actions go
// to the game through the front end's normal input path. It has a generator of its own, so the
// game's random draws are the same as in a game played by hand.
#include <cstdint>
#include <optional>

#include "../Unit1.h"

struct AutoAction {
  // Stop: the demo cannot go on (a picture it looks for is missing; Autoplayer::stopReason says
  // which). The front end shows the message and ends the program with status 1.
  enum Kind { Move, LeftClick, RightClick, Key, Stop };
  Kind kind = Move;
  int x = 0;  // Move and clicks: window coordinates (the click happens where the pointer is)
  int y = 0;
  char key = 0;
};

struct AutoplayOptions {
  std::uint32_t seed = 1;
  // Random moves, clicks and keys mixed in (the soak test).
  bool chaos = false;
  // After the campaign: start a new game (true) or leave through "Koniec" (false).
  bool loop = false;
};

class Autoplayer {
 public:
  explicit Autoplayer(const AutoplayOptions& options);

  // The next action, if one is due at nowMs. pointer is where the pointer is now. Call it often
  // (every loop pass); it returns at most one action per call.
  std::optional<AutoAction> next(const TForm1& form, ui::TPoint pointer, std::int64_t nowMs);

  // How many campaigns were won (the cinema picture reached).
  int wins() const { return wins_; }
  // Why the demo stopped ("Image 'vojak' not found"), after next() returned Stop.
  const std::string& stopReason() const { return stopReason_; }

 private:
  int random(int n);
  int between(int lo, int hi) { return lo + random(hi - lo + 1); }
  std::optional<AutoAction> decide(const TForm1& form, ui::TPoint pointer, std::int64_t nowMs);
  std::optional<AutoAction> onScreen(const TForm1& form, ui::TPoint pointer, std::int64_t now);
  std::optional<AutoAction> inLevel(const TForm1& form, ui::TPoint pointer, std::int64_t now);
  std::optional<AutoAction> inBonus(const TForm1& form, ui::TPoint pointer, std::int64_t now);
  std::optional<AutoAction> chaos(std::int64_t now);
  // Where the target will be after ms milliseconds (frames of 1000/60 ms).
  static double ahead(double x, int speed, int direction, std::int64_t ms);

  AutoplayOptions options_;
  std::uint32_t seed_;
  std::string lastState_;
  std::int64_t stateSince_ = 0;
  std::int64_t readyAt_ = 0;  // no action before this time (reaction, reading)
  int aimed_ = 0;             // what the pointer was moved to: 0 none, slot, or -1 window, -2 plane
  int bonusMoves_ = 0;
  int wins_ = 0;
  std::int64_t nextChaos_ = 0;
  std::string stopReason_;
};
