/*
 * Plays a recording back. Replayer reads it line by line, splits each line on single blanks, and
 * hands event lines to the game's driver. ReplayHost answers the game's host queries by asking the
 * Replayer for the next line, which must carry the matching keyword. A message or input box makes
 * the Replayer play the events inside it until the box's closing line, so events can nest inside
 * host calls. Any mismatch throws ReplayError, which unwinds through the game to run and becomes a
 * failed ReplayResult.
 */
#include "replay.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "../dx/open_file.h"
#include "../headless/null_host.h"
#include "game_session.h"
#include "recorder.h"

namespace {

// Not derived from std::exception, so the application's error box does not catch it: a bad
// recording ends the replay, wherever inside the game it is found.
struct ReplayError {
  // Already formatted by Replayer::fail as file, line number and what is wrong.
  std::string message;
};

class Replayer;

// The null host with the real picture files, the trace written out and no frames composed; the
// values the game asks for come from the recording.
class ReplayHost : public NullHost {
 public:
  // The Replayer is still being built when this runs (host_ is one of its members), so only the
  // reference is stored here and nothing of it is used.
  ReplayHost(Replayer& replayer, std::string folder, std::FILE* out, JpegLoader loadJpeg)
      : replayer_(replayer), loadJpeg_(std::move(loadJpeg)) {
    programFolder = std::move(folder);
    traceOut = out;
    keepTrace = false;
    realPictures = true;
    composeFrames = false;
    keepFrames = false;
  }

  std::int64_t nowMs() override;
  dx::Picture loadJpeg(const std::string& fileName) override {
    // An empty loader, as the file-name overload of replayRecording passes, falls back to
    // NullHost's own loadJpeg.
    return loadJpeg_ ? loadJpeg_(fileName) : NullHost::loadJpeg(fileName);
  }
  ui::TPoint cursorPos() override;
  void showMessage(const std::string& caption, const std::string& text) override;
  std::string inputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  std::uint32_t randomSeed() override;

 private:
  Replayer& replayer_;
  JpegLoader loadJpeg_;
};

class Replayer {
 public:
  // Members are built in declaration order: host_ before session_, which is given it, and driver_
  // after session_, which supplies it. Reordering those fields would hand the session an unbuilt
  // host.
  Replayer(std::istream& in, const std::string& fileName, const std::string& programFolder,
           std::FILE* traceOut, const JpegLoader& loadJpeg)
      : fileName_(fileName),
        in_(in),
        host_(*this, programFolder, traceOut, loadJpeg),
        session_(host_),
        driver_(session_.driver()) {}

  ReplayResult run();

  // The next line, which must be the value the game asks for now.
  std::vector<std::string> value(const char* keyword, std::size_t fields);
  // Plays the events inside a modal box until the line that closes it.
  std::vector<std::string> nestedUntil(const char* keyword, std::size_t fields);

  // Every replay error goes through here; lineNo_ is the last line read, so the message points at
  // the offending line.
  [[noreturn]] void fail(const std::string& what) const {
    throw ReplayError{fileName_ + ":" + std::to_string(lineNo_) + ": " + what};
  }
  // long long: a long has 32 bits on Windows, too few for a seed or a clock reading.
  long long number(const std::string& text, long long lo, long long hi) const;
  std::string field(const std::string& text) const;

 private:
  std::vector<std::string> next();
  void dispatch(const std::vector<std::string>& w);
  ui::TMouseButton button(const std::string& text) const;
  void expectFields(const std::vector<std::string>& w, std::size_t n) const;

