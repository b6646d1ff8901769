// cinegard on Linux: opens the game's window and runs it, or plays a recording back or the demo
// without one (the command line and settings: session/launch_options.h). Settings of this front
// end: CINEGARD_RENDERER, and CINEGARD_FRAMELOG and CINEGARD_SHOTS (read with the command line).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "program_folder.h"
#include "sdl_host.h"
#include "session/launch_options.h"
#include "session/play_in_window.h"
#include "session/recorder.h"

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
  SdlOptions options;  // notes the start time first
  LaunchOptions launch;
  std::string error;
  if (!parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc), environment, launch,
                          error)) {
    std::fputs(error.c_str(), stderr);
    return 2;
  }
  if (launch.help || launch.version) return printLaunchInfo(launch, stdout);
  if (!launch.replayFile.empty()) return runReplay(launch, programFolder(), stdout);
  if (launch.autoplay && launch.headless) return runHeadlessDemo(launch, programFolder(), stdout);
  options.windowed = launch.windowed;
  options.traceFile = launch.traceFile;
  options.fixedSeed = launch.fixedSeed;
  options.seed = launch.seed;
  if (std::string r = environment("CINEGARD_RENDERER"); !r.empty()) options.renderer = r;
  options.frameLog = launch.frameLog;
  options.shotsDir = launch.shotsDir;
  std::unique_ptr<Recorder> recorder;
  if (!openRecorder(launch.recordFile, recorder)) return 2;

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
      status = playInWindow(host, recorder.get(), launch);
    }
  }
  if (recorder) recorder->finish();
  TTF_Quit();
  SDL_Quit();
  return status;
}
