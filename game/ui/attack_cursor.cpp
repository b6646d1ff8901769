#include <cmath>
#include <cstdlib>

#include "screen_cursors.h"

namespace ui {

CursorImage makeAttackCursor() {
  constexpr int kSize = 32;
  constexpr std::uint32_t kBlack = 0xFF000000u;
  CursorImage cursor;
  cursor.width = kSize;
  cursor.height = kSize;
  cursor.hotX = 0;
  cursor.hotY = 0;
  cursor.pixels.assign(kSize * kSize, 0u);
  // The sight's centre lies between pixels 15 and 16.
  const double c = 15.5;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      double d = std::hypot(x - c, y - c);
      bool outerRing = std::fabs(d - 10.0) < 0.75;
      bool innerRing = std::fabs(d - 3.0) < 0.6;
      // Two-pixel bars 28 pixels long (2 to 29), open in the middle around the inner ring.
      bool inBarSpan = (y >= 2 && y <= 29) && (y <= 11 || y >= 20);
      bool vertical = (x == 15 || x == 16) && inBarSpan;
      bool inBarSpanX = (x >= 2 && x <= 29) && (x <= 11 || x >= 20);
      bool horizontal = (y == 15 || y == 16) && inBarSpanX;
      if (outerRing || innerRing || vertical || horizontal) cursor.pixels[y * kSize + x] = kBlack;
    }
  }
  return cursor;
}

}  // namespace ui
