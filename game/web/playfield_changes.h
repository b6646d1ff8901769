#pragma once
// The one place the web front end learns which parts of the playfield changed since the last
// frame it put on the canvas (today the core's change finder; a change list from the sprite
// engine can take its place here).
#include <vector>

#include "dx/surface.h"
#include "session/frame_changes.h"

class PlayfieldChanges {
 public:
  // The rectangles of `surface` that differ from the last call's.
  std::vector<view::Rect> update(const dx::Surface& surface) {
    return finder_.update(
        view::ConstPixels32{surface.data(), surface.width(), surface.height(), surface.width()});
  }
  // The next update counts the whole playfield as changed.
  void forget() { finder_.forget(); }

 private:
  view::FrameChanges finder_;
};
