// The display driver on X: sizes and rates through XRandR, the desktop's size from the root window.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "display.h"

namespace modset {

class XRandrDisplay : public DisplayDriver {
 public:
  explicit XRandrDisplay(Display* display);

  // One mode per (size, rate) pair in the server's order, read afresh when i is 0.
  std::optional<ModeSize> modeAt(int i) override;
  ModeSize desktopSize() override;
  // Successful when the server offers the size; X has no restart answer.
  TestAnswer testMode(ModeSize size) override;
  // Switches the running X session to the size; X keeps no setting beyond the session.
  void applyMode(ModeSize size) override;

 private:
  void readModes();
  // The server's index of a size, or -1.
  int sizeIndex(ModeSize size);

  Display* display_;
  Window root_;
  bool hasRandr_;
  std::vector<ModeSize> modes_;
};

}  // namespace modset
