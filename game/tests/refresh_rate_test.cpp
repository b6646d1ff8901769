// Presents wait for the vertical blank again when the window reaches a monitor fast enough for
// the tick rate, after one too slow for it turned the waiting off.
#include <gtest/gtest.h>

#include "sdl/renderer_choice.h"
#include "session/frame_pacer.h"

namespace {

bool waitsForRefresh(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

TEST(RefreshRate, VsyncFollowsTheMonitorsRate) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  ASSERT_TRUE(waitsForRefresh(renderer));
  // 60 ticks a second: monitors of 50, 60, 144 and 30 Hz, one after the other.
  const struct {
    int hz;
    bool waits;
  } monitors[] = {{50, false}, {60, true}, {144, true}, {30, false}, {75, true}};
  for (const auto& m : monitors) {
    followRefreshRate(renderer, true, FramePacer(m.hz, 60).presentsMayWaitForRefresh());
    EXPECT_EQ(waitsForRefresh(renderer), m.waits) << m.hz << " Hz";
  }
  // A renderer made without vsync is left so.
  SDL_RenderSetVSync(renderer, 0);
  followRefreshRate(renderer, false, true);
  EXPECT_FALSE(waitsForRefresh(renderer));
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
