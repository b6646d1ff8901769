#include "replay.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

#include "../dx/open_file.h"
#include "../jpeg/jpeg_reader.h"
#include "game_driver.h"
#include "recorder.h"

namespace {

// Not derived from std::exception, so the application's error box does not catch it: a bad
// recording ends the replay, wherever inside the game it is found.
struct ReplayError {
  std::string message;
};

class Replayer;

class ReplayHost : public Host {
 public:
  ReplayHost(Replayer& replayer, std::string programFolder, std::FILE* traceOut)
      : replayer_(replayer), programFolder_(std::move(programFolder)), traceOut_(traceOut) {}

  std::int64_t nowMs() override;
  // Headless: nothing is shown, so the frame is not composed either.
  void presentFrame(const dx::Surface&) override {}
  bool wantsPixels() const override { return false; }
  dx::Picture loadJpeg(const std::string& fileName) override { return dx::loadJpeg(fileName); }
  ui::TPoint cursorPos() override;
  void closeProgram() override {}
  void showMessage(const std::string& caption, const std::string& text) override;
  std::string inputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  std::uint32_t randomSeed() override;
  void changeToProgramFolder() override {
    std::error_code ignored;
    if (!programFolder_.empty())
      std::filesystem::current_path(dx::filePath(programFolder_), ignored);
  }
  void trace(const std::string& line) override {
    if (traceOut_) {
      std::fprintf(traceOut_, "%s\n", line.c_str());
      std::fflush(traceOut_);
    }
  }
  // Text is never drawn here; any width will do.
  int textWidth(const std::string& text, const ui::TFont& font) override {
    return static_cast<int>(text.size()) * (font.Height / 2);
  }
  int lineHeight(const ui::TFont& font) override { return font.Height + 3; }

 private:
  Replayer& replayer_;
  std::string programFolder_;
  std::FILE* traceOut_;
};

class Replayer {
 public:
  Replayer(const std::string& fileName, const std::string& programFolder, std::FILE* traceOut)
      : fileName_(fileName),
        host_(*this, programFolder, traceOut),
        app_(host_),
        form_(app_),
        driver_(app_, form_) {}

  ReplayResult run();

  // The next line, which must be the value the game asks for now.
  std::vector<std::string> value(const char* keyword, std::size_t fields);
  // Plays the events inside a modal box until the line that closes it.
  std::vector<std::string> nestedUntil(const char* keyword, std::size_t fields);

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
  std::ifstream in_;
  long lineNo_ = 0;
  bool started_ = false;
  ReplayHost host_;
  ui::TApplication app_;
  TForm1 form_;
  GameDriver driver_;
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
  return static_cast<std::uint32_t>(replayer_.number(w[1], 0, 4294967295LL));
}

void ReplayHost::showMessage(const std::string&, const std::string&) {
  replayer_.nestedUntil("close", 0);
}

std::string ReplayHost::inputBox(const std::string&, const std::string&, const std::string&) {
  auto w = replayer_.nestedUntil("input", 1);
  return replayer_.field(w[1]);
}

std::vector<std::string> Replayer::next() {
  std::string line;
  if (!std::getline(in_, line)) {
    ++lineNo_;
    fail("the recording ends early, without its 'end' line (is it cut short?)");
  }
  ++lineNo_;
  std::vector<std::string> words;
  std::size_t start = 0;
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
  if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
    fail("'" + text + "' is not a number");
  }
  char* end = nullptr;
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

std::vector<std::string> Replayer::nestedUntil(const char* keyword, std::size_t fields) {
  for (;;) {
    auto w = next();
    if (w[0] == keyword) {
      expectFields(w, fields);
      return w;
    }
    if (w[0] == "end") fail("the recording ends while a box is open");
    dispatch(w);
  }
}

ui::TMouseButton Replayer::button(const std::string& text) const {
  if (text == "L") return ui::TMouseButton::mbLeft;
  if (text == "R") return ui::TMouseButton::mbRight;
  if (text == "M") return ui::TMouseButton::mbMiddle;
  fail("unknown mouse button '" + text + "'");
}

void Replayer::dispatch(const std::vector<std::string>& w) {
  const std::string& k = w[0];
  if (k == "start") {
    expectFields(w, 0);
    if (started_) fail("a second 'start'");
    started_ = true;
    ++result_.events;
    driver_.start();
    return;
  }
  if (!started_) fail("'" + k + "' before 'start'");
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
    driver_.key(static_cast<char>(number(w[1], 0, 255)));
  } else if (k == "trace") {
    expectFields(w, 1);
    driver_.frontTrace(field(w[1]));
  } else if (k == "close") {
    fail("'close' with no box open");
  } else if (k == "now" || k == "cursor" || k == "seed" || k == "input") {
    fail("'" + k + "' where an event was expected (made by another version of the game?)");
  } else {
    fail("unknown line '" + k + "'");
  }
}

ReplayResult Replayer::run() {
  try {
    in_.open(dx::filePath(fileName_), std::ios::binary);
    if (!in_) throw ReplayError{fileName_ + ": cannot open the recording"};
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

ReplayResult replayRecording(const std::string& fileName, const std::string& programFolder,
                             std::FILE* traceOut) {
  auto replayer = std::make_unique<Replayer>(fileName, programFolder, traceOut);
  return replayer->run();
}
