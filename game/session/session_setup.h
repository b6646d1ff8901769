#pragma once
// What a game session is made with besides the front end's host: the recording, if one is
// asked for, the demo's options when the demo plays, and the fixed tick rate if one is asked for.
#include <optional>

#include "../autoplay/autoplayer.h"

class Recorder;

struct SessionSetup {
  Recorder* recorder = nullptr;
  std::optional<AutoplayOptions> demo;
  int tickRate = 0;  // frame ticks a second; 0: one per displayed frame
};
