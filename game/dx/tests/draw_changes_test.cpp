// Composing only what changed: every frame equals the whole-field compose, and the areas named
// hold every pixel that changed.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "dx/sprite_engine.h"
#include "dx/testing/make_picture.h"

namespace dx {
namespace {

constexpr Pixel kKey = rgb(255, 0, 255);

// A picture with a hole of the key colour in its middle, so what lies below shows through.
Picture ring(const std::string& name, int w, int h, Pixel colour) {
  return testing::keyed(testing::makePicture(name, w, h,
                                             [=](int x, int y) {
                                               const bool hole = x > w / 4 && x < 3 * w / 4 &&
                                                                 y > h / 4 && y < 3 * h / 4;
                                               return hole ? kKey : colour + (x ^ y);
                                             }),
                        kKey);
}

// The pixels (x, y) where two surfaces differ, as "x,y" (at most a few).
std::string firstDifference(const Surface& a, const Surface& b) {
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.row(y), b.row(y), sizeof(Pixel) * a.width()) == 0) continue;
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

// The first pixel that differs between before and after outside every area, as "x,y".
std::string changedOutside(const Surface& before, const Surface& after,
                           const std::vector<Rect>& areas) {
  for (int y = 0; y < after.height(); ++y) {
    if (std::memcmp(before.row(y), after.row(y), sizeof(Pixel) * after.width()) == 0) continue;
    for (int x = 0; x < after.width(); ++x) {
      if (before.pixel(x, y) == after.pixel(x, y)) continue;
      bool inside = false;
      for (const Rect& r : areas) inside = inside || !intersection(r, Rect{x, y, 1, 1}).empty();
      if (!inside) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

struct World {
  Picture back = testing::makePicture("back", 37, 23, [](int x, int y) { return rgb(x, y, 90); });
  Picture pictures[3] = {ring("a", 30, 20, rgb(200, 0, 0)), ring("b", 11, 41, rgb(0, 200, 0)),
                         testing::solidPicture("c", 64, 8, rgb(0, 0, 200))};
  TDXSpriteEngine engine;
  TBackgroundSprite* background = nullptr;
  std::vector<TImageSprite*> sprites;

  explicit World(bool withBackground) {
    if (withBackground) {
      background = engine.createBackgroundSprite(-2);
      background->Image = &back;
    }
    for (int i = 0; i < 12; ++i) {
      TImageSprite* s = engine.createImageSprite(i % 3 - 1);
      s->Image = &pictures[i % 3];
      s->X = 20 + i * 13;
      s->Y = 10 + i * 7;
      sprites.push_back(s);
    }
  }
};

// Random moves, jumps off the surface and back, pictures swapped, sprites shown and hidden, on a
// surface with and without a background (without one the old pixels stay, as they do in the
// whole compose): every frame equals the whole compose on a surface of its own.
TEST(DrawChanges, EveryFrameEqualsTheWholeCompose) {
  for (bool withBackground : {true, false}) {
    SCOPED_TRACE(withBackground ? "with a background" : "without a background");
    World world(withBackground);
    Surface changed(160, 120, rgb(1, 2, 3));
    Surface whole(160, 120, rgb(1, 2, 3));
    std::mt19937 random(7);
    auto roll = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int frame = 0; frame < 400; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      for (TImageSprite* s : world.sprites) {
        switch (roll(8)) {
          case 0:
            s->X += roll(9) - 4;
            break;
          case 1:
            s->Y += roll(9) - 4;
            break;
          case 2:
            s->X = roll(240) - 40 + 0.5;
            break;  // off either edge at times
          case 3:
            s->Visible = !s->Visible;
            break;
          case 4:
            s->Image = roll(6) == 0 ? nullptr : &world.pictures[roll(3)];
            break;
          default:
            break;  // stays
        }
      }
      if (world.background && roll(60) == 0) world.background->Visible = !world.background->Visible;
      const Surface before = changed;
      const std::vector<Rect> areas = world.engine.drawChanges(changed);
      world.engine.draw(whole);
      ASSERT_EQ(firstDifference(changed, whole), "");
      ASSERT_EQ(changedOutside(before, changed, areas), "");
      for (std::size_t i = 0; i < areas.size(); ++i) {
        ASSERT_FALSE(areas[i].empty());
        ASSERT_EQ(intersection(areas[i], Rect{0, 0, 160, 120}), areas[i]) << "within the surface";
        for (std::size_t j = 0; j < i; ++j) ASSERT_TRUE(intersection(areas[i], areas[j]).empty());
      }
    }
  }
}

// What a frame redraws: the whole surface when the engine cannot know what it holds, nothing
// when nothing moved, and otherwise just the old and new places of what changed.
TEST(DrawChanges, RedrawsWhatChangedOrEverythingWhenUnknown) {
  World world(true);
  Surface surface(160, 120);
  const std::vector<Rect> whole{Rect{0, 0, 160, 120}};
  EXPECT_EQ(world.engine.drawChanges(surface), whole) << "the first frame";
  EXPECT_TRUE(world.engine.drawChanges(surface).empty()) << "nothing changed";

  TImageSprite& s = *world.sprites[0];  // a 30 x 20 picture centred on (20, 10)
  s.X = 21;
  EXPECT_EQ(world.engine.drawChanges(surface), (std::vector<Rect>{Rect{5, 0, 31, 20}}))
      << "one step right: both places, joined";
  s.Visible = false;
  EXPECT_EQ(world.engine.drawChanges(surface), (std::vector<Rect>{Rect{6, 0, 30, 20}}))
      << "hidden: where it was";
  s.X = 90;  // moves while hidden: nothing to draw
  EXPECT_TRUE(world.engine.drawChanges(surface).empty());
  s.Visible = true;
  s.Image = &world.pictures[2];
  EXPECT_EQ(world.engine.drawChanges(surface), (std::vector<Rect>{Rect{58, 6, 64, 8}}))
      << "shown with another picture";

  world.engine.invalidate();
  EXPECT_EQ(world.engine.drawChanges(surface), whole) << "after invalidate()";
  Surface other(160, 120);
  EXPECT_EQ(world.engine.drawChanges(other), whole) << "another surface";
  Surface larger(200, 120);
  EXPECT_EQ(world.engine.drawChanges(larger), (std::vector<Rect>{Rect{0, 0, 200, 120}}))
      << "another size";
  world.background->Image = &world.pictures[0];
  EXPECT_EQ(world.engine.drawChanges(larger), (std::vector<Rect>{Rect{0, 0, 200, 120}}))
      << "a new background";
}

}  // namespace
}  // namespace dx
