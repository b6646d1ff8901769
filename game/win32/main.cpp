// cinegard on Windows: opens the game's window and runs it, or plays a recording back or the
// demo without one (the command line and settings: session/launch_options.h).
// clang-format off
// windows.h goes first: the other Windows headers build on it.
#include <windows.h>
// clang-format on
#include <fcntl.h>
#include <io.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "program_folder.h"
#include "session/launch_options.h"
#include "session/play_in_window.h"
#include "session/recorder.h"
#include "utf.h"
#include "win32_host.h"

namespace {

// The program's arguments as UTF-8, split by Windows' own rules.
std::vector<std::string> commandLineArguments() {
  std::vector<std::string> out;
  int count = 0;
  if (LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) out.push_back(win::narrow(argv[i]));
    LocalFree(argv);
  }
  return out;
}

std::string environment(const char* name) {
  const wchar_t* value = _wgetenv(win::widen(name).c_str());
  return value ? win::narrow(value) : std::string();
}

// The trace on standard output: the same bytes as on Linux, no carriage returns added.
std::FILE* binaryStdout() {
  _setmode(_fileno(stdout), _O_BINARY);
  return stdout;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  Win32Options options;  // notes the start time first
  LaunchOptions launch;
  std::string error;
  if (!parseLaunchOptions(commandLineArguments(), environment, launch, error)) {
    std::fputs(error.c_str(), stderr);
    return 2;
  }
  if (launch.help || launch.version) return printLaunchInfo(launch, binaryStdout());
  if (!launch.replayFile.empty()) return runReplay(launch, programFolder(), binaryStdout());
  if (launch.autoplay && launch.headless) {
    return runHeadlessDemo(launch, programFolder(), binaryStdout());
  }
  options.windowed = launch.windowed;
  options.traceFile = launch.traceFile;
  options.fixedSeed = launch.fixedSeed;
  options.seed = launch.seed;
  std::unique_ptr<Recorder> recorder;
  if (!openRecorder(launch.recordFile, recorder)) return 2;

  // Millisecond sleeps for the frame pacing.
  timeBeginPeriod(1);
  int status = 1;
  {
    Win32Host host(instance, options);
    if (host.open()) {
      status = playInWindow(host, recorder.get(), launch);
    }
  }
  if (recorder) recorder->finish();
  timeEndPeriod(1);
  return status;
}
