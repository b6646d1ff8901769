// cinegard on Windows: opens the game's window and runs it.
//   cinegard [--window] [--record FILE] [--autoplay]
//   cinegard --replay FILE
//   cinegard --autoplay --headless [--ticks N] [--chaos]
// CINEGARD_TRACE=<file> appends a line for every change of the game's state;
// CINEGARD_SEED=<n> seeds the random generator with n instead of the clock;
// CINEGARD_RECORD=<file> records the session as --record does;
// CINEGARD_AUTOPLAY=1 plays the demo as --autoplay does.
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

#include "autoplay/headless_autoplay.h"
#include "program_folder.h"
#include "session/recorder.h"
#include "session/recording_host.h"
#include "session/replay.h"
#include "utf.h"
#include "win32_host.h"

namespace {

const char kUsage[] =
    "usage: cinegard [--window] [--record FILE] [--autoplay]\n"
    "       cinegard --replay FILE\n"
    "       cinegard --autoplay --headless [--ticks N] [--chaos]\n";

struct Arguments {
  bool windowed = false;
  std::string recordFile;
  std::string replayFile;
  bool autoplay = false;
  bool headless = false;
  bool chaos = false;
  long ticks = 0;  // 0: until the demo ends the program
};

bool parseCount(const std::string& text, long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && value > 0 && !text.empty();
}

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
    } else if (a == "--autoplay") {
      args.autoplay = true;
    } else if (a == "--headless") {
      args.headless = true;
    } else if (a == "--chaos") {
      args.chaos = true;
    } else if (a == "--ticks" && i + 1 < argv.size() && parseCount(argv[i + 1], args.ticks)) {
      ++i;
    } else if ((a == "--record" || a == "--replay") && i + 1 < argv.size() &&
               !argv[i + 1].empty()) {
      (a == "--record" ? args.recordFile : args.replayFile) = argv[++i];
    } else {
      std::fputs(kUsage, stderr);
      return false;
    }
  }
  if (!args.replayFile.empty() && (args.windowed || !args.recordFile.empty() || args.autoplay ||
                                   args.headless || args.chaos || args.ticks)) {
    std::fputs("cinegard: --replay takes no other option\n", stderr);
    return false;
  }
  if ((args.headless || args.chaos || args.ticks) && !args.autoplay) {
    std::fputs("cinegard: --headless, --ticks and --chaos go with --autoplay\n", stderr);
    return false;
  }
  if ((args.chaos || args.ticks) && !args.headless) {
    std::fputs("cinegard: --ticks and --chaos are for --autoplay --headless\n", stderr);
    return false;
  }
  return true;
}

// The trace file (appended to), or stdout; null after a message.
std::FILE* openTrace(const std::string& traceFile) {
  if (traceFile.empty()) {
    // The same bytes as on Linux: no carriage returns added.
    _setmode(_fileno(stdout), _O_BINARY);
    return stdout;
  }
  std::FILE* out = std::fopen(traceFile.c_str(), "ab");
  if (!out) {
    std::fprintf(stderr, "cinegard: cannot write the trace to %s: %s\n", traceFile.c_str(),
                 std::strerror(errno));
  }
  return out;
}

int headlessDemo(const Arguments& args, const Win32Options& options) {
  std::FILE* out = openTrace(options.traceFile);
  if (!out) return 2;
  AutoplayOptions play;
  std::uint32_t seed =
      options.fixedSeed ? options.seed : static_cast<std::uint32_t>(std::time(nullptr));
  play.seed = seed;
  play.chaos = args.chaos;
  play.loop = args.ticks > 0;
  // Without a tick count the demo plays until it has won and left; a game that cannot be won
  // stops after a million ticks.
  long maxTicks = args.ticks > 0 ? args.ticks : 1000000;
  HeadlessAutoplayResult r = runHeadlessAutoplay(programFolder(), play, seed, maxTicks, out);
  if (out != stdout) std::fclose(out);
  std::fprintf(stderr, "cinegard: demo ran %ld frame ticks, won %d campaign(s)%s\n", r.ticks,
               r.wins, r.finished ? " and left" : "");
  if (args.ticks > 0) return r.ticks >= args.ticks ? 0 : 1;
  return r.finished && r.wins > 0 ? 0 : 1;
}

int replay(const std::string& file, const std::string& traceFile) {
  std::FILE* out = openTrace(traceFile);
  if (!out) return 2;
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
  if (environment(L"CINEGARD_AUTOPLAY") == "1") args.autoplay = true;
  if (args.autoplay && args.headless) return headlessDemo(args, options);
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
      std::unique_ptr<Autoplayer> player;
      if (args.autoplay) {
        AutoplayOptions play;
        play.seed =
            options.fixedSeed ? options.seed : static_cast<std::uint32_t>(std::time(nullptr));
        player = std::make_unique<Autoplayer>(play);
        host.setAutoplayer(player.get());
      }
      status = host.run(driver);
    }
  }
  if (recorder) recorder->finish();
  timeEndPeriod(1);
  return status;
}