  std::string fileName_;
  std::istream& in_;
  long lineNo_ = 0;
  bool started_ = false;
  // Set when driver_.start() returns false; after that only "trace" lines are accepted.
  bool startFailed_ = false;
  ReplayHost host_;
  GameSession session_;
  GameDriver& driver_;
  ReplayResult result_;
};

std::int64_t ReplayHost::nowMs() {
  auto w = replayer_.value("now", 1);
  return replayer_.number(w[1], LLONG_MIN, LLONG_MAX);
}

ui::TPoint ReplayHost::cursorPos() {
  auto w = replayer_.value("cursor", 2);
  return ui::TPoint{static_cast<int>(replayer_.number(w[1], INT_MIN, INT_MAX)),
                    static_cast<int>(replayer_.number(w[2], INT_MIN, INT_MAX))};
}

std::uint32_t ReplayHost::randomSeed() {
  auto w = replayer_.value("seed", 1);
  // Example: 4294967295 is accepted as the largest 32-bit seed, while 4294967296 and -1 fail.
  return static_cast<std::uint32_t>(replayer_.number(w[1], 0, 4294967295LL));
}

void ReplayHost::showMessage(const std::string&, const std::string&) {
  // The caption and text are not checked; only the events inside the box and its "close" line come
  // from the recording.
  replayer_.nestedUntil("close", 0);
}

std::string ReplayHost::inputBox(const std::string&, const std::string&, const std::string&) {
  auto w = replayer_.nestedUntil("input", 1);
  // field requires the leading "=" and decodes the escapes after it.
  return replayer_.field(w[1]);
}

std::vector<std::string> Replayer::next() {
  std::string line;
  // lineNo_ is still advanced, so the error names the line that should have followed.
  if (!std::getline(in_, line)) {
    ++lineNo_;
    fail("the recording ends early, without its 'end' line (is it cut short?)");
  }
  ++lineNo_;
  std::vector<std::string> words;
  std::size_t start = 0;
  // Using <= keeps a final empty word: "idle " gives {"idle", ""}, which expectFields then
  // rejects, and "" gives {""}, rejected below. Two blanks in a row give an empty field, which
  // number and field reject.
  while (start <= line.size()) {
    std::size_t space = line.find(' ', start);
    if (space == std::string::npos) space = line.size();
    words.push_back(line.substr(start, space - start));
    start = space + 1;
  }
  if (words.empty() || words[0].empty()) fail("empty or malformed line");
  return words;
}

void Replayer::expectFields(const std::vector<std::string>& w, std::size_t n) const {
  if (w.size() != n + 1) {
    fail("'" + w[0] + "' takes " + std::to_string(n) + " field(s), found " +
         std::to_string(w.size() - 1));
  }
}

long long Replayer::number(const std::string& text, long long lo, long long hi) const {
  // strtoll on its own would skip leading white space and accept '+'; checking the first character
  // keeps both out. A lone "-" passes this check, but strtoll stops at it, so *end is not '\0' and
  // it fails below.
  if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
    fail("'" + text + "' is not a number");
  }
  char* end = nullptr;
  // strtoll sets errno only on overflow, so it is cleared first; "99999999999999999999" then fails
  // as out of range.
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) fail("'" + text + "' is out of range");
  return v;
}

std::string Replayer::field(const std::string& text) const {
  std::string out;
  if (text.empty() || text[0] != '=' || !decodeField(text.substr(1), out)) {
    fail("malformed text field '" + text + "'");
  }
  return out;
}

std::vector<std::string> Replayer::value(const char* keyword, std::size_t fields) {
  auto w = next();
  if (w[0] != keyword) {
    fail(std::string("the game asks for '") + keyword + "' here, the recording has '" + w[0] +
         "' (made by another version of the game, or edited?)");
  }
  expectFields(w, fields);
  return w;
}

// Lines before the closing keyword are events played while the box is open. They go through
// dispatch, so the game may open another box from one of them, and this function then recurses.
std::vector<std::string> Replayer::nestedUntil(const char* keyword, std::size_t fields) {
  for (;;) {
    auto w = next();
    if (w[0] == keyword) {
      expectFields(w, fields);
      return w;
    }
    // Without this check, "end" would reach dispatch and be reported as an unknown line.
    if (w[0] == "end") fail("the recording ends while a box is open");
    dispatch(w);
  }
}

ui::TMouseButton Replayer::button(const std::string& text) const {
  if (text == "L") return ui::TMouseButton::mbLeft;
  if (text == "R") return ui::TMouseButton::mbRight;
  if (text == "M") return ui::TMouseButton::mbMiddle;
  // fail is [[noreturn]], so no return is needed after it.
  fail("unknown mouse button '" + text + "'");
}

