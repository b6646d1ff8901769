// cinegard on Windows: opens the game's window and runs it.
//   cinegard [--window] [--record FILE]
//   cinegard --replay FILE
// CINEGARD_TRACE=<file> appends a line for every change of the game's state;
// CINEGARD_SEED=<n> seeds the random generator with n instead of the clock;
// CINEGARD_RECORD=<file> records the session as --record does.
// windows.h goes first: the other Windows headers build on it.
#include <fcntl.h>
#include <io.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "program_folder.h"
#include "session/recorder.h"
#include "session/recording_host.h"
#include "session/replay.h"
#include "utf.h"
#include "win32_host.h"

namespace {

const char kUsage[] =
    "usage: cinegard [--window] [--record FILE]\n"
    "       cinegard --replay FILE\n";

struct Arguments {
  bool windowed = false;
  std::string recordFile;
  std::string replayFile;
};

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

std::string environment(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value ? win::narrow(value) : std::string();
}

// False (after a message) on a bad command line.
bool parseArguments(const std::vector<std::string>& argv, Arguments& args) {
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (a == "--window") {
      args.windowed = true;
    } else if ((a == "--record" || a == "--replay") && i + 1 < argv.size() &&
               !argv[i + 1].empty()) {
      (a == "--record" ? args.recordFile : args.replayFile) = argv[++i];
    } else {
      std::fputs(kUsage, stderr);
      return false;
    }
  }
  if (!args.replayFile.empty() && (args.windowed || !args.recordFile.empty())) {
    std::fputs("cinegard: --replay takes no other option\n", stderr);
    return false;
  }
  return true;
}

int replay(const std::string& file, const std::string& traceFile) {
  std::FILE* out = stdout;
  if (!traceFile.empty()) {
    out = std::fopen(traceFile.c_str(), "ab");
    if (!out) {
      std::fprintf(stderr, "cinegard: cannot write the trace to %s: %s\n", traceFile.c_str(),
                   std::strerror(errno));
      return 2;
    }
  } else {
    // The same bytes as on Linux: no carriage returns added.
    _setmode(_fileno(stdout), _O_BINARY);
  }
  ReplayResult r = replayRecording(file, programFolder(), out);
  if (out != stdout) std::fclose(out);
  if (!r.ok) {
    std::fprintf(stderr, "cinegard: %s\n", r.error.c_str());
    return 2;
  }
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  Win32Options options;  // notes the start time first
  Arguments args;
  if (!parseArguments(commandLineArguments(), args)) return 2;
  options.windowed = args.windowed;
  options.traceFile = environment(L"CINEGARD_TRACE");
  if (!args.replayFile.empty()) return replay(args.replayFile, options.traceFile);
  if (args.recordFile.empty()) args.recordFile = environment(L"CINEGARD_RECORD");
  const std::string seed = environment(L"CINEGARD_SEED");
  if (!seed.empty()) {
    char* end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(seed.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFull || seed[0] == '-' || seed[0] == '+' ||
        seed[0] == ' ') {
      std::fprintf(stderr, "cinegard: CINEGARD_SEED must be a number from 0 to 4294967295\n");
      return 2;
    }
    options.fixedSeed = true;
    options.seed = static_cast<std::uint32_t>(value);
  }
  std::unique_ptr<Recorder> recorder;
  if (!args.recordFile.empty()) {
    recorder = std::make_unique<Recorder>(args.recordFile);
    if (!recorder->ok()) {
      std::fprintf(stderr, "cinegard: cannot write the recording %s: %s\n", args.recordFile.c_str(),
                   std::strerror(errno));
      return 2;
    }
  }

  // Millisecond sleeps for the frame pacing.
  timeBeginPeriod(1);
  int status = 1;
  {
    Win32Host host(instance, options);
    if (host.open()) {
      std::unique_ptr<RecordingHost> recording;
      if (recorder) recording = std::make_unique<RecordingHost>(host, *recorder);
      Host& gameHost = recording ? static_cast<Host&>(*recording) : host;
      ui::TApplication app(gameHost);
      TForm1 form(app);
      GameDriver driver(app, form, recorder.get());
      status = host.run(driver);
    }
  }
  if (recorder) recorder->finish();
  timeEndPeriod(1);
  return status;
}
