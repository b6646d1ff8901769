// Modal message boxes in FLTK: captioned with the application title, centred on the primary
// monitor, the text and one OK button; the error box adds an error icon.
#pragma once

#include <functional>

#include "dialog.h"

namespace modset {

// A rectangle of the screen in pixels.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The primary monitor, read afresh each time (a switch may have changed it): message boxes are
// centred on it and the dialog is placed from its top-left corner. Without a provider, the whole
// screen.
void setPrimaryArea(std::function<ScreenArea()> area);
ScreenArea primaryArea();
// The top-left corner that centres a window of this size there.
void centredPosition(int width, int height, int& x, int& y);

class FltkMessageBoxes : public MessageBoxes {
 public:
  void showMessage(const std::string& text) override;
  void showError(const std::string& text) override;
  void printError(const std::string& line) override;
};

}  // namespace modset
