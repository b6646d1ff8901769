#pragma once
// Finds the parts of a picture that changed since the previous one, in tiles: what a front end
// must redraw when it shows only what changed. The picture is kept for the next comparison.
#include <cstdint>
#include <vector>

#include "picture_scaler.h"
#include "view_scale.h"

namespace view {

class FrameChanges {
 public:
  static constexpr int kTile = 32;

  // Compares `picture` with the one given last time and keeps it. Returns the changed tiles,
  // joined along each tile row into runs and runs of the same span joined down the rows. The
  // first picture, one of another size and the first after forget() are wholly changed.
  std::vector<Rect> update(const ConstPixels32& picture);
  // Keeps the areas of `picture` that were shown without comparing them, when the caller knows
  // that only they changed; a picture of another size counts as wholly changed next time.
  void keep(const ConstPixels32& picture, const std::vector<Rect>& areas);
  // The next picture counts as wholly changed.
  void forget() { width_ = 0; }

 private:
  std::vector<std::uint32_t> previous_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace view
