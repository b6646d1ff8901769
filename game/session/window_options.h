#pragma once
// What a front end with a window takes from the command line and settings, and the clock its
// times count from (the moment the program began).
#include <chrono>
#include <cstdint>
#include <string>

#include "launch_options.h"

struct WindowOptions {
  bool windowed = false;   // an 800 x 600 window instead of a borderless one over the screen
  std::string traceFile;   // CINEGARD_TRACE
  bool fixedSeed = false;  // CINEGARD_SEED
  std::uint32_t seed = 0;
  int tickRate = 0;  // frame ticks a second; 0: one per displayed frame
  view::ScaleMode scale = view::ScaleMode::none;
  // When the program began; the trace's times count from here.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

  void take(const LaunchOptions& launch) {
    windowed = launch.windowed;
    traceFile = launch.traceFile;
    fixedSeed = launch.fixedSeed;
    seed = launch.seed;
    tickRate = launch.tickRate;
    scale = launch.scale;
  }
  // Microseconds since the program began, on a monotonic clock.
  std::int64_t sinceStartUs() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 started)
        .count();
  }
};
