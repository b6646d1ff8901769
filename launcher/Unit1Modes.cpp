// The mode catalogue and switching of TMainForm.
#include "Unit1.h"
#include "runtime.h"

namespace modset {

namespace {

// Whether seenModes holds this exact entry: "^600 x 120" must not match inside "^1600 x 1200".
bool listedBefore(const std::string& seenModes, const std::string& text) {
  const std::string entry = "^" + text;
  for (size_t at = seenModes.find(entry); at != std::string::npos;
       at = seenModes.find(entry, at + 1)) {
    const size_t after = at + entry.size();
    if (after == seenModes.size() || seenModes[after] == '^') return true;
  }
  return false;
}

}  // namespace

std::string modeText(ModeSize size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height);
}

std::string TMainForm::currentModeText() {
  return modeText(services_.display.desktopSize());
}

std::string TMainForm::modeEntry(int n) const {
  if (n < 1 || static_cast<size_t>(n) > modeTable_.size()) return std::string();
  return modeTable_[static_cast<size_t>(n) - 1];
}

void TMainForm::buildModeList() {
  ListBoxView& list = services_.ListBox1;
  list.clear();
  modeTable_.clear();
  seenModes_.clear();
  if (!services_.display.canChangeSize()) {
    // One line of text that is no size: the table stays empty, so Set Resolution does nothing.
    list.add(kCannotChangeSize);
    return;
  }
  int lineNumber = 1;
  const std::string current = currentModeText();
  for (int i = 0;; ++i) {
    const std::optional<ModeSize> mode = services_.display.modeAt(i);
    if (!mode) break;
    const std::string text = modeText(*mode);
    if (listedBefore(seenModes_, text)) continue;
    seenModes_ += "^" + text;
    modeTable_.push_back(text);
    const std::string line = std::to_string(lineNumber) + kLineSeparator + text;
    if (text == current) {
      list.add(line + kCurrentMark);
      list.select(lineNumber - 1);
    } else {
      list.add(line);
    }
    ++lineNumber;
  }
}

void TMainForm::setMode(const std::string& text) {
  // Only a lower-case x separates width from height; without one the width part is empty.
  const size_t x = text.find('x');
  const std::string widthPart = x == std::string::npos ? std::string() : text.substr(0, x);
  const std::string heightPart = x == std::string::npos ? std::string() : text.substr(x + 1, 5);
  ModeSize size;
  size.width = strToInt(trim(widthPart));
  size.height = strToInt(trim(heightPart));

  switch (services_.display.testMode(size)) {
    case TestAnswer::Successful:
      // A display that refuses the request, or takes it without changing its size (X under a
      // Wayland compositor) has refused it.
      if (!services_.display.applyMode(size)) {
        services_.messages.showMessage("Resolution change failed.");
      }
      break;
    case TestAnswer::Restart:
      services_.display.applyMode(size);
      services_.messages.showMessage(
          "You need to restart your computer for new resolution to take effect.");
      break;
    case TestAnswer::Failed: {
      const std::string reason = services_.display.refusalReason();
      if (!reason.empty()) services_.messages.printError(reason);
      services_.messages.showMessage("Resolution change failed.");
      break;
    }
  }
  buildModeList();
}

void TMainForm::cmdSetClick() {
  const int k = services_.ListBox1.selectedIndex();
  if (k < 0) return;
  const std::string entry = modeEntry(k + 1);
  if (!entry.empty()) setMode(entry);
}

}  // namespace modset
