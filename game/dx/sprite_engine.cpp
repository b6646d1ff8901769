/*
 * Keeps sprites in a vector sorted by Z and paints them either fully or incrementally. drawChanges
 * compares each sprite's current footprint and picture pointer with those recorded at the previous
 * call. It gathers the old and new areas into disjoint rectangles, then repaints every sprite
 * clipped to each rectangle, so overlapping sprites keep their order.
 */
#include "sprite_engine.h"

#include <algorithm>

namespace dx {

TImageSprite* TDXSpriteEngine::createImageSprite(int z) {
  // The returned pointer stays valid while the engine holds the sprite. Moving the unique_ptr into
  // the vector does not move the sprite itself.
  auto sprite = std::unique_ptr<TImageSprite>(new TImageSprite(z));
  TImageSprite* result = sprite.get();
  insert(std::move(sprite));
  return result;
}

TBackgroundSprite* TDXSpriteEngine::createBackgroundSprite(int z) {
  auto sprite = std::unique_ptr<TBackgroundSprite>(new TBackgroundSprite(z));
  TBackgroundSprite* result = sprite.get();
  insert(std::move(sprite));
  return result;
}

void TDXSpriteEngine::insert(std::unique_ptr<TSprite> sprite) {
  // Below every existing sprite of the same Z, above every sprite of a lower Z.
  const int z = sprite->Z();
  // The new sprite goes before the first sprite whose Z is at least z. With Zs 0,1,1,2, a new Z 1
  // lands at index 1, below both existing 1s.
  auto at = std::find_if(sprites_.begin(), sprites_.end(),
                         [z](const std::unique_ptr<TSprite>& s) { return s->Z() >= z; });
  sprites_.insert(at, std::move(sprite));
}

void TDXSpriteEngine::draw(Surface& surface) const {
  for (const auto& sprite : sprites_) sprite->draw(surface);
}

namespace {

// Adds r to disjoint areas, keeping them disjoint: whatever it overlaps or touches is joined
// into one bounding box, which may in turn join others.
void addArea(std::vector<Rect>& areas, Rect r) {
  // The scan restarts after each join, because the grown box may now meet areas already passed. It
  // stops after a full pass joins nothing.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < areas.size(); ++i) {
      const Rect& a = areas[i];
      // Using <= makes rectangles that only touch at an edge join: {0,0,10,10} and {10,0,5,5}
      // become {0,0,15,10}.
      const bool meet =
          a.x <= r.x + r.w && r.x <= a.x + a.w && a.y <= r.y + r.h && r.y <= a.y + a.h;
      if (!meet) continue;
      r = boundingBox(a, r);
      // Swap-remove; the order of areas does not matter.
      areas[i] = areas.back();
      areas.pop_back();
      joined = true;
      break;
    }
  }
  areas.push_back(r);
}

}  // namespace

const std::vector<Rect>& TDXSpriteEngine::drawChanges(Surface& surface) {
  const int w = surface.width();
  const int h = surface.height();
  const Rect whole{0, 0, w, h};
  bool all = surface_ != &surface || width_ != w || height_ != h;
  changed_.clear();
  for (const auto& sprite : sprites_) {
    const Rect now = sprite->footprint(w, h);
    const Rect was = sprite->drawnArea_;
    // Image is compared by address, so swapping in another picture object counts as a change even
    // at the same size. A hidden sprite has an empty now, so only its old area is added.
    if (now != was || (!now.empty() && sprite->Image != sprite->drawnImage_)) {
      if (!was.empty()) addArea(changed_, was);
      if (!now.empty()) addArea(changed_, now);
    }
    // These are recorded even when the whole surface is redrawn, so the next call compares against
    // this frame.
    sprite->drawnArea_ = now;
    sprite->drawnImage_ = sprite->Image;
  }
  surface_ = &surface;
  width_ = w;
  height_ = h;
  if (all) {
    changed_.assign(1, whole);
    draw(surface);
    return changed_;
  }
  for (const Rect& area : changed_) {
    // Every sprite is drawn inside each area from bottom to top, so sprites under a moved one are
    // repainted beneath it.
    for (const auto& sprite : sprites_) sprite->drawIn(surface, area);
  }
  return changed_;
}

}  // namespace dx
