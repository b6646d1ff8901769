// The scaler behind the software front end's scaled window, and the change finder that lets it
// redraw only part of the window: any part scaled alone equals the whole scaled, a change of the
// source shows only inside the area reported for it, and the filters give the expected pixels.
#include "session/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "session/frame_changes.h"

namespace {

using view::PictureScaler;
using view::Rect;

constexpr int kW = 800;
constexpr int kH = 600;
constexpr std::uint32_t kUntouched = 0x12345678u;

struct Buffer {
  int w, h;
  std::vector<std::uint32_t> pixels;
  Buffer(int width, int height, std::uint32_t fill = 0)
      : w(width), h(height), pixels(static_cast<std::size_t>(width) * height, fill) {}
  view::Pixels32 out() { return {pixels.data(), w, h, w}; }
  view::ConstPixels32 in() const { return {pixels.data(), w, h, w}; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * w + x]; }
};

Buffer noise(unsigned seed) {
  Buffer b(kW, kH);
  std::mt19937 random(seed);
  for (auto& p : b.pixels) p = random();
  return b;
}

struct Case {
  const char* name;
  Rect picture;
  int windowW, windowH;
  PictureScaler::Filter filter;
};

const Case kCases[] = {
    {"fit 1920x1080", {240, 0, 1440, 1080}, 1920, 1080, PictureScaler::Filter::linear},
    {"fit 1024x768", {0, 0, 1024, 768}, 1024, 768, PictureScaler::Filter::linear},
    {"fit 1366x768", {171, 0, 1024, 768}, 1366, 768, PictureScaler::Filter::linear},
    {"fit 600x1000 (smaller)", {0, 275, 600, 450}, 600, 1000, PictureScaler::Filter::linear},
    {"integer 2560x1440", {480, 120, 1600, 1200}, 2560, 1440, PictureScaler::Filter::nearest},
    {"none 1920x1080", {0, 0, 800, 600}, 1920, 1080, PictureScaler::Filter::nearest},
    {"none 640x480 (cut)", {0, 0, 800, 600}, 640, 480, PictureScaler::Filter::nearest},
};

TEST(PictureScaler, AnyPartScaledAloneEqualsTheWholeScaled) {
  const Buffer source = noise(1);
  for (const Case& c : kCases) {
    const PictureScaler scaler(kW, kH, c.picture, c.filter);
    Buffer whole(c.windowW, c.windowH, kUntouched);
    scaler.scale(source.in(), whole.out(), Rect{0, 0, c.windowW, c.windowH});
    const Rect p = c.picture;
    const Rect parts[] = {
        {p.x, p.y, 1, 1},
        {p.x + p.w - 7, p.y + p.h - 5, 40, 40},  // over the picture's corner, off the window
        {p.x + 33, p.y + 17, 101, 77},
        {p.x - 10, p.y + 100, 50, 3},  // from the bar into the picture
        {p.x + p.w / 2, 0, 1, c.windowH},
    };
    for (const Rect& part : parts) {
      Buffer alone(c.windowW, c.windowH, kUntouched);
      scaler.scale(source.in(), alone.out(), part);
      int wrong = 0;
      for (int y = 0; y < c.windowH; ++y) {
        for (int x = 0; x < c.windowW; ++x) {
          const bool inside = x >= part.x && x < part.x + part.w && y >= part.y &&
                              y < part.y + part.h && x >= p.x && x < p.x + p.w && y >= p.y &&
                              y < p.y + p.h;
          if (alone.at(x, y) != (inside ? whole.at(x, y) : kUntouched)) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0) << c.name << " part at " << part.x << "," << part.y;
    }
    // Nothing is written outside the picture.
    if (p.x > 0) {
      EXPECT_EQ(whole.at(p.x - 1, p.y), kUntouched) << c.name;
    }
    if (p.x + p.w < c.windowW) {
      EXPECT_EQ(whole.at(p.x + p.w, p.y), kUntouched) << c.name;
    }
    if (p.y > 0) {
      EXPECT_EQ(whole.at(p.x, p.y - 1), kUntouched) << c.name;
    }
  }
}

TEST(PictureScaler, AChangeShowsOnlyInsideItsAffectedArea) {
  const Buffer before = noise(2);
  const Rect changes[] = {{0, 0, 1, 1},      {799, 599, 1, 1}, {400, 300, 32, 32},
                          {13, 250, 1, 120}, {0, 50, 800, 1},  {-5, -5, 10, 10}};
  for (const Case& c : kCases) {
    const PictureScaler scaler(kW, kH, c.picture, c.filter);
    Buffer was(c.windowW, c.windowH);
    scaler.scale(before.in(), was.out(), c.picture);
    for (const Rect& change : changes) {
      Buffer after = before;
      for (int y = std::max(change.y, 0); y < change.y + change.h; ++y)
        for (int x = std::max(change.x, 0); x < change.x + change.w; ++x)
          after.at(x, y) ^= 0xFFFFFFu;
      Buffer now(c.windowW, c.windowH);
      scaler.scale(after.in(), now.out(), c.picture);
      const Rect a = scaler.affected(change);
      int outside = 0, inside = 0;
      for (int y = 0; y < c.windowH; ++y) {
        for (int x = 0; x < c.windowW; ++x) {
          if (now.at(x, y) == was.at(x, y)) continue;
          (x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h ? inside : outside)++;
        }
      }
      EXPECT_EQ(outside, 0) << c.name << " change at " << change.x << "," << change.y;
      // The area is the change's footprint, not the whole picture.
      const bool shown = c.windowW > change.x && c.windowH > change.y;
      if (shown) {
        EXPECT_GT(inside, 0) << c.name << " change at " << change.x << "," << change.y;
      }
      EXPECT_LE(static_cast<long long>(a.w) * a.h,
                static_cast<long long>(c.picture.w) * c.picture.h / 4 + 4 * c.picture.w)
          << c.name;
    }
  }
}

TEST(PictureScaler, FiltersGiveTheExpectedPixels) {
  Buffer source(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) source.at(x, y) = 0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF);
  // Whole factors repeat each pixel; one to one copies.
  const PictureScaler twice(kW, kH, Rect{0, 0, 1600, 1200}, PictureScaler::Filter::nearest);
  Buffer big(1600, 1200);
  twice.scale(source.in(), big.out(), twice.picture());
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 1}, {2, 3}, {1599, 1199}, {777, 555}})
    EXPECT_EQ(big.at(x, y), source.at(x / 2, y / 2)) << x << "," << y;
  const PictureScaler same(kW, kH, Rect{0, 0, kW, kH}, PictureScaler::Filter::linear);
  Buffer copy(kW, kH);
  same.scale(source.in(), copy.out(), same.picture());
  EXPECT_EQ(copy.pixels, source.pixels);
  // Bilinear at 1.8: the pixel whose centre falls between source columns 10 and 11 (and rows
  // 20 and 21) mixes them; the edges keep the edge pixels; a flat colour stays flat.
  const PictureScaler fit(kW, kH, Rect{0, 0, 1440, 1080}, PictureScaler::Filter::linear);
  Buffer out(1440, 1080);
  fit.scale(source.in(), out.out(), fit.picture());
  const std::uint32_t mixed = out.at(19, 37);  // centre 19.5 / 1.8 - 0.5 = 10.33; 37 -> 20.33
  EXPECT_EQ(mixed >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>(mixed >> 16 & 0xFF), 10, 1);
  EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 20, 1);
  EXPECT_EQ(out.at(0, 0), source.at(0, 0));
  EXPECT_EQ(out.at(1439, 1079), source.at(799, 599));
  Buffer flat(kW, kH, 0xFF804020u);
  fit.scale(flat.in(), out.out(), fit.picture());
  for (std::uint32_t p : out.pixels) ASSERT_EQ(p, 0xFF804020u);
}

