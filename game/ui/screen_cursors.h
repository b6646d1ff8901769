#pragma once
// The application's cursor table: cursor numbers with pictures of their own. Numbers without an
// entry show the platform's standard cursor of that number.
#include <cstdint>
#include <map>
#include <vector>

#include "control.h"

namespace ui {

struct CursorImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, alpha 0 is transparent
};

struct TScreen {
  std::map<TCursor, CursorImage> Cursors;
};

// The crosshair "ATTACK": a 32 x 32 black gun sight on a transparent ground, hot spot (0, 0).
CursorImage makeAttackCursor();

}  // namespace ui
