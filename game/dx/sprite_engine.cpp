#include "sprite_engine.h"

#include <algorithm>

namespace dx {

TImageSprite* TDXSpriteEngine::createImageSprite(int z) {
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
  auto at = std::find_if(sprites_.begin(), sprites_.end(),
                         [z](const std::unique_ptr<TSprite>& s) { return s->Z() >= z; });
  sprites_.insert(at, std::move(sprite));
}

void TDXSpriteEngine::draw(Surface& surface) const {
  for (const auto& sprite : sprites_) sprite->draw(surface);
}

}  // namespace dx
