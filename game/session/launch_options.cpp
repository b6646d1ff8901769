/*
 * Turns the command line and the CINEGARD_ settings into LaunchOptions, and runs the two courses
 * that need no window. parseLaunchOptions reads the arguments first, then checks how they combine,
 * then reads the path settings and makes every path absolute. Seed, scale and tick rate settings
 * are read only when no replay is asked for, and each yields to its command-line option. runReplay
 * and runHeadlessDemo share openTrace, close the trace only when it is not the standard output,
 * and return 2 when the trace cannot be opened.
 */
#include "launch_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "../autoplay/headless_autoplay.h"
#include "../dx/open_file.h"
#include "cinegard_version.h"
#include "recorder.h"
#include "replay.h"

const char kLaunchUsage[] =
    "usage: cinegard [--window] [--scale none|fit|integer] [--tick-rate HZ] [--record FILE]\n"
    "                [--autoplay]\n"
    "       cinegard --replay FILE\n"
    "       cinegard --autoplay --headless [--ticks N] [--chaos] [--record FILE]\n"
    "       cinegard --help | --version\n";

namespace {

// Accepts only a whole decimal text above 0: "12x", "0", "-3" and an out-of-range number (errno
// set) all fail. value is written even when the text fails.
bool parseCount(const std::string& text, long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && errno == 0 && *end == '\0' && value > 0;
}

// The leading-digit check rejects "-1" and " 5", which strtoull would otherwise take; "4294967296"
// fails the 32-bit bound.
bool parseSeed(const std::string& text, std::uint32_t& value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v > 0xFFFFFFFFull) return false;
  value = static_cast<std::uint32_t>(v);
  return true;
}

// Bounds come from kMinTickRate and kMaxTickRate: "29" fails and "60" gives 60.
bool parseTickRate(const std::string& text, int& value) {
  long v = 0;
  if (!parseCount(text, v) || v < kMinTickRate || v > kMaxTickRate) return false;
  value = static_cast<int>(v);
  return true;
}

// The trace file (appended to), or the standard output; null after a message.
std::FILE* openTrace(const std::string& traceFile, std::FILE* stdOut) {
  // The trace is opened for appending, so runs that share a trace file add to it rather than
  // replace it.
  if (traceFile.empty()) return stdOut;
  std::FILE* out = dx::openFile(traceFile, "ab");
  if (!out) {
    std::fprintf(stderr, "cinegard: cannot write the trace to %s: %s\n", traceFile.c_str(),
                 std::strerror(errno));
  }
  return out;
}

// Makes a path the user gave absolute against the current folder (the one the game was started
// in) and checks that the folder it names, or the file's folder, exists; "" stays "". False, with
// a one-line message, when that folder is missing.
bool resolveUserPath(std::string& path, bool isFolder, const char* what, std::string& error) {
  // An empty path is left as it is, so an unset setting stays unset.
  if (path.empty()) return true;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path absolute = fs::absolute(dx::filePath(path), ec);
  if (ec) {
    error = std::string("cinegard: ") + what + ": " + ec.message() + ": " + path + "\n";
    return false;
  }
  // For a file only its folder has to exist, since the file itself may be created later.
  const fs::path folder = isFolder ? absolute : absolute.parent_path();
  if (!fs::is_directory(folder, ec)) {
    error = std::string("cinegard: ") + what + ": no folder " + folder.u8string() + "\n";
    return false;
  }
  path = absolute.u8string();  // UTF-8 on every platform
  return true;
}

}  // namespace

// Without a fixed seed, two demos started within the same clock second get the same seed.
std::uint32_t LaunchOptions::demoSeed() const {
  return fixedSeed ? seed : static_cast<std::uint32_t>(std::time(nullptr));
}

