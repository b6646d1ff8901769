// Feeds arbitrary bytes to the .dxg reader and draws whatever it accepts.
#include <cstddef>
#include <cstdint>

#include "dx/dxg_file.h"
#include "dx/errors.h"
#include "dx/sprite_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<dx::Picture> pictures;
  try {
    pictures = dx::readDxg(data, size, "fuzz.dxg");
  } catch (const dx::EInvalidImage&) {
    return 0;
  }
  // Accepted pictures must be drawable anywhere: tiled and as sprites near every edge.
  dx::Surface surface(64, 48);
  dx::TDXSpriteEngine engine;
  int i = 0;
  for (const dx::Picture& picture : pictures) {
    dx::TSprite* sprite = i == 0 ? static_cast<dx::TSprite*>(engine.createBackgroundSprite(-2))
                                 : engine.createImageSprite(i % 3);
    sprite->Image = &picture;
    sprite->X = (i * 37) % 70 - 3;
    sprite->Y = (i * 23) % 54 - 3;
    ++i;
  }
  engine.draw(surface);
  return 0;
}
