// cinegard on Linux: opens the game's window and runs it.
//   cinegard [--window]
// CINEGARD_TRACE=<file> appends a line for every change of the game's state;
// CINEGARD_SEED=<n> seeds the random generator with n instead of the clock.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sdl_host.h"

int main(int argc, char** argv) {
  SdlOptions options;  // notes the start time first
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      options.windowed = true;
    } else {
      std::fprintf(stderr, "usage: cinegard [--window]\n");
      return 2;
    }
  }
  if (const char* trace = std::getenv("CINEGARD_TRACE"); trace && *trace) {
    options.traceFile = trace;
  }
  if (const char* seed = std::getenv("CINEGARD_SEED"); seed && *seed) {
    char* end = nullptr;
    errno = 0;
    unsigned long value = std::strtoul(seed, &end, 10);
    if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFul) {
      std::fprintf(stderr, "cinegard: CINEGARD_SEED must be a number from 0 to 4294967295\n");
      return 2;
    }
    options.fixedSeed = true;
    options.seed = static_cast<std::uint32_t>(value);
  }

  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cinegard: %s\n", SDL_GetError());
    return 1;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "cinegard: %s\n", TTF_GetError());
    SDL_Quit();
    return 1;
  }
  int status = 1;
  {
    SdlHost host(options);
    if (host.open()) {
      ui::TApplication app(host);
      TForm1 form(app);
      status = host.run(app, form);
    }
  }
  TTF_Quit();
  SDL_Quit();
  return status;
}
