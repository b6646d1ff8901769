#pragma once
// The host of every run without a window (the tests, the headless demo, the replay, the
// benchmark): a fake clock, a scripted pointer, captured message boxes, scripted password
// answers, counted presents and the trace kept or written out. Files are the bytes a test feeds
// or, for any other name, the file on disk; screen pictures are the ones a test feeds, or
// decoded from the files when realPictures is set.
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../host.h"

class NullHost : public Host {
 public:
  // The fake display refreshes every this many milliseconds; a present waits for the next one.
  static constexpr std::int64_t kFrameMs = 16;

  std::int64_t nowMs() override { return now; }
  void presentFrame(const dx::Surface& surface) override;
  void presentChanges(const dx::Surface& surface, const std::vector<dx::Rect>& changed) override;
  std::vector<std::uint8_t> readFile(const std::string& fileName) override;
  dx::Picture loadJpeg(const std::string& fileName) override;
  ui::TPoint cursorPos() override { return pointer; }
  void closeProgram() override { closed = true; }
  void showMessage(const std::string& caption, const std::string& text) override {
    messages.emplace_back(caption, text);
  }
  std::string inputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  std::uint32_t randomSeed() override { return seed; }
  void changeToProgramFolder() override;
  void trace(const std::string& line) override;
  bool wantsPixels() const override { return composeFrames; }

  std::int64_t now = 1000;
  ui::TPoint pointer;
  bool closed = false;
  std::uint32_t seed = 12345;
  std::string programFolder;  // made current by changeToProgramFolder when set
  std::map<std::string, std::vector<std::uint8_t>> files;  // by file name, before the disk
  std::map<std::string, dx::Picture> jpegs;                // by file name
  // Screen pictures jpegs lacks are decoded from their files; otherwise they cannot be opened.
  bool realPictures = false;
  std::vector<std::pair<std::string, std::string>> messages;  // caption, text
  std::deque<std::string> inputAnswers;  // answers of the input box; empty = Cancel
  // Trace lines go to traceOut when set, else into traceLines when keepTrace.
  std::FILE* traceOut = nullptr;
  bool keepTrace = true;
  std::vector<std::string> traceLines;
  // Whether the game composes its frames, and whether each presented one is kept.
  bool composeFrames = true;
  bool keepFrames = true;
  int presents = 0;
  dx::Surface lastPresented{0, 0};
  // Called with every presented frame and the areas said to have changed (the whole surface
  // for a plain present): tests look at each frame.
  std::function<void(const dx::Surface&, const std::vector<dx::Rect>&)> onPresent;
  // When set, a present calls this instead of waiting for the fake display's next refresh (a
  // test's display of its own).
  std::function<void()> presentWait;
};
