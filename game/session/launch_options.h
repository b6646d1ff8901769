#pragma once
// The game's command line and settings, the same on every platform, and the two courses that
// need no window: playing a recording back, and the demo on a fake clock.
//   cinegard [--window] [--scale MODE] [--tick-rate HZ] [--record FILE] [--autoplay]
//   cinegard --replay FILE
//   cinegard --autoplay --headless [--ticks N] [--chaos] [--record FILE]
//   cinegard --help | --version
// CINEGARD_TRACE, CINEGARD_SEED, CINEGARD_RECORD, CINEGARD_AUTOPLAY=1, CINEGARD_SCALE,
// CINEGARD_TICK_RATE, CINEGARD_SHOTS and CINEGARD_FRAMELOG as documented. Every file or folder
// the user names is made absolute here, against the folder the game was started in, since the
// game then changes to its own folder.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "view_scale.h"

class Recorder;

struct LaunchOptions {
  bool help = false;     // --help: print the usage to standard output, exit 0
  bool version = false;  // --version: print the version, exit 0
  bool windowed = false;
  view::ScaleMode scale = view::ScaleMode::none;  // --scale, CINEGARD_SCALE
  int tickRate = 0;  // --tick-rate, CINEGARD_TICK_RATE: frame ticks a second; 0: one per frame
  std::string recordFile;
  std::string replayFile;
  std::string traceFile;
  std::string shotsDir;  // CINEGARD_SHOTS
  std::string frameLog;  // CINEGARD_FRAMELOG
  bool autoplay = false;
  bool headless = false;
  bool chaos = false;
  long ticks = 0;  // 0: the demo plays until it ends the program
  bool fixedSeed = false;
  std::uint32_t seed = 0;
  // The demo's own seed: the fixed one, or the clock's.
  std::uint32_t demoSeed() const;
};

extern const char kLaunchUsage[];
constexpr int kMinTickRate = 30;
constexpr int kMaxTickRate = 240;

// args without the program's name; env reads a setting ("" when unset). False, with the message
// to print in error, on a bad command line or setting.
bool parseLaunchOptions(const std::vector<std::string>& args,
                        const std::function<std::string(const char*)>& env, LaunchOptions& options,
                        std::string& error);

// For --help and --version: prints the usage or the version to out and returns 0.
int printLaunchInfo(const LaunchOptions& options, std::FILE* out);

// Opens the recording when one is asked for; false (after a message) if it cannot be written.
bool openRecorder(const std::string& file, std::unique_ptr<Recorder>& recorder);

// --replay and --autoplay --headless: the trace goes to CINEGARD_TRACE or to stdOut. Return the
// program's exit status.
int runReplay(const LaunchOptions& options, const std::string& programFolder, std::FILE* stdOut);
int runHeadlessDemo(const LaunchOptions& options, const std::string& programFolder,
                    std::FILE* stdOut);
