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

void TImageSprite::draw(Surface& surface) const {
  if (!Visible || !hasPixels(Image)) return;
  if (!truncStrictlyInside(X, surface.width()) || !truncStrictlyInside(Y, surface.height())) return;
  const int cx = static_cast<int>(X);  // truncates toward zero; X is in [1, width)
  const int cy = static_cast<int>(Y);
  blitClipped(*Image, cx - Image->width / 2, cy - Image->height / 2, surface);
}

void TBackgroundSprite::draw(Surface& surface) const {
  if (!Visible || !hasPixels(Image)) return;
  const Picture& picture = *Image;
  const int width = surface.width();
  for (int y = 0; y < surface.height(); ++y) {
    Pixel* dst = surface.row(y);
    const int srcY = y % picture.height;
    for (int x = 0; x < width; x += picture.width) {
      const int count = std::min(picture.width, width - x);
      blitRow(picture, 0, srcY, count, dst + x);
    }
  }
}

}  // namespace dx
