// A desktop that does not let programs change its size: a Wayland compositor whose own interface
// Modset does not know, where X programs run under Xwayland and every switch is refused or has
// no effect. The list holds the current size only, and every switch is refused, with one line on
// standard error that says why, so that no switch is ever reported as done.
#pragma once

#include "display.h"

namespace modset {

inline constexpr char kFixedSizeDesktop[] =
    "Modset: this desktop does not let programs change its size";

class FixedSizeDisplay : public DisplayDriver {
 public:
  // inner tells the current size (Xwayland's view of the desktop).
  explicit FixedSizeDisplay(DisplayDriver& inner) : inner_(inner) {}
  std::optional<ModeSize> modeAt(int i) override {
    if (i != 0) return std::nullopt;
    return inner_.desktopSize();
  }
  ModeSize desktopSize() override { return inner_.desktopSize(); }
  TestAnswer testMode(ModeSize) override { return TestAnswer::Failed; }
  bool applyMode(ModeSize) override { return false; }
  std::string refusalReason() override { return kFixedSizeDesktop; }
  // Nothing was changed, so nothing is to be put back.
  bool restoreLayout() override { return true; }

 private:
  DisplayDriver& inner_;
};

}  // namespace modset
