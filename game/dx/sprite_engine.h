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

  std::size_t count() const { return sprites_.size(); }

 private:
  void insert(std::unique_ptr<TSprite> sprite);
  std::vector<std::unique_ptr<TSprite>> sprites_;  // bottom to top
};

}  // namespace dx
