// cinegard on Linux: opens the game's window and runs it, or plays a recording back or the demo
// without one (the course of the program: session/game_main.h). Settings of this front end:
// CINEGARD_RENDERER, and CINEGARD_FRAMELOG and CINEGARD_SHOTS (read with the command line).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program_folder.h"
#include "renderer_choice.h"
#include "sdl_host.h"
#include "session/game_main.h"
#include "video_start.h"

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
  SdlOptions options;  // notes the start time first
  auto playInWindow = [&](const LaunchOptions& launch, const SessionSetup& setup) {
    options.take(launch);
    if (std::string r = environment("CINEGARD_RENDERER"); !r.empty()) {
      if (!isRendererPreference(r)) {
        std::fputs("cinegard: CINEGARD_RENDERER takes auto, opengl or software\n", stderr);
        return 2;
      }
      options.renderer = r;
    }
    options.frameLog = launch.frameLog;
    options.shotsDir = launch.shotsDir;
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!startVideo()) return 1;  // no display: one line says so
    if (TTF_Init() != 0) {
      std::fprintf(stderr, "cinegard: %s\n", TTF_GetError());
      SDL_Quit();
      return 1;
    }
    int status = 1;
    {
      SdlHost host(options);
      if (host.open()) {
        GameSession session(host, setup);
        status = host.run(session);
      }
    }
    TTF_Quit();
    SDL_Quit();
    return status;
  };
  return gameMain(std::vector<std::string>(argv + 1, argv + argc), environment, programFolder(),
                  stdout, playInWindow);
}
