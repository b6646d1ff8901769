// The display driver on Windows: EnumDisplaySettingsA and ChangeDisplaySettingsA with DEVMODEA,
// the desktop's size from GetWindowRect of GetDesktopWindow.
#pragma once

#include "display.h"

namespace modset {

class Win32Display : public DisplayDriver {
 public:
  std::optional<ModeSize> modeAt(int i) override;
  ModeSize desktopSize() override;
  // CDS_TEST with mode 0's record, only the width and height flagged.
  TestAnswer testMode(ModeSize size) override;
  // The same record with CDS_UPDATEREGISTRY: switches and stores the size. Windows reports a
  // refused switch, not one that took without effect, so this is always true.
  bool applyMode(ModeSize size) override;
};

}  // namespace modset
