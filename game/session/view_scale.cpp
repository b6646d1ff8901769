#include "view_scale.h"

#include <algorithm>
#include <cstdint>

namespace view {

namespace {

// Floor and ceiling of a / b for b > 0, also for a negative a (a pixel left of the picture).
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
  return -floorDiv(-a, b);
}

}  // namespace

bool parseScaleMode(const std::string& text, ScaleMode& mode) {
  for (ScaleMode m : {ScaleMode::none, ScaleMode::fit, ScaleMode::integer}) {
    if (text == scaleModeName(m)) {
      mode = m;
      return true;
    }
  }
  return false;
}

const char* scaleModeName(ScaleMode mode) {
  switch (mode) {
    case ScaleMode::fit:
      return "fit";
    case ScaleMode::integer:
      return "integer";
    case ScaleMode::none:
      break;
  }
  return "none";
}

ViewScale::ViewScale(ScaleMode mode, int windowWidth, int windowHeight) {
  const int w = std::max(windowWidth, 1);
  const int h = std::max(windowHeight, 1);
  if (mode == ScaleMode::fit) {
    // The side that runs out first sets the size; the other keeps 4:3.
    if (static_cast<std::int64_t>(w) * kLayoutHeight <=
        static_cast<std::int64_t>(h) * kLayoutWidth) {
      picture_.w = w;
      picture_.h = std::max(1, w * kLayoutHeight / kLayoutWidth);
    } else {
      picture_.h = h;
      picture_.w = std::max(1, h * kLayoutWidth / kLayoutHeight);
    }
  } else if (mode == ScaleMode::integer && w >= kLayoutWidth && h >= kLayoutHeight) {
    const int k = std::min(w / kLayoutWidth, h / kLayoutHeight);
    picture_.w = k * kLayoutWidth;
    picture_.h = k * kLayoutHeight;
  } else {
    return;  // none, or integer in a window too small for one to one: the top-left corner
  }
  picture_.x = (w - picture_.w) / 2;
  picture_.y = (h - picture_.h) / 2;
}

// Each window pixel shows the game pixel under its centre: (x + 0.5) * 800 / width, floored.
ui::TPoint ViewScale::toGame(int x, int y) const {
  const std::int64_t dx = 2 * static_cast<std::int64_t>(x - picture_.x) + 1;
  const std::int64_t dy = 2 * static_cast<std::int64_t>(y - picture_.y) + 1;
  return ui::TPoint{static_cast<int>(floorDiv(dx * kLayoutWidth, 2 * picture_.w)),
                    static_cast<int>(floorDiv(dy * kLayoutHeight, 2 * picture_.h))};
}

// The first window pixel that toGame maps to the game coordinate or beyond.
int ViewScale::windowX(int gameX) const {
  return picture_.x +
         static_cast<int>(ceilDiv(2 * static_cast<std::int64_t>(gameX) * picture_.w - kLayoutWidth,
                                  2 * kLayoutWidth));
}

int ViewScale::windowY(int gameY) const {
  return picture_.y +
         static_cast<int>(ceilDiv(2 * static_cast<std::int64_t>(gameY) * picture_.h - kLayoutHeight,
                                  2 * kLayoutHeight));
}

Rect ViewScale::toWindow(const Rect& game) const {
  const int x0 = windowX(game.x);
  const int y0 = windowY(game.y);
  return Rect{x0, y0, windowX(game.x + game.w) - x0, windowY(game.y + game.h) - y0};
}

Rect ViewScale::shownLayout(int windowWidth, int windowHeight) const {
  // The window's edges in game pixels, rounded outwards, then kept to the layout.
  const auto edge = [](int window, int origin, int pictureSize, int layoutSize, bool far) {
    const std::int64_t n = static_cast<std::int64_t>(window - origin) * layoutSize;
    const std::int64_t g = far ? ceilDiv(n, pictureSize) : floorDiv(n, pictureSize);
    return static_cast<int>(std::clamp<std::int64_t>(g, 0, layoutSize));
  };
  const int x0 = edge(0, picture_.x, picture_.w, kLayoutWidth, false);
  const int y0 = edge(0, picture_.y, picture_.h, kLayoutHeight, false);
  const int x1 = edge(windowWidth, picture_.x, picture_.w, kLayoutWidth, true);
  const int y1 = edge(windowHeight, picture_.y, picture_.h, kLayoutHeight, true);
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

int ViewScale::scaleLength(int gameLength) const {
  if (gameLength <= 0) return 0;
  const std::int64_t scaled =
      (static_cast<std::int64_t>(gameLength) * picture_.w + kLayoutWidth / 2) / kLayoutWidth;
  return std::max<int>(1, static_cast<int>(scaled));
}

}  // namespace view
