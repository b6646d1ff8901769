#pragma once
// One named picture of a collection (or a decoded JPEG screen).
#include <string>
#include <vector>

#include "surface.h"

namespace dx {

struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  // When set, pixels whose RGB equals transparentColor's RGB are not drawn (alpha is ignored).
  bool transparent = false;
  Pixel transparentColor = 0;
  std::vector<Pixel> pixels;  // width * height, row after row

  Pixel pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool isTransparentPixel(Pixel p) const {
    return transparent && ((p ^ transparentColor) & 0x00FFFFFFu) == 0;
  }
};

}  // namespace dx
