// cinegard on Windows: opens the game's window and runs it, or plays a recording back or the
// demo without one (the course of the program: session/game_main.h).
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
#include "session/game_main.h"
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

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  Win32Options options;  // notes the start time first
  auto playInWindow = [&](const LaunchOptions& launch, const SessionSetup& setup) {
    options.take(launch);
    // Millisecond sleeps for the frame pacing.
    timeBeginPeriod(1);
    int status = 1;
    {
      Win32Host host(instance, options);
      if (host.open()) {
        GameSession session(host, setup);
        status = host.run(session);
      }
    }
    timeEndPeriod(1);
    return status;
  };
  // The trace on standard output: the same bytes as on Linux, no carriage returns added.
  if (_fileno(stdout) >= 0) _setmode(_fileno(stdout), _O_BINARY);
  return gameMain(commandLineArguments(), environment, programFolder(), stdout, playInWindow);
}
