#pragma once
// The demo without a window: the autoplayer drives the game on a fake clock as fast as it can,
// and the game's trace goes to a file. The soak test and a quick check of the rules.
#include <cstdint>
#include <cstdio>
#include <string>

#include "autoplayer.h"

struct HeadlessAutoplayResult {
  bool finished = false;  // the program ended (the demo left through "Koniec")
  long ticks = 0;         // frame ticks run
  int wins = 0;           // campaigns won
  // The program's exit status, also the trace's last line: 0 when a looping run played all its
  // ticks, or when a single campaign was won and the demo left; 1 otherwise.
  int status = 1;
};

class Recorder;

// programFolder holds images/. gameSeed seeds the game's generator at every level start.
// Runs until the demo ends the program, or for maxTicks frame ticks, or until ten minutes pass on
// the fake clock without a frame tick (a game stuck outside a level). With a recorder, the
// run is recorded as the windowed program records a session.
HeadlessAutoplayResult runHeadlessAutoplay(const std::string& programFolder,
                                           const AutoplayOptions& options, std::uint32_t gameSeed,
                                           long maxTicks, std::FILE* traceOut,
                                           Recorder* recorder = nullptr);
