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

// Where message boxes and the dialog are centred: the primary monitor, read afresh each time
// (a switch may have changed it). Without a provider, the whole screen.
void setCentringArea(std::function<ScreenArea()> area);
// The top-left corner that centres a window of this size there.
void centredPosition(int width, int height, int& x, int& y);

class FltkMessageBoxes : public MessageBoxes {
 public:
  void showMessage(const std::string& text) override;
  void showError(const std::string& text) override;
  void printError(const std::string& line) override;
};

}  // namespace modset
