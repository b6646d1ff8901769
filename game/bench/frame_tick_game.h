#pragma once
// The game in level 5, on a host that shows nothing, for timing one frame tick: the real
// pictures from images/ beside the benchmark, reached through the password box.
#include <memory>
#include <string>

class FrameTickGame {
 public:
  // compose: whether the tick composes its frame (the game's real work) or only moves.
  explicit FrameTickGame(bool compose = true);
  ~FrameTickGame();
  bool ready() const;
  const std::string& error() const { return error_; }
  // One DXTimer2Timer; the clock is kept from running out so the level goes on.
  void tick();
  const void* surfaceData() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  std::string error_;
};
