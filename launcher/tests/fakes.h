// Scripted display driver, recording process starter and recording dialog services for tests.
#pragma once

#include <string>
#include <vector>

#include "Unit1.h"

namespace modset::testing {

class ScriptedDisplay : public DisplayDriver {
 public:
  std::vector<ModeSize> modes;
  ModeSize desktop{1024, 768};
  // Sizes the test call refuses, and one that asks for a restart.
  std::vector<std::string> refused;
  std::string needsRestart;
  // Whether apply really changes the desktop (a restart answer never does).
  bool applyTakesEffect = true;
  std::vector<std::string> calls;  // "test W x H", "apply W x H"

  std::optional<ModeSize> modeAt(int i) override {
    if (i < 0 || static_cast<size_t>(i) >= modes.size()) return std::nullopt;
    return modes[static_cast<size_t>(i)];
  }
  ModeSize desktopSize() override { return desktop; }
  TestAnswer testMode(ModeSize size) override {
    const std::string text = modeText(size);
    calls.push_back("test " + text);
    for (const auto& r : refused) {
      if (r == text) return TestAnswer::Failed;
    }
    return text == needsRestart ? TestAnswer::Restart : TestAnswer::Successful;
  }
  void applyMode(ModeSize size) override {
    calls.push_back("apply " + modeText(size));
    if (applyTakesEffect && modeText(size) != needsRestart) desktop = size;
  }
};

class RecordingStarter : public ProcessStarter {
 public:
  struct Start {
    std::vector<std::string> argv;
    bool waited;
    std::string desktopDuringRun;  // the size the program saw
  };
  explicit RecordingStarter(ScriptedDisplay& display) : display_(display) {}
  std::vector<Start> starts;
  bool canStart = true;
  int signalDuringWait = 0;
  // "hold", "wait", "release", each with the number of display calls made before it.
  std::vector<std::string> events;

  void holdStopSignals() override { event("hold"); }
  void releaseStopSignals() override { event("release"); }
  WaitOutcome startAndWait(const std::vector<std::string>& argv) override {
    event("wait");
    starts.push_back({argv, true, modeText(display_.desktop)});
    return {canStart, canStart ? signalDuringWait : 0};
  }
  void startDetached(const std::vector<std::string>& argv) override {
    starts.push_back({argv, false, modeText(display_.desktop)});
  }

 private:
  void event(const std::string& name) {
    events.push_back(name + " after " + std::to_string(display_.calls.size()));
  }
  ScriptedDisplay& display_;
};

class FakeListBox : public ListBoxView {
 public:
  std::vector<std::string> lines;
  int selected = -1;
  void clear() override {
    lines.clear();
    selected = -1;
  }
  void add(const std::string& line) override { lines.push_back(line); }
  void select(int index) override { selected = index; }
  int selectedIndex() const override { return selected; }
};

class RecordingMessages : public MessageBoxes {
 public:
  std::vector<std::string> messages;  // "message: ..." or "error: ..."
  void showMessage(const std::string& text) override { messages.push_back("message: " + text); }
  void showError(const std::string& text) override { messages.push_back("error: " + text); }
};

class FakeShell : public DesktopShell {
 public:
  std::vector<std::string> existingFiles;
  bool webWorks = true;
  std::vector<std::string> opened;
  bool fileExists(const std::string& path) override {
    for (const auto& f : existingFiles) {
      if (f == path) return true;
    }
    return false;
  }
  void openTextFile(const std::string& path) override { opened.push_back("text " + path); }
  void openWebAddress(const std::string& url, std::function<void()> failed) override {
    opened.push_back("web " + url);
    if (!webWorks) failed();
  }
};

// Everything a TMainForm needs, wired together.
struct Rig {
  ScriptedDisplay display;
  RecordingStarter processes{display};
  FakeListBox list;
  RecordingMessages messages;
  FakeShell shell;

  TMainForm makeForm(std::vector<std::string> params = {"/opt/modset/Modset"}) {
    return TMainForm(TMainFormServices{display, processes, list, messages, shell},
                     std::move(params));
  }
};

}  // namespace modset::testing