bool parseLaunchOptions(const std::vector<std::string>& args,
                        const std::function<std::string(const char*)>& env, LaunchOptions& o,
                        std::string& error) {
  // The default scale cannot show whether --scale was given, and CINEGARD_SCALE yields only to a
  // given option.
  bool scaleGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An empty next argument counts as no value, so "--record ''" reaches the "needs a value"
    // branch. --scale and --tick-rate test only for a next argument and leave an empty one to
    // their parsers.
    const bool hasValue = i + 1 < args.size() && !args[i + 1].empty();
    if (a == "--help" || a == "--version") {
      (a == "--help" ? o.help : o.version) = true;
      // Returns before the remaining arguments are read, so "--help --bogus" succeeds.
      return true;  // nothing else counts
    } else if (a == "--window") {
      o.windowed = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--chaos") {
      o.chaos = true;
    } else if (a == "--ticks" && hasValue) {
      if (!parseCount(args[++i], o.ticks)) {
        error = "cinegard: --ticks takes a whole number above 0\n";
        return false;
      }
    } else if ((a == "--record" || a == "--replay") && hasValue) {
      (a == "--record" ? o.recordFile : o.replayFile) = args[++i];
    } else if (a == "--scale" && i + 1 < args.size()) {
      if (!view::parseScaleMode(args[++i], o.scale)) {
        error = "cinegard: --scale takes none, fit or integer\n";
        return false;
      }
      scaleGiven = true;
    } else if (a == "--tick-rate" && i + 1 < args.size()) {
      if (!parseTickRate(args[++i], o.tickRate)) {
        error = "cinegard: --tick-rate takes a whole number from 30 to 240\n";
        return false;
      }
    } else if (a == "--ticks" || a == "--record" || a == "--replay" || a == "--scale" ||
               a == "--tick-rate") {
      error = "cinegard: " + a + " needs a value\n" + kLaunchUsage;
      return false;
    } else {
      error = "cinegard: unknown option '" + a + "'\n" + kLaunchUsage;
      return false;
    }
  }
  // The setting is the option's equal, so it counts before the options are checked together.
  if (o.replayFile.empty() && env("CINEGARD_AUTOPLAY") == "1") o.autoplay = true;
  // tickRate here can only come from --tick-rate, because CINEGARD_TICK_RATE is read later and
  // only without a replay.
  if (!o.replayFile.empty() && (o.windowed || !o.recordFile.empty() || o.autoplay || o.headless ||
                                o.chaos || o.ticks || scaleGiven || o.tickRate)) {
    error = "cinegard: --replay takes no other option\n";
    return false;
  }
  // Together with the next check: --headless needs --autoplay, and --ticks and --chaos need both
  // --autoplay and --headless.
  if ((o.headless || o.chaos || o.ticks) && !o.autoplay) {
    error = "cinegard: --headless, --ticks and --chaos go with --autoplay\n";
    return false;
  }
  if ((o.chaos || o.ticks) && !o.headless) {
    error = "cinegard: --ticks and --chaos are for --autoplay --headless\n";
    return false;
  }
  // The trace setting counts in every course. The recording, shots and frame log settings count
  // only without a replay, and --record wins over CINEGARD_RECORD.
  o.traceFile = env("CINEGARD_TRACE");
  if (o.replayFile.empty()) {
    if (o.recordFile.empty()) o.recordFile = env("CINEGARD_RECORD");
    o.shotsDir = env("CINEGARD_SHOTS");
    o.frameLog = env("CINEGARD_FRAMELOG");
  }
  // Stops at the first path that fails, and error already holds that path's message.
  if (!resolveUserPath(o.traceFile, false, "CINEGARD_TRACE", error) ||
      !resolveUserPath(o.recordFile, false, "the recording", error) ||
      !resolveUserPath(o.replayFile, false, "--replay", error) ||
      !resolveUserPath(o.shotsDir, true, "CINEGARD_SHOTS", error) ||
      !resolveUserPath(o.frameLog, false, "CINEGARD_FRAMELOG", error)) {
    return false;
  }
  // A replay skips the seed, scale and tick rate settings.
  if (!o.replayFile.empty()) return true;
  if (const std::string s = env("CINEGARD_SEED"); !s.empty()) {
    if (!parseSeed(s, o.seed)) {
      error = "cinegard: CINEGARD_SEED must be a number from 0 to 4294967295\n";
      return false;
    }
    o.fixedSeed = true;
  }
  if (const std::string s = env("CINEGARD_SCALE"); !s.empty() && !scaleGiven) {
    if (!view::parseScaleMode(s, o.scale)) {
      error = "cinegard: CINEGARD_SCALE takes none, fit or integer\n";
      return false;
    }
  }
  // A tickRate of 0 means --tick-rate was not given, so the setting applies only then.
  if (const std::string s = env("CINEGARD_TICK_RATE"); !s.empty() && o.tickRate == 0) {
    if (!parseTickRate(s, o.tickRate)) {
      error = "cinegard: CINEGARD_TICK_RATE takes a whole number from 30 to 240\n";
      return false;
    }
  }
  return true;
}

int printLaunchInfo(const LaunchOptions& options, std::FILE* out) {
  if (options.help) {
    std::fputs(kLaunchUsage, out);
  } else {
    std::fputs("cinegard " CINEGARD_VERSION "\n", out);
  }
  return 0;
}

bool openRecorder(const std::string& file, std::unique_ptr<Recorder>& recorder) {
  if (file.empty()) return true;
  // The Recorder is kept in recorder even when it cannot write.
  recorder = std::make_unique<Recorder>(file);
  if (recorder->ok()) return true;
  std::fprintf(stderr, "cinegard: cannot write the recording %s: %s\n", file.c_str(),
               std::strerror(errno));
  return false;
}

int runReplay(const LaunchOptions& options, const std::string& programFolder, std::FILE* stdOut) {
  std::FILE* out = openTrace(options.traceFile, stdOut);
  if (!out) return 2;
  // Exit status 2 covers both a trace that cannot be opened and a replay that fails; 0 means the
  // replay succeeded.
  ReplayResult r = replayRecording(options.replayFile, programFolder, out);
  if (out != stdOut) std::fclose(out);
  if (!r.ok) {
    std::fprintf(stderr, "cinegard: %s\n", r.error.c_str());
    return 2;
  }
  return 0;
}

int runHeadlessDemo(const LaunchOptions& options, const std::string& programFolder,
                    std::FILE* stdOut) {
  std::FILE* out = openTrace(options.traceFile, stdOut);
  if (!out) return 2;
  std::unique_ptr<Recorder> recorder;
  if (!openRecorder(options.recordFile, recorder)) return 2;
  AutoplayOptions play;
  play.seed = options.demoSeed();
  play.chaos = options.chaos;
  // With a tick count the demo loops, so the count alone ends the run.
  play.loop = options.ticks > 0;
  // Without a tick count the demo plays until it has won and left; a game that cannot be won
  // stops after a million ticks (about four and a half hours of play).
  const long maxTicks = options.ticks > 0 ? options.ticks : 1000000;
  HeadlessAutoplayResult r =
      runHeadlessAutoplay(programFolder, play, play.seed, maxTicks, out, recorder.get());
  // The recording is finished before the trace is closed and the summary is printed.
  if (recorder) recorder->finish();
  if (out != stdOut) std::fclose(out);
  // The summary goes to the standard error, so it does not mix with a trace written to the
  // standard output.
  std::fprintf(stderr, "cinegard: demo ran %ld frame ticks, won %d campaign(s)%s\n", r.ticks,
               r.wins, r.finished ? " and left" : "");
  return r.status;
}