void Replayer::dispatch(const std::vector<std::string>& w) {
  const std::string& k = w[0];
  // "start" must come exactly once, before every other event; it is counted even when the start-up
  // fails.
  if (k == "start") {
    expectFields(w, 0);
    if (started_) fail("a second 'start'");
    started_ = true;
    ++result_.events;
    startFailed_ = !driver_.start();
    return;
  }
  // Every other event, "trace" included, needs "start" before it.
  if (!started_) fail("'" + k + "' before 'start'");
  // A game whose start-up failed has not made its sprites: the program ends there, so only its
  // own trace lines may follow.
  if (startFailed_ && k != "trace") {
    fail("'" + k + "' after a start-up that failed (the game cannot be played; edited?)");
  }
  ++result_.events;
  if (k == "timers") {
    expectFields(w, 0);
    driver_.timers();
  } else if (k == "idle") {
    expectFields(w, 0);
    ++result_.idleTicks;
    driver_.idle();
  } else if (k == "activate") {
    expectFields(w, 0);
    driver_.activate();
  } else if (k == "move") {
    expectFields(w, 2);
    // The INT_MIN..INT_MAX range keeps the conversion of number's long long result to int exact;
    // the same holds for the down and up coordinates.
    driver_.mouseMove(number(w[1], INT_MIN, INT_MAX), number(w[2], INT_MIN, INT_MAX));
  } else if (k == "down" || k == "up") {
    expectFields(w, 3);
    int x = number(w[1], INT_MIN, INT_MAX);
    int y = number(w[2], INT_MIN, INT_MAX);
    ui::TMouseButton b = button(w[3]);
    if (k == "down") {
      driver_.mouseDown(x, y, b);
    } else {
      driver_.mouseUp(x, y, b);
    }
  } else if (k == "key") {
    expectFields(w, 1);
    // Only 0..255 is accepted; the value is then passed as a char.
    driver_.key(static_cast<char>(number(w[1], 0, 255)));
  } else if (k == "trace") {
    expectFields(w, 1);
    driver_.frontTrace(field(w[1]));
  } else if (k == "close") {
    // A "close" reaches dispatch only when no nestedUntil is waiting for it.
    fail("'close' with no box open");
  } else if (k == "now" || k == "cursor" || k == "seed" || k == "input") {
    fail("'" + k + "' where an event was expected (made by another version of the game?)");
  } else {
    fail("unknown line '" + k + "'");
  }
}

ReplayResult Replayer::run() {
  try {
    std::string header;
    ++lineNo_;
    if (!std::getline(in_, header) || header != kRecordingHeader) {
      fail("not a cinegard recording (the first line must be '" + std::string(kRecordingHeader) +
           "')");
    }
    for (;;) {
      auto w = next();
      if (w[0] == "end") {
        expectFields(w, 0);
        break;
      }
      dispatch(w);
    }
    std::string rest;
    // Empty lines after "end" are allowed; any other text fails.
    while (std::getline(in_, rest)) {
      ++lineNo_;
      if (!rest.empty()) fail("text after the 'end' line");
    }
  } catch (const ReplayError& e) {
    result_.ok = false;
    result_.error = e.message;
  }
  return result_;
}

}  // namespace

ReplayResult replayRecording(std::istream& in, const std::string& fileName,
                             const std::string& programFolder, std::FILE* traceOut,
                             const JpegLoader& loadJpeg) {
  auto replayer = std::make_unique<Replayer>(in, fileName, programFolder, traceOut, loadJpeg);
  return replayer->run();
}

ReplayResult replayRecording(const std::string& fileName, const std::string& programFolder,
                             std::FILE* traceOut) {
  // Recorder writes in binary mode as well, so both sides see '\n' only; a recording with "\r\n"
  // line ends fails at its header.
  std::ifstream in(dx::filePath(fileName), std::ios::binary);
  if (!in) {
    ReplayResult result;
    result.ok = false;
    result.error = fileName + ": cannot open the recording";
    return result;
  }
  // The empty loader makes ReplayHost use NullHost's picture loading.
  return replayRecording(in, fileName, programFolder, traceOut, {});
}
