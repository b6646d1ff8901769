// Modal message boxes in FLTK: captioned with the application title, centred on the screen, the
// text and one OK button; the error box adds an error icon.
#pragma once

#include "dialog.h"

namespace modset {

class FltkMessageBoxes : public MessageBoxes {
 public:
  void showMessage(const std::string& text) override;
  void showError(const std::string& text) override;
  void printError(const std::string& line) override;
};

}  // namespace modset
