#include "blit.h"

#include <algorithm>
#include <cstring>

namespace dx {

namespace {

// Keyed copy written without branches so the compiler turns it into vector blends.
void keyedCopy(const Pixel* src, int count, Pixel key, Pixel* dst) {
  const Pixel rgbKey = key & 0x00FFFFFFu;
  for (int i = 0; i < count; ++i) {
    const Pixel s = src[i];
    dst[i] = ((s & 0x00FFFFFFu) == rgbKey) ? dst[i] : s;
  }
}

}  // namespace

void blitRow(const Picture& picture, int srcX, int srcY, int count, Pixel* dst) {
  const Pixel* src = picture.pixels.data() + static_cast<std::size_t>(srcY) * picture.width + srcX;
  if (picture.transparent) {
    keyedCopy(src, count, picture.transparentColor, dst);
  } else {
    std::memcpy(dst, src, static_cast<std::size_t>(count) * sizeof(Pixel));
  }
}

void blitClipped(const Picture& picture, int left, int top, Surface& surface) {
  blitClipped(picture, left, top, surface, Rect{0, 0, surface.width(), surface.height()});
}

void blitClipped(const Picture& picture, int left, int top, Surface& surface, const Rect& clip) {
  const int x0 = std::max(left, clip.x);
  const int y0 = std::max(top, clip.y);
  // Widen before adding: a picture's size and position are both bounded, but not their sum's type.
  const long long x1 =
      std::min<long long>(static_cast<long long>(left) + picture.width, clip.x + clip.w);
  const long long y1 =
      std::min<long long>(static_cast<long long>(top) + picture.height, clip.y + clip.h);
  if (x0 >= x1 || y0 >= y1) return;
  const int count = static_cast<int>(x1 - x0);
  for (int y = y0; y < y1; ++y) {
    blitRow(picture, x0 - left, y - top, count, surface.row(y) + x0);
  }
}

}  // namespace dx
