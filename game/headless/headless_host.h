#pragma once
// A host without a window: a fake clock, a scripted pointer, captured message boxes, scripted
// password answers, counted presents and a recorded trace. Tests drive the real game with it.
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../host.h"

class HeadlessHost : public Host {
 public:
  // The fake display refreshes every this many milliseconds; a present waits for the next one.
  static constexpr std::int64_t kFrameMs = 16;

  std::int64_t nowMs() override { return now; }
  void presentFrame(const dx::Surface& surface) override;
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
  void trace(const std::string& line) override { traceLines.push_back(line); }

  // A fixed-width font: every character is Height / 2 + 1 pixels wide.
  int textWidth(const std::string& text, const ui::TFont& font) override;
  int lineHeight(const ui::TFont& font) override { return font.Height + 3; }

  std::int64_t now = 1000;
  ui::TPoint pointer;
  bool closed = false;
  std::uint32_t seed = 12345;
  std::string programFolder;                 // made current by changeToProgramFolder when set
  std::map<std::string, dx::Picture> jpegs;  // by file name; others cannot be opened
  std::vector<std::pair<std::string, std::string>> messages;  // caption, text
  std::deque<std::string> inputAnswers;  // answers of the input box; empty = Cancel
  std::vector<std::string> traceLines;
  int presents = 0;
  dx::Surface lastPresented;
};
