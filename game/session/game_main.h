#pragma once
// The program's course, the same on every platform: the command line and settings, then a
// recording played back, the demo without a window, or the game in the front end's window.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "launch_options.h"
#include "session_setup.h"

// Opens the front end's window, plays a GameSession made with setup in it and returns the
// program's exit status.
using PlayInWindow = std::function<int(const LaunchOptions& launch, const SessionSetup& setup)>;

// args without the program's name; env reads a setting ("" when unset); stdOut takes the trace
// of the runs without a window. Returns the program's exit status.
int gameMain(const std::vector<std::string>& args,
             const std::function<std::string(const char*)>& env, const std::string& programFolder,
             std::FILE* stdOut, const PlayInWindow& playInWindow);
