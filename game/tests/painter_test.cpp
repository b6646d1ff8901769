// The SDL painter drawing the window into a software renderer: each picture Image1 shows reaches
// the screen, however many pictures were loaded between two paints.
#include "sdl/painter.h"

#include <gtest/gtest.h>

#include "tests/support/fixtures.h"
#include "tests/support/headless_game.h"

namespace {

class SoftwareScreen {
 public:
  SoftwareScreen() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~SoftwareScreen() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() { return renderer_; }
  std::uint32_t pixel(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

TEST(Painter, ShowsEveryNewPictureOfImage1) {
  SoftwareScreen screen;
  ASSERT_NE(screen.renderer(), nullptr) << SDL_GetError();
  NullHost host;
  ui::TApplication app(host);
  TForm1 form(app);
  const dx::Pixel colours[] = {dx::rgb(200, 0, 0), dx::rgb(0, 200, 0), dx::rgb(0, 0, 200),
                               dx::rgb(200, 200, 0), dx::rgb(0, 200, 200)};
  for (int i = 0; i < 5; ++i) {
    host.jpegs["p" + std::to_string(i)] = solidPicture("p", 40, 30, colours[i]);
  }
  FontCache fonts;
  Painter painter(screen.renderer(), fonts);
  // Pictures are freed as the next one is loaded, so a new one may take a freed one's address.
  form.Image1.LoadFromFile("p0");
  painter.paint(&form, nullptr);
  EXPECT_EQ(screen.pixel(10, 10), colours[0] & 0xFFFFFFu);
  for (int i = 1; i + 1 < 5; i += 2) {
    form.Image1.LoadFromFile("p" + std::to_string(i));
    form.Image1.LoadFromFile("p" + std::to_string(i + 1));
    painter.paint(&form, nullptr);
    EXPECT_EQ(screen.pixel(10, 10), colours[i + 1] & 0xFFFFFFu) << "picture " << i + 1;
  }
}
