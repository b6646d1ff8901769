// The software front end's way of showing the window: the layout scaled into the window surface
// looks as SDL's own linear scaling did, a present after a change writes only around it and
// leaves the window as a whole redraw would, and the screen pictures hold the layout whatever
// the scale.
#include "sdl/surface_view.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "sdl/painter.h"
#include "sdl/screen_shots.h"
#include "session/picture_scaler.h"
#include "tests/support/headless_game.h"

namespace {

// SDL's video on its dummy driver: windows with surfaces and no display.
class DummyVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

std::uint32_t at(const SDL_Surface* s, int x, int y) {
  return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu;
}

int channelGap(std::uint32_t a, std::uint32_t b) {
  int gap = 0;
  for (int shift = 0; shift < 24; shift += 8)
    gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                 static_cast<int>((b >> shift) & 0xFF)));
  return gap;
}

// Something like the game's screens: flat areas, hard edges, one-pixel lines and a checker.
void drawScene(SDL_Renderer* r) {
  SDL_SetRenderDrawColor(r, 20, 40, 60, 255);
  SDL_RenderClear(r);
  const SDL_Rect boxes[] = {{0, 0, 800, 550}, {100, 80, 200, 120}, {450, 300, 37, 41}};
  const Uint8 colours[][3] = {{90, 120, 70}, {250, 250, 250}, {200, 20, 20}};
  for (int i = 0; i < 3; ++i) {
    SDL_SetRenderDrawColor(r, colours[i][0], colours[i][1], colours[i][2], 255);
    SDL_RenderFillRect(r, &boxes[i]);
  }
  SDL_SetRenderDrawColor(r, 255, 255, 0, 255);
  for (int x = 600; x < 700; x += 2) SDL_RenderDrawLine(r, x, 100, x, 200);
  for (int y = 560; y < 600; y += 3) SDL_RenderDrawLine(r, 0, y, 799, y);
  SDL_RenderFlush(r);
}

TEST_F(DummyVideo, ScaledWindowLooksAsSdlScaledItAndRedrawsOnlyWhatChanged) {
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  auto shown = SurfaceView::create(window);
  ASSERT_NE(shown, nullptr) << SDL_GetError();
  const view::ViewScale fit(view::ScaleMode::fit, 1920, 1080);
  shown->setView(fit, true);
  drawScene(shown->renderer());
  ASSERT_TRUE(shown->present());
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  SDL_Surface* layout = shown->layout();

  // What the game showed before: SDL's software renderer stretching the layout linearly.
  SDL_Surface* before = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, screen->format->format);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(before);
  SDL_Texture* t =
      SDL_CreateTexture(sdl, layout->format->format, SDL_TEXTUREACCESS_STATIC, 800, 600);
  SDL_UpdateTexture(t, nullptr, layout->pixels, layout->pitch);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  const SDL_Rect picture{240, 0, 1440, 1080};
  SDL_RenderCopy(sdl, t, nullptr, &picture);
  SDL_RenderFlush(sdl);
  int worst = 0;
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1920; ++x)
      worst = std::max(worst, channelGap(at(screen, x, y), at(before, x, y)));
  // Both are bilinear with the same pixel centres; they keep weights to different precision
  // and round differently (SDL: 7 bits), which moves pixels on hard edges by a few levels.
  EXPECT_LE(worst, 6);
  EXPECT_EQ(at(screen, 239, 500), 0u);  // the bars are black
  EXPECT_EQ(at(screen, 1680, 500), 0u);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(before);

  // A small change: only its surroundings are written, and the window is what a whole redraw
  // of the new layout gives.
  SDL_SetRenderDrawColor(shown->renderer(), 0, 0, 255, 255);
  const SDL_Rect mark{300, 300, 10, 10};
  SDL_RenderFillRect(shown->renderer(), &mark);
  ASSERT_TRUE(shown->present());
  EXPECT_LT(shown->lastPixels(), 100 * 100);
  screen = SDL_GetWindowSurface(window);
  std::vector<std::uint32_t> whole(1920u * 1080u);
  const view::PictureScaler scaler(800, 600, fit.picture(), view::PictureScaler::Filter::linear);
  scaler.scale({static_cast<const std::uint32_t*>(layout->pixels), 800, 600, layout->pitch / 4},
               {whole.data(), 1920, 1080, 1920}, fit.picture());
  int differ = 0;
  for (int y = 0; y < 1080; ++y)
    for (int x = 240; x < 1680; ++x)
      differ += at(screen, x, y) != (whole[y * 1920 + x] & 0xFFFFFFu);
  EXPECT_EQ(differ, 0);
  // Nothing changed: nothing written.
  ASSERT_TRUE(shown->present());
  EXPECT_EQ(shown->lastPixels(), 0);
  shown.reset();
  SDL_DestroyWindow(window);
}

