// Scripted display driver, recording process starter and recording dialog services for tests.
#pragma once

#include <functional>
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
  // Whether the display says so when an apply it took did not change the size (as X under a
  // Wayland compositor does not, but the X driver checks).
  bool reportsNoEffect = false;
  bool canChange = true;
  // Whether the display keeps whole layouts (save / restore); "layout" stands for one.
  bool keepsLayout = false;
  bool restoreWorks = true;
  std::vector<std::string> calls;  // "test W x H", "apply W x H", "save", "restore"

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
  bool applyMode(ModeSize size) override {
    calls.push_back("apply " + modeText(size));
    if (applyTakesEffect && modeText(size) != needsRestart) desktop = size;
    return applyTakesEffect || !reportsNoEffect;
  }
  bool canChangeSize() override { return canChange; }
  void saveLayout() override {
    if (!keepsLayout) return;
    calls.push_back("save");
    saved_ = desktop;
  }
  bool restoreLayout() override {
    if (!keepsLayout) return false;
    calls.push_back("restore");
    if (restoreWorks) desktop = saved_;
    return restoreWorks;
  }

 private:
  ModeSize saved_;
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
  int programStatus = 0;
  // The signal the launcher should end by afterwards (an interrupt from the terminal).
  int programEndSignal = 0;
  // A stop signal held while the switch's message box was open.
  bool stopHeld = false;
  // What happens to the desktop while the program runs (a monitor unplugged...).
  std::function<void()> duringRun;
  // "hold", "wait", "release", each with the number of display calls made before it.
  std::vector<std::string> events;

  void holdStopSignals() override { event("hold"); }
  void releaseStopSignals() override { event("release"); }
  bool stopSignalHeld() override { return stopHeld; }
  WaitOutcome startAndWait(const std::vector<std::string>& argv) override {
    event("wait");
    starts.push_back({argv, true, modeText(display_.desktop)});
    if (duringRun) duringRun();
    if (!canStart) return {false, kStatusNotFound, "Modset: " + argv[0] + ": not found"};
    return {true, programStatus, "", programEndSignal};
  }
  DetachedOutcome startDetached(const std::vector<std::string>& argv) override {
    starts.push_back({argv, false, modeText(display_.desktop)});
    if (!canStart) return {kStatusNotFound, "Modset: " + argv[0] + ": not found"};
    return {};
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
  explicit RecordingMessages(const ScriptedDisplay* display = nullptr) : display_(display) {}
  std::vector<std::string> messages;          // "message: ...", "error: ..." or "stderr: ..."
  std::vector<std::string> desktopAtMessage;  // the size each one was shown at (with a display)
  void showMessage(const std::string& text) override { note("message: " + text); }
  void showError(const std::string& text) override { note("error: " + text); }
  void printError(const std::string& line) override { note("stderr: " + line); }

 private:
  void note(const std::string& message) {
    messages.push_back(message);
    if (display_) desktopAtMessage.push_back(modeText(display_->desktop));
  }
  const ScriptedDisplay* display_;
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
  bool textWorks = true;
  void openTextFile(const std::string& path, std::function<void()> failed) override {
    opened.push_back("text " + path);
    if (!textWorks) failed();
  }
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
  RecordingMessages messages{&display};
  FakeShell shell;
  LayoutGuardian* guardian = nullptr;

  TMainForm makeForm(std::vector<std::string> params = {"/opt/modset/Modset"}) {
    return TMainForm(TMainFormServices{display, processes, list, messages, shell, guardian},
                     std::move(params));
  }
};

}  // namespace modset::testing
