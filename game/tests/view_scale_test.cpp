// The window-to-game mapping of the scale modes: where the picture sits at common window sizes,
// the pixels on the bars' borders, and that drawing and pointer mapping agree pixel for pixel.
#include "session/view_scale.h"

#include <gtest/gtest.h>

namespace {

using view::Rect;
using view::ScaleMode;
using view::ViewScale;

struct Case {
  ScaleMode mode;
  int w, h;
  Rect picture;
};

const Case kCases[] = {
    {ScaleMode::none, 800, 600, {0, 0, 800, 600}},
    {ScaleMode::fit, 800, 600, {0, 0, 800, 600}},
    {ScaleMode::integer, 800, 600, {0, 0, 800, 600}},
    {ScaleMode::none, 1920, 1080, {0, 0, 800, 600}},
    {ScaleMode::fit, 1024, 768, {0, 0, 1024, 768}},
    {ScaleMode::integer, 1024, 768, {112, 84, 800, 600}},
    {ScaleMode::fit, 1920, 1080, {240, 0, 1440, 1080}},
    {ScaleMode::integer, 1920, 1080, {560, 240, 800, 600}},
    {ScaleMode::fit, 2560, 1440, {320, 0, 1920, 1440}},
    {ScaleMode::integer, 2560, 1440, {480, 120, 1600, 1200}},
    {ScaleMode::fit, 600, 1000, {0, 275, 600, 450}},    // tall: bars above and below
    {ScaleMode::integer, 600, 1000, {0, 0, 800, 600}},  // smaller than 800 wide: as none
    {ScaleMode::integer, 1700, 1200, {50, 0, 1600, 1200}},
    {ScaleMode::fit, 1366, 768, {171, 0, 1024, 768}},
};

std::string name(const Case& c) {
  return std::string(view::scaleModeName(c.mode)) + " " + std::to_string(c.w) + "x" +
         std::to_string(c.h);
}

TEST(ViewScale, PlacesThePictureAtCommonWindowSizes) {
  for (const Case& c : kCases) {
    ViewScale v(c.mode, c.w, c.h);
    EXPECT_EQ(v.picture(), c.picture) << name(c);
    EXPECT_EQ(v.toWindow(Rect{0, 0, 800, 600}), c.picture) << name(c);
  }
  EXPECT_TRUE(ViewScale().identity());
  EXPECT_TRUE(ViewScale(ScaleMode::fit, 800, 600).identity());
  EXPECT_FALSE(ViewScale(ScaleMode::integer, 1024, 768).identity());
}

TEST(ViewScale, BarBordersMapOffTheLayout) {
  for (const Case& c : kCases) {
    ViewScale v(c.mode, c.w, c.h);
    const Rect p = c.picture;
    const int right = p.x + p.w - 1;
    const int bottom = p.y + p.h - 1;
    // The picture's corner pixels are the layout's corners.
    EXPECT_EQ(v.toGame(p.x, p.y).X, 0) << name(c);
    EXPECT_EQ(v.toGame(p.x, p.y).Y, 0) << name(c);
    EXPECT_EQ(v.toGame(right, bottom).X, 799) << name(c);
    EXPECT_EQ(v.toGame(right, bottom).Y, 599) << name(c);
    // The bar pixel next to each edge is outside 0..799 x 0..599.
    if (p.x > 0) {
      EXPECT_EQ(v.toGame(p.x - 1, p.y).X, -1) << name(c);
    }
    if (p.y > 0) {
      EXPECT_EQ(v.toGame(p.x, p.y - 1).Y, -1) << name(c);
    }
    if (right + 1 < c.w) {
      EXPECT_GE(v.toGame(right + 1, p.y).X, 800) << name(c);
    }
    if (bottom + 1 < c.h) {
      EXPECT_GE(v.toGame(p.x, bottom + 1).Y, 600) << name(c);
    }
    // The window's own corners.
    EXPECT_LE(v.toGame(0, 0).X, 0) << name(c);
    if (p.w <= c.w && p.h <= c.h) {
      EXPECT_GE(v.toGame(c.w - 1, c.h - 1).X, 799) << name(c);
    }
  }
}

TEST(ViewScale, DrawingAndPointerAgreeOnEveryPixel) {
  // Every window pixel of the picture maps to the game pixel whose window rectangle holds it,
  // so a click lands on what is drawn under the pointer.
  for (const Case& c : kCases) {
    ViewScale v(c.mode, c.w, c.h);
    for (int x = 0; x < c.w; ++x) {
      const int g = v.toGame(x, c.picture.y).X;
      if (g < 0 || g >= 800) continue;
      const Rect r = v.toWindow(Rect{g, 0, 1, 1});
      ASSERT_TRUE(r.x <= x && x < r.x + r.w) << name(c) << " x " << x << " game " << g;
    }
    for (int y = 0; y < c.h; ++y) {
      const int g = v.toGame(c.picture.x, y).Y;
      if (g < 0 || g >= 600) continue;
      const Rect r = v.toWindow(Rect{0, g, 1, 1});
      ASSERT_TRUE(r.y <= y && y < r.y + r.h) << name(c) << " y " << y << " game " << g;
    }
  }
}

TEST(ViewScale, ControlsTileWithoutGaps) {
  // The playfield (800 x 550) and the label band below it meet in the window too.
  ViewScale v(ScaleMode::fit, 1366, 768);
  const Rect field = v.toWindow(Rect{0, 0, 800, 550});
  const Rect band = v.toWindow(Rect{0, 550, 800, 50});
  EXPECT_EQ(field.y + field.h, band.y);
  EXPECT_EQ(band.y + band.h, v.picture().y + v.picture().h);
  // A soldier's hit box at the scaled position of its centre.
  ViewScale big(ScaleMode::fit, 1920, 1080);
  const Rect soldier = big.toWindow(Rect{400, 300, 1, 1});
  EXPECT_EQ(soldier.x, 240 + 720);
  EXPECT_EQ(soldier.y, 540);
  EXPECT_EQ(big.toGame(soldier.x, soldier.y).X, 400);
  EXPECT_EQ(big.toGame(soldier.x, soldier.y).Y, 300);
}

TEST(ViewScale, TellsThePartOfTheLayoutAWindowShows) {
  struct Shown {
    ScaleMode mode;
    int w, h;
    Rect shown;
  };
  const Shown cases[] = {
      {ScaleMode::none, 800, 600, {0, 0, 800, 600}},
      {ScaleMode::none, 1920, 1080, {0, 0, 800, 600}},
      {ScaleMode::none, 400, 300, {0, 0, 400, 300}},     // the top-left part, one to one
      {ScaleMode::integer, 640, 480, {0, 0, 640, 480}},  // as none
      {ScaleMode::fit, 400, 300, {0, 0, 800, 600}},      // all of it, smaller
      {ScaleMode::fit, 320, 400, {0, 0, 800, 600}},      // bars above and below
      {ScaleMode::fit, 1920, 1080, {0, 0, 800, 600}},
      {ScaleMode::integer, 1920, 1080, {0, 0, 800, 600}},
  };
  for (const Shown& c : cases) {
    const ViewScale v = c.mode == ScaleMode::none ? ViewScale() : ViewScale(c.mode, c.w, c.h);
    EXPECT_EQ(v.shownLayout(c.w, c.h), c.shown)
        << view::scaleModeName(c.mode) << " " << c.w << "x" << c.h;
  }
}

TEST(ViewScale, ScalesLengths) {
  EXPECT_EQ(ViewScale().scaleLength(32), 32);
  EXPECT_EQ(ViewScale(ScaleMode::fit, 1920, 1080).scaleLength(32), 58);  // 32 * 1.8 = 57.6
  EXPECT_EQ(ViewScale(ScaleMode::integer, 2560, 1440).scaleLength(24), 48);
  EXPECT_EQ(ViewScale(ScaleMode::fit, 100, 75).scaleLength(1), 1);
  EXPECT_EQ(ViewScale(ScaleMode::fit, 100, 75).scaleLength(0), 0);
}

TEST(ViewScale, ParsesModeNames) {
  ScaleMode m = ScaleMode::none;
  EXPECT_TRUE(view::parseScaleMode("fit", m));
  EXPECT_EQ(m, ScaleMode::fit);
  EXPECT_TRUE(view::parseScaleMode("integer", m));
  EXPECT_EQ(m, ScaleMode::integer);
  EXPECT_TRUE(view::parseScaleMode("none", m));
  EXPECT_EQ(m, ScaleMode::none);
  for (const char* bad : {"", "Fit", "stretch", "fit "}) {
    EXPECT_FALSE(view::parseScaleMode(bad, m)) << bad;
  }
}

}  // namespace
