// Pixel tests of the sprite drawing rules.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "dx/sprite_engine.h"
#include "dx/testing/make_picture.h"

namespace dx {
namespace {

constexpr Pixel kGround = rgb(10, 20, 30);
constexpr Pixel kRed = rgb(255, 0, 0);

Picture solid(int w, int h, Pixel colour) {
  return testing::solidPicture("solid", w, h, colour);
}

// A visible image sprite showing picture at (x, y).
TImageSprite* addSprite(TDXSpriteEngine& engine, const Picture& picture, double x, double y) {
  // Made with the default z, the same for every sprite this helper adds.
  TImageSprite* sprite = engine.createImageSprite();
  sprite->Image = &picture;
  sprite->X = x;
  sprite->Y = y;
  return sprite;
}

// Local to this file and hiding the engine's Rect here; the corners are inclusive, so {98, 97,
// 101, 102} covers 4 x 6 pixels.
struct Rect {
  int x0, y0, x1, y1;  // inclusive; x0 > x1 means empty
};

// Every surface pixel is kRed inside the rectangle and kGround outside.
::testing::AssertionResult onlyRectDrawn(const Surface& s, Rect r) {
  // Scans the whole surface and stops at the first wrong pixel, naming it; with kNone nothing
  // counts as inside, so every pixel must still be kGround.
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      const bool inside = x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
      if (s.pixel(x, y) != (inside ? kRed : kGround))
        return ::testing::AssertionFailure() << "wrong pixel at " << x << "," << y;
    }
  }
  return ::testing::AssertionSuccess();
}

struct PlacementCase {
  double x, y;
  Rect drawn;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << "X=" << c.x << " Y=" << c.y;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, CullsOnTruncatedCentreAndClipsAtEdges) {
  const PlacementCase& c = GetParam();
  const Picture picture = solid(4, 6, kRed);  // top-left is centre - (2, 3)
  TDXSpriteEngine engine;
  addSprite(engine, picture, c.x, c.y);
  Surface surface(800, 550, kGround);
  engine.draw(surface);
  EXPECT_TRUE(onlyRectDrawn(surface, c.drawn)) << "X=" << c.x << " Y=" << c.y;
}

// x0 > x1, so no pixel is inside: the case where the sprite is culled.
constexpr Rect kNone{1, 1, 0, 0};
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Worked cases for the 4 x 6 picture: X = 1 truncates to 1 and would span x -1 .. 2, clipped to 0
// .. 2; Y = 549 spans 546 .. 551, clipped to 546 .. 549; X = 0.9 and -0.5 truncate to 0 and fail 0
// < Trunc(X), as X = 800 fails against the width; 100.7, 10.2 truncate to 100, 10. NaN, infinities
// and huge values draw nothing, and 2^32 + 100 must not wrap round to a centre of 100.
INSTANTIATE_TEST_SUITE_P(
    DrawingRules, Placement,
    ::testing::Values(PlacementCase{0, 100, kNone}, PlacementCase{800, 100, kNone},
                      PlacementCase{1, 100, {0, 97, 2, 102}},        // left half cut off
                      PlacementCase{799, 100, {797, 97, 799, 102}},  // right half cut off
                      PlacementCase{0.9, 100, kNone}, PlacementCase{-0.5, 100, kNone},
                      PlacementCase{799.99, 100, {797, 97, 799, 102}}, PlacementCase{100, 0, kNone},
                      PlacementCase{100, 550, kNone}, PlacementCase{100, 1, {98, 0, 101, 3}},
                      PlacementCase{100, 549, {98, 546, 101, 549}},
                      PlacementCase{100.7, 10.2, {98, 7, 101, 12}}, PlacementCase{kNaN, 100, kNone},
                      PlacementCase{100, kNaN, kNone}, PlacementCase{kInf, 100, kNone},
                      PlacementCase{-kInf, 100, kNone}, PlacementCase{1e300, 100, kNone},
                      PlacementCase{100, -1e300, kNone},
                      PlacementCase{4294967296.0 + 100, 100, kNone}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
      // "X_minus0p5_Y100": the place, in the letters a test name may hold.
      auto text = [](double v) {
        std::ostringstream printed;
        printed << v;
        std::string out;
        // Other characters are dropped, such as the '+' in 1e+300, which gives X1e300_Y100; every
        // case here still gets a unique, valid test name.
        for (char c : printed.str()) {
          if (std::isalnum(static_cast<unsigned char>(c))) {
            out += c;
          } else if (c == '-') {
            out += "minus";
          } else if (c == '.') {
            out += 'p';
          }
        }
        return out;
      };
      return "X" + text(info.param.x) + "_Y" + text(info.param.y);
    });

