/*
 * Starts SDL's video, refusing a driver SDL fell back to that shows nothing unless SDL_VIDEODRIVER
 * asked for one.
 */
#include "video_start.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool set(const char* name) {
  const char* value = std::getenv(name);
  // An empty value counts as unset.
  return value && *value;
}

void noDisplay() {
  std::fputs("cinegard: found no display (DISPLAY is not set or names no X server that answers)\n",
             stderr);
}

}  // namespace

bool startVideo() {
  const bool asked = set("SDL_VIDEODRIVER");
  // With a Wayland display set, SDL's own choice of driver is left alone.
  if (!asked && !set("WAYLAND_DISPLAY")) {
    if (!set("DISPLAY")) {
      noDisplay();
      return false;
    }
    // X only: after a failed X connection SDL would go on to drivers that show nothing.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (asked) {
      std::fprintf(stderr, "cinegard: %s\n", SDL_GetError());
    } else {
      noDisplay();
    }
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // Only a driver SDL picked itself is rejected; SDL_Quit undoes the init before failing.
  if (!asked && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_Quit();
    noDisplay();
    return false;
  }
  return true;
}
