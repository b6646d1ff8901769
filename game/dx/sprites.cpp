#include "sprites.h"

#include <algorithm>

#include "blit.h"

namespace dx {

namespace {

bool hasPixels(const Picture* picture) {
  return picture != nullptr && picture->width > 0 && picture->height > 0 &&
         picture->pixels.size() >= static_cast<std::size_t>(picture->width) * picture->height;
}

// True when 0 < Trunc(v) < limit. Compared in double, so NaN and huge values fail cleanly
// before any conversion to int: Trunc(v) >= 1 exactly when v >= 1, and Trunc(v) < limit
// exactly when v < limit for a whole limit.
bool truncStrictlyInside(double v, int limit) {
  return v >= 1.0 && v < static_cast<double>(limit);
}

}  // namespace

Rect TImageSprite::footprint(int width, int height) const {
  if (!Visible || !hasPixels(Image)) return Rect{};
  if (!truncStrictlyInside(X, width) || !truncStrictlyInside(Y, height)) return Rect{};
  const int cx = static_cast<int>(X);  // truncates toward zero; X is in [1, width)
  const int cy = static_cast<int>(Y);
  return intersection(
      Rect{cx - Image->width / 2, cy - Image->height / 2, Image->width, Image->height},
      Rect{0, 0, width, height});
}

void TImageSprite::drawIn(Surface& surface, const Rect& clip) const {
  if (footprint(surface.width(), surface.height()).empty()) return;
  const int cx = static_cast<int>(X);
  const int cy = static_cast<int>(Y);
  blitClipped(*Image, cx - Image->width / 2, cy - Image->height / 2, surface, clip);
}

Rect TBackgroundSprite::footprint(int width, int height) const {
  if (!Visible || !hasPixels(Image)) return Rect{};
  return Rect{0, 0, width, height};
}

void TBackgroundSprite::drawIn(Surface& surface, const Rect& clip) const {
  if (!Visible || !hasPixels(Image)) return;
  const Picture& picture = *Image;
  const int right = clip.x + clip.w;
  for (int y = clip.y; y < clip.y + clip.h; ++y) {
    Pixel* dst = surface.row(y);
    const int srcY = y % picture.height;
    for (int x = clip.x; x < right;) {
      const int srcX = x % picture.width;
      const int count = std::min(picture.width - srcX, right - x);
      blitRow(picture, srcX, srcY, count, dst + x);
      x += count;
    }
  }
}

}  // namespace dx