// A 41-pixel row halves to 20, so centred on x 100 it spans 80 .. 120, and a height of 1 halves to
// 0, keeping it on row 50.
TEST(DrawingRules, OddWidthPictureIsCentredByIntegerHalf) {
  const Picture picture = solid(41, 1, kRed);
  TDXSpriteEngine engine;
  addSprite(engine, picture, 100, 50);
  Surface surface(800, 550, kGround);
  engine.draw(surface);
  EXPECT_TRUE(onlyRectDrawn(surface, {80, 50, 120, 50}));
}

TEST(DrawingRules, HiddenSpriteAndSpriteWithoutPictureDrawNothing) {
  const Picture picture = solid(4, 4, kRed);
  TDXSpriteEngine engine;
  TImageSprite* hidden = engine.createImageSprite();
  hidden->Image = &picture;
  hidden->X = hidden->Y = 100;
  hidden->Visible = false;
  TImageSprite* empty = engine.createImageSprite();
  empty->X = empty->Y = 200;
  // Hidden too; shown, its tiling would cover the whole surface in red.
  TBackgroundSprite* back = engine.createBackgroundSprite(-2);
  back->Image = &picture;
  back->Visible = false;
  Surface surface(800, 550, kGround);
  engine.draw(surface);
  EXPECT_TRUE(onlyRectDrawn(surface, kNone));
}

TEST(DrawingRules, SurfaceIsNotClearedBetweenFrames) {
  const Picture picture = solid(4, 6, kRed);
  TDXSpriteEngine engine;
  TImageSprite* sprite = addSprite(engine, picture, 100, 100);
  Surface surface(800, 550, kGround);
  engine.draw(surface);
  sprite->X = 300;
  // No background repaints the field, so the first frame's pixels at x 100 stay red after the
  // sprite moves to x 300.
  engine.draw(surface);
  EXPECT_EQ(surface.pixel(100, 100), kRed);
  EXPECT_EQ(surface.pixel(300, 100), kRed);
}

TEST(DrawingRules, TransparentColourIsSkippedWhateverItsAlpha) {
  const Pixel key = rgb(255, 0, 255);
  Picture picture = solid(4, 1, key);
  picture.transparent = true;
  picture.transparentColor = key;
  picture.pixels[1] = kRed;
  picture.pixels[2] = 0x00FF00FFu;  // key RGB with alpha 0: still transparent
  picture.pixels[3] = rgb(255, 0, 254);
  TDXSpriteEngine engine;
  addSprite(engine, picture, 102, 10);  // drawn from x 100
  Surface surface(800, 550, kGround);
  engine.draw(surface);
  // The key matches on RGB alone: pixel 2, the key colour with alpha 0, is skipped, while pixel 3,
  // one blue step off the key, is drawn.
  EXPECT_EQ(surface.pixel(100, 10), kGround);
  EXPECT_EQ(surface.pixel(101, 10), kRed);
  EXPECT_EQ(surface.pixel(102, 10), kGround);
  EXPECT_EQ(surface.pixel(103, 10), rgb(255, 0, 254));

  picture.transparent = false;  // the same key colour is drawn by an opaque picture
  // Drawn over the previous frame, so pixel 100 turning from kGround to the key colour shows the
  // opaque picture drew it.
  engine.draw(surface);
  EXPECT_EQ(surface.pixel(100, 10), key);
}

