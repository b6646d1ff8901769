#pragma once
// What a game session is made with besides the front end's host: the recording, if one is
// asked for, and the demo's options when the demo plays.
#include <optional>

#include "../autoplay/autoplayer.h"

class Recorder;

struct SessionSetup {
  Recorder* recorder = nullptr;
  std::optional<AutoplayOptions> demo;
};
