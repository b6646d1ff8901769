#pragma once
// The one place the web front end learns which parts of the playfield changed since the last
// frame it put on the canvas. A frame composed by areas comes with the sprite engine's list of
// them, which is taken as it is; a frame presented whole is compared with the last one, tile by
// tile (the core's change finder), which the listed areas keep up to date.
#include <vector>

#include "dx/surface.h"
#include "session/frame_changes.h"

class PlayfieldChanges {
 public:
  // A frame was composed, and `changed` are the areas that differ from the frame before it.
  void listed(const std::vector<view::Rect>& changed) {
    if (state_ == State::unknown) return;
    // Frames not put yet add up; so many that the list is no help are compared instead.
    if (state_ == State::listed && pending_.size() + changed.size() > kMostAreas) {
      state_ = State::unknown;
      return;
    }
    if (state_ == State::none) pending_.clear();
    pending_.insert(pending_.end(), changed.begin(), changed.end());
    state_ = State::listed;
  }
  // A frame was presented without a list of what changed.
  void unlisted() { state_ = State::unknown; }

  // The rectangles of `surface` that differ from what the last call returned or counted as
  // put: the listed areas, the compared tiles, or nothing when no frame came since.
  std::vector<view::Rect> update(const dx::Surface& surface) {
    const view::ConstPixels32 pixels{surface.data(), surface.width(), surface.height(),
                                     surface.width()};
    const State state = state_;
    state_ = State::none;
    if (state == State::none) return {};
    if (state == State::unknown) return finder_.update(pixels);
    std::vector<view::Rect> out;
    const view::Rect whole{0, 0, surface.width(), surface.height()};
    for (const view::Rect& r : pending_) {
      const view::Rect a = dx::intersection(r, whole);
      if (!a.empty()) out.push_back(a);
    }
    finder_.keep(pixels, out);
    return out;
  }
  // The next update counts the whole playfield as changed.
  void forget() {
    finder_.forget();
    state_ = State::unknown;
  }

 private:
  static constexpr std::size_t kMostAreas = 256;
  enum class State { none, listed, unknown };

  view::FrameChanges finder_;
  std::vector<view::Rect> pending_;
  // The first update compares (and finds the whole playfield changed).
  State state_ = State::unknown;
};