TEST(DrawingRules, BackgroundTilesFromTopLeftOverWholeSurface) {
  Picture tile = solid(300, 200, 0);
  // Red and green repeat every 256 pixels, so blue adds 16 for x of 256 and up, keeping every
  // pixel of the 300 x 200 tile distinct and a misplaced cell visible.
  for (int y = 0; y < tile.height; ++y)
    for (int x = 0; x < tile.width; ++x)
      tile.pixels[y * tile.width + x] = rgb(x & 0xFF, y & 0xFF, (x >> 8) * 16 + (y >> 8));
  TDXSpriteEngine engine;
  TBackgroundSprite* back = engine.createBackgroundSprite(-2);
  back->Image = &tile;
  back->X = 123;  // position does not move the grid
  back->Y = 45;
  Surface surface(800, 550, kGround);
  engine.draw(surface);
  for (int y = 0; y < 550; ++y)
    for (int x = 0; x < 800; ++x)
      ASSERT_EQ(surface.pixel(x, y), tile.pixel(x % 300, y % 200)) << x << "," << y;
}

TEST(DrawingRules, TransparentBackgroundLeavesKeyPixelsAlone) {
  const Pixel key = rgb(0, 255, 0);
  Picture tile = solid(2, 1, key);
  tile.pixels[0] = kRed;
  tile.transparent = true;
  tile.transparentColor = key;
  TDXSpriteEngine engine;
  engine.createBackgroundSprite(-2)->Image = &tile;
  Surface surface(800, 550, kGround);
  engine.draw(surface);
  // Column 798 is even and takes the tile's red pixel; 799 takes the key pixel, which leaves
  // kGround.
  EXPECT_EQ(surface.pixel(798, 549), kRed);
  EXPECT_EQ(surface.pixel(799, 549), kGround);
}

// The game's start-up creates its sprites in this order; the stacking that follows from it is
// penalty over bonus over plane over bomb over window over slot 1 over ... over slot 15 over back.
TEST(DrawingRules, StackingFollowsZThenReverseCreationOrder) {
  TDXSpriteEngine engine;
  std::vector<Picture> pictures;
  // Reserved up front so push_back never reallocates: each sprite keeps a pointer into this
  // vector.
  pictures.reserve(21);
  std::vector<TSprite*> created;
  auto add = [&](TSprite* sprite) {
    // Red grows by 10 per sprite, 0 .. 200, giving each of the 21 sprites its own colour.
    pictures.push_back(solid(10, 10, rgb(static_cast<unsigned>(created.size()) * 10, 0, 1)));
    sprite->Image = &pictures.back();
    sprite->X = sprite->Y = 50;
    created.push_back(sprite);
  };
  // Created at z -2, expected below every image sprite.
  add(engine.createBackgroundSprite(-2));                       // backSprite
  for (int i = 0; i < 5; ++i) add(engine.createImageSprite());  // penalty .. window
  for (int slot = 1; slot <= 15; ++slot) add(engine.createImageSprite());

  // Expected from the top down: penalty, bonus, plane, bomb, window, slot 1 .. slot 15, back.
  std::vector<std::size_t> topDown = {1, 2, 3, 4, 5};
  for (std::size_t i = 6; i <= 20; ++i) topDown.push_back(i);
  topDown.push_back(0);
  Surface surface(800, 550, kGround);
  // Each pass checks the topmost sprite at (50, 50) and hides it, so the next draw must show the
  // one beneath; all share one place and size, so each frame covers the last.
  for (std::size_t top : topDown) {
    engine.draw(surface);
    ASSERT_EQ(surface.pixel(50, 50), pictures[top].pixels[0]) << "expected sprite " << top;
    created[top]->Visible = false;
  }
}

// Both pictures are centred on (20, 20); only the z 5 sprite's red may show there.
TEST(DrawingRules, HigherZIsDrawnAboveWhateverTheCreationOrder) {
  const Picture high = solid(4, 4, kRed);
  const Picture low = solid(4, 4, rgb(0, 0, 255));
  TDXSpriteEngine engine;
  TImageSprite* a = engine.createImageSprite(5);
  TImageSprite* b = engine.createImageSprite(0);
  a->Image = &high;
  b->Image = &low;
  a->X = a->Y = b->X = b->Y = 20;
  Surface surface(800, 550, kGround);
  engine.draw(surface);
  EXPECT_EQ(surface.pixel(20, 20), kRed);
}

}  // namespace
}  // namespace dx
