#pragma once
// Plays a recording back through a host without a window: the same events reach the game in the
// same order, and every value the game asks for comes from the recording. The game's trace is
// written to traceOut. Runs as fast as it can.
#include <cstdio>
#include <functional>
#include <istream>
#include <string>

#include "../dx/picture.h"

struct ReplayResult {
  bool ok = true;
  std::string error;  // "<file>:<line>: <what is wrong>" when not ok
  long events = 0;
  long idleTicks = 0;
};

// programFolder: the folder the game is started in (it holds images/); the replay makes it the
// current directory, as the program makes its own folder current.
ReplayResult replayRecording(const std::string& fileName, const std::string& programFolder,
                             std::FILE* traceOut);

// Decodes a screen picture of the game (dx::loadJpeg by default).
using JpegLoader = std::function<dx::Picture(const std::string& fileName)>;

// The same with the recording read from in (fileName only names it in errors) and the screen
// pictures from loadJpeg: tests and the fuzzer play recordings made in memory.
ReplayResult replayRecording(std::istream& in, const std::string& fileName,
                             const std::string& programFolder, std::FILE* traceOut,
                             const JpegLoader& loadJpeg);
