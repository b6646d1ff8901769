#pragma once
// TDXSpriteEngine owns the sprites and draws them in their fixed order.
#include <memory>
#include <vector>

#include "sprites.h"

namespace dx {

class TDXSpriteEngine {
 public:
  // Creates a sprite owned by the engine. Drawing order is ascending Z; a new sprite goes below
  // the existing sprites of its Z. The order never changes afterwards.
  TImageSprite* createImageSprite(int z = 0);
  TBackgroundSprite* createBackgroundSprite(int z = 0);

  // Draws every visible sprite bottom to top onto the surface. Nothing is cleared first.
  void draw(Surface& surface) const;
  // Gives the surface the same pixels draw() would, redrawing only the areas that changed since
  // the last drawChanges on it: where a sprite was and where it is when it moved, changed its
  // picture, or was shown or hidden. Returns those areas, disjoint, within the surface; the
  // whole surface the first time, after invalidate() and on another surface.
  const std::vector<Rect>& drawChanges(Surface& surface);
  // The next drawChanges redraws the whole surface.
  void invalidate() { surface_ = nullptr; }

  std::size_t count() const { return sprites_.size(); }

 private:
  void insert(std::unique_ptr<TSprite> sprite);
  std::vector<std::unique_ptr<TSprite>> sprites_;  // bottom to top
  // The surface drawChanges drew on last, its size, and the areas it redrew.
  const Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<Rect> changed_;
};

}  // namespace dx