// A window of the layout's size shown at one to one.
struct OneToOne {
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
  std::unique_ptr<SurfaceView> shown = SurfaceView::create(window);
  FontCache fonts;
  std::unique_ptr<Painter> painter;
  OneToOne() {
    if (!shown) return;
    painter = std::make_unique<Painter>(shown->renderer(), fonts);
    if (!painter->createPlayfield()) painter.reset();
  }
  ~OneToOne() {
    painter.reset();
    shown.reset();
    SDL_DestroyWindow(window);
  }
  SDL_Surface* screen() const { return SDL_GetWindowSurface(window); }
};

// A frame painted and shown only where the playfield changed, labels over it included, leaves
// the window as painting and showing the whole window does; after the window was uncovered the
// whole window is sent.
TEST_F(DummyVideo, FrameShownByAreasEqualsTheWholePaint) {
  // The labels' letters are drawn too; the fonts close before the library ends.
  struct Ttf {
    int status = TTF_Init();
    ~Ttf() { TTF_Quit(); }
  } ttf;
  ASSERT_EQ(ttf.status, 0) << TTF_GetError();
  NullHost host;
  ui::TApplication app(host);
  TForm1 form(app);
  form.Image1.Hide();
  form.DXDraw1.SetBounds(0, 0, 800, 550);
  form.DXDraw1.Show();
  form.Label2.Show();  // below the playfield
  form.pauza.Show();   // over it
  dx::Surface field;
  for (int y = 0; y < field.height(); ++y)
    for (int x = 0; x < field.width(); ++x) field.setPixel(x, y, dx::rgb(x, y, x ^ y));
  OneToOne areas, whole;
  ASSERT_TRUE(areas.painter && whole.painter) << SDL_GetError();
  areas.painter->uploadPlayfield(field);
  areas.painter->paint(&form, nullptr);
  ASSERT_TRUE(areas.shown->present());

  // Two areas of the playfield change: one under the pause label, one at the corner.
  const std::vector<dx::Rect> changed{{300, 250, 120, 40}, {760, 520, 40, 30}};
  for (const dx::Rect& r : changed)
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) field.setPixel(x, y, dx::rgb(255, x, 0));
  std::vector<SDL_Rect> paintAreas;
  for (const dx::Rect& r : changed) paintAreas.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
  areas.painter->uploadPlayfield(field, changed);
  areas.painter->paintAreas(&form, paintAreas);
  ASSERT_TRUE(areas.shown->present(changed));
  EXPECT_EQ(areas.shown->lastPixels(), 120 * 40 + 40 * 30);

  whole.painter->uploadPlayfield(field);
  whole.painter->paint(&form, nullptr);
  ASSERT_TRUE(whole.shown->present());
  int differ = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) differ += at(areas.screen(), x, y) != at(whole.screen(), x, y);
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(at(areas.screen(), 770, 530), 0xFF0200u) << "the field's change is shown";

  areas.shown->redrawAll();
  ASSERT_TRUE(areas.shown->present(changed));
  EXPECT_EQ(areas.shown->lastPixels(), 800 * 600) << "uncovered: the whole window";
}

TEST_F(DummyVideo, ScreenPicturesHoldTheLayoutWhateverTheScale) {
  char folder[] = "/tmp/cinegard-shots-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  NullHost host;
  ui::TApplication app(host);
  TForm1 form(app);
  // A scaled window drawn from a target texture, as the front end does on a GPU: the back
  // buffer's top-left corner is a bar.
  SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(back);
  SDL_Texture* layout =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, 800, 600);
  ASSERT_NE(layout, nullptr) << SDL_GetError();
  SDL_SetRenderTarget(r, layout);
  SDL_SetRenderDrawColor(r, 10, 200, 30, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawColor(r, 200, 10, 30, 255);
  const SDL_Rect corner{790, 590, 10, 10};
  SDL_RenderFillRect(r, &corner);
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect picture{240, 0, 1440, 1080};
  SDL_RenderCopy(r, layout, nullptr, &picture);
  ScreenShots shots(folder);
  shots.onTrace("state intro");
  shots.beforePresent(r, layout, form);
  // The back buffer is left as it was, still the target.
  EXPECT_EQ(SDL_GetRenderTarget(r), nullptr);
  const std::string file = std::string(folder) + "/game-splash.bmp";
  SDL_Surface* saved = SDL_LoadBMP(file.c_str());
  ASSERT_NE(saved, nullptr) << SDL_GetError();
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_RGB888, 0);
  EXPECT_EQ(rgb->w, 800);
  EXPECT_EQ(rgb->h, 600);
  EXPECT_EQ(at(rgb, 0, 0), 0x0AC81Eu);
  EXPECT_EQ(at(rgb, 799, 599), 0xC80A1Eu);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(saved);
  std::remove(file.c_str());
  rmdir(folder);
  SDL_DestroyTexture(layout);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(back);
}

}  // namespace
