// cinegard on Linux: opens the game's window and runs it.
//   cinegard [--window] [--record FILE] [--autoplay]
//   cinegard --replay FILE
//   cinegard --autoplay --headless [--ticks N] [--chaos]
// CINEGARD_TRACE=<file> appends a line for every change of the game's state;
// CINEGARD_SEED=<n> seeds the random generator with n instead of the clock;
// CINEGARD_RECORD=<file> records the session as --record does;
// CINEGARD_AUTOPLAY=1 plays the demo as --autoplay does.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "autoplay/headless_autoplay.h"
#include "program_folder.h"
#include "sdl_host.h"
#include "session/recorder.h"
#include "session/recording_host.h"
#include "session/replay.h"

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

bool parseCount(const char* text, long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text, &end, 10);
  return errno == 0 && *end == '\0' && value > 0 && text[0] != '\0';
}

// False (after a message) on a bad command line.
bool parseArguments(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--window") == 0) {
      args.windowed = true;
    } else if (std::strcmp(a, "--autoplay") == 0) {
      args.autoplay = true;
    } else if (std::strcmp(a, "--headless") == 0) {
      args.headless = true;
    } else if (std::strcmp(a, "--chaos") == 0) {
      args.chaos = true;
    } else if (std::strcmp(a, "--ticks") == 0 && i + 1 < argc &&
               parseCount(argv[i + 1], args.ticks)) {
      ++i;
    } else if ((std::strcmp(a, "--record") == 0 || std::strcmp(a, "--replay") == 0) &&
               i + 1 < argc && argv[i + 1][0] != '\0') {
      (std::strcmp(a, "--record") == 0 ? args.recordFile : args.replayFile) = argv[++i];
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

// Opens the recording when one is asked for; false (after a message) if it cannot be written.
bool openRecorder(const std::string& file, std::unique_ptr<Recorder>& recorder) {
  if (file.empty()) return true;
  recorder = std::make_unique<Recorder>(file);
  if (recorder->ok()) return true;
  std::fprintf(stderr, "cinegard: cannot write the recording %s: %s\n", file.c_str(),
               std::strerror(errno));
  return false;
}

FILE* openTrace(const std::string& traceFile) {
  if (traceFile.empty()) return stdout;
  FILE* out = std::fopen(traceFile.c_str(), "a");
  if (!out) {
    std::fprintf(stderr, "cinegard: cannot write the trace to %s: %s\n", traceFile.c_str(),
                 std::strerror(errno));
  }
  return out;
}

int headlessDemo(const Arguments& args, const SdlOptions& options) {
  std::FILE* out = openTrace(options.traceFile);
  if (!out) return 2;
  AutoplayOptions play;
  std::uint32_t seed =
      options.fixedSeed ? options.seed : static_cast<std::uint32_t>(std::time(nullptr));
  play.seed = seed;
  play.chaos = args.chaos;
  play.loop = args.ticks > 0;
  // Without a tick count the demo plays until it has won and left; a game that cannot be won
  // stops after a million ticks (about four and a half hours of play).
  long maxTicks = args.ticks > 0 ? args.ticks : 1000000;
  std::unique_ptr<Recorder> recorder;
  if (!openRecorder(args.recordFile, recorder)) return 2;
  HeadlessAutoplayResult r =
      runHeadlessAutoplay(programFolder(), play, seed, maxTicks, out, recorder.get());
  if (recorder) recorder->finish();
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

int main(int argc, char** argv) {
  SdlOptions options;  // notes the start time first
  Arguments args;
  if (!parseArguments(argc, argv, args)) return 2;
  options.windowed = args.windowed;
  if (const char* trace = std::getenv("CINEGARD_TRACE"); trace && *trace) {
    options.traceFile = trace;
  }
  if (const char* r = std::getenv("CINEGARD_RENDERER"); r && *r) options.renderer = r;
  if (const char* log = std::getenv("CINEGARD_FRAMELOG"); log && *log) options.frameLog = log;
  if (const char* dir = std::getenv("CINEGARD_SHOTS"); dir && *dir) options.shotsDir = dir;
  if (!args.replayFile.empty()) return replay(args.replayFile, options.traceFile);
  if (const char* seed = std::getenv("CINEGARD_SEED"); seed && *seed) {
    char* end = nullptr;
    errno = 0;
    unsigned long value = std::strtoul(seed, &end, 10);
    if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFul || seed[0] == '-') {
      std::fprintf(stderr, "cinegard: CINEGARD_SEED must be a number from 0 to 4294967295\n");
      return 2;
    }
    options.fixedSeed = true;
    options.seed = static_cast<std::uint32_t>(value);
  }
  if (const char* a = std::getenv("CINEGARD_AUTOPLAY"); a && std::strcmp(a, "1") == 0) {
    args.autoplay = true;
  }
  if (const char* record = std::getenv("CINEGARD_RECORD");
      record && *record && args.recordFile.empty()) {
    args.recordFile = record;
  }
  if (args.autoplay && args.headless) return headlessDemo(args, options);
  std::unique_ptr<Recorder> recorder;
  if (!openRecorder(args.recordFile, recorder)) return 2;

  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cinegard: %s\n", SDL_GetError());
    return 1;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "cinegard: %s\n", TTF_GetError());
    SDL_Quit();
    return 1;
  }
  int status = 1;
  {
    SdlHost host(options);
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
  TTF_Quit();
  SDL_Quit();
  return status;
}