// The linear filter against bilinear filtering worked out in floating point, at the factors the
// game scales by and smaller ones: every pixel within 2 of it in every channel.
TEST(PictureScaler, LinearMatchesFloatingPointBilinearAtEverySize) {
  const int sw = 80;
  const int sh = 60;
  std::mt19937 random(7);
  std::vector<std::uint32_t> source(sw * sh);
  for (std::uint32_t& p : source) p = random();
  auto channel = [](std::uint32_t p, int c) { return static_cast<double>((p >> (8 * c)) & 0xFF); };
  for (const auto& [w, h] :
       {std::pair{80, 60}, {144, 108}, {160, 120}, {100, 75}, {256, 192}, {64, 48}}) {
    const PictureScaler scaler(sw, sh, Rect{0, 0, w, h}, PictureScaler::Filter::linear);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
    scaler.scale({source.data(), sw, sh, sw}, {out.data(), w, h, w}, scaler.picture());
    int worst = 0;
    for (int y = 0; y < h; ++y) {
      const double sy = std::clamp((y + 0.5) * sh / h - 0.5, 0.0, sh - 1.0);
      const int y0 = static_cast<int>(sy);
      const int y1 = std::min(y0 + 1, sh - 1);
      for (int x = 0; x < w; ++x) {
        const double sx = std::clamp((x + 0.5) * sw / w - 0.5, 0.0, sw - 1.0);
        const int x0 = static_cast<int>(sx);
        const int x1 = std::min(x0 + 1, sw - 1);
        for (int c = 0; c < 4; ++c) {
          const double top = channel(source[y0 * sw + x0], c) * (1 - (sx - x0)) +
                             channel(source[y0 * sw + x1], c) * (sx - x0);
          const double bottom = channel(source[y1 * sw + x0], c) * (1 - (sx - x0)) +
                                channel(source[y1 * sw + x1], c) * (sx - x0);
          const double want = top * (1 - (sy - y0)) + bottom * (sy - y0);
          worst = std::max(
              worst, static_cast<int>(std::lround(std::fabs(channel(out[y * w + x], c) - want))));
        }
      }
    }
    EXPECT_LE(worst, 2) << w << " x " << h;
  }
}

TEST(FrameChanges, ReportsChangedTilesJoinedIntoRuns) {
  view::FrameChanges changes;
  Buffer picture(kW, kH, 7);
  auto list = changes.update(picture.in());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], (Rect{0, 0, kW, kH}));  // the first picture is new everywhere
  EXPECT_TRUE(changes.update(picture.in()).empty());
  // One pixel: its tile. Tiles side by side: one run; the same span below: the run grows.
  picture.at(40, 40) = 1;
  EXPECT_EQ(changes.update(picture.in()), (std::vector<Rect>{{32, 32, 32, 32}}));
  picture.at(100, 10) = 1;
  picture.at(130, 10) = 1;
  picture.at(100, 40) = 1;
  picture.at(130, 63) = 1;
  picture.at(700, 599) = 1;  // the last tile row is 24 rows high
  EXPECT_EQ(changes.update(picture.in()), (std::vector<Rect>{{96, 0, 64, 64}, {672, 576, 32, 24}}));
  // Different spans stay apart.
  picture.at(5, 5) = 2;
  picture.at(5, 40) = 2;
  picture.at(40, 40) = 2;
  EXPECT_EQ(changes.update(picture.in()), (std::vector<Rect>{{0, 0, 32, 32}, {0, 32, 64, 32}}));
  changes.forget();
  EXPECT_EQ(changes.update(picture.in()).size(), 1u);
}

}  // namespace
