#pragma once
// Where the game's 800 x 600 layout sits in a window of any size, and the mapping between window
// pixels and game pixels both ways. The game itself always works in its 800 x 600 frame; a front
// end draws through toWindow and hands the game pointer positions through toGame.
//   none     800 x 600 at the top-left corner, one pixel per pixel (the default)
//   fit      the largest size that keeps the 4:3 shape, centred, black bars around it
//   integer  the largest whole multiple of 800 x 600 that fits, centred; a window smaller than
//            800 x 600 shows it at one to one from the top-left corner, as none does
#include <string>

#include "../ui/control.h"

namespace view {

enum class ScaleMode { none, fit, integer };

// "none", "fit" or "integer"; false for anything else.
bool parseScaleMode(const std::string& text, ScaleMode& mode);
const char* scaleModeName(ScaleMode mode);

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

inline bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

class ViewScale {
 public:
  static constexpr int kLayoutWidth = 800;
  static constexpr int kLayoutHeight = 600;

  // One to one at the top-left corner.
  ViewScale() = default;
  ViewScale(ScaleMode mode, int windowWidth, int windowHeight);

  // Where the 800 x 600 layout is drawn in the window.
  Rect picture() const { return picture_; }
  // Whether game and window pixels are the same (nothing to scale or shift).
  bool identity() const {
    return picture_.x == 0 && picture_.y == 0 && picture_.w == kLayoutWidth &&
           picture_.h == kLayoutHeight;
  }
  // Window pixels per game pixel.
  double factor() const { return static_cast<double>(picture_.w) / kLayoutWidth; }

  // The game pixel a window pixel shows. A pixel on a bar maps outside 0..799 x 0..599, so the
  // game sees it as a point on its bare window, off every control.
  ui::TPoint toGame(int windowX, int windowY) const;
  // The window pixels a rectangle of game pixels covers. Rectangles that meet in the game meet
  // in the window, and every window pixel inside toWindow(r) maps back into r.
  Rect toWindow(const Rect& game) const;
  // The part of the layout a window of that size shows, in game pixels: the whole layout when
  // it is scaled to fit, its top-left part when a window smaller than it shows it one to one.
  Rect shownLayout(int windowWidth, int windowHeight) const;
  // A length of game pixels (a font height, a cursor's size) in window pixels, at least 1 for a
  // positive length.
  int scaleLength(int gameLength) const;

 private:
  int windowX(int gameX) const;
  int windowY(int gameY) const;

  Rect picture_{0, 0, kLayoutWidth, kLayoutHeight};
};

}  // namespace view
