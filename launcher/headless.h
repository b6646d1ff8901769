// The launcher's services where there is no display: starting a program needs none, so the
// command line that only starts one works without X. Messages go to standard error.
#pragma once

#include "dialog.h"
#include "display.h"

namespace modset {

class NoDisplay : public DisplayDriver {
 public:
  std::optional<ModeSize> modeAt(int) override { return std::nullopt; }
  ModeSize desktopSize() override { return {}; }
  TestAnswer testMode(ModeSize) override { return TestAnswer::Failed; }
  bool applyMode(ModeSize) override { return true; }
  bool canChangeSize() override { return false; }
};

class NoListBox : public ListBoxView {
 public:
  void clear() override {}
  void add(const std::string&) override {}
  void select(int) override {}
  int selectedIndex() const override { return -1; }
};

class StderrMessages : public MessageBoxes {
 public:
  void showMessage(const std::string& text) override;
  void showError(const std::string& text) override;
  void printError(const std::string& line) override;
};

class NoShell : public DesktopShell {
 public:
  bool fileExists(const std::string&) override { return false; }
  void openTextFile(const std::string&, std::function<void()>) override {}
  void openWebAddress(const std::string&, std::function<void()> failed) override { failed(); }
};

}  // namespace modset
