#include "win_display.h"

#include <windows.h>

namespace modset {

namespace {

// Mode 0 of the driver's list (not the current settings) with the size put in and only the
// width and height flagged; colour depth and refresh rate are left to Windows.
DEVMODEA switchRecord(ModeSize size) {
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  EnumDisplaySettingsA(nullptr, 0, &mode);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  mode.dmPelsWidth = static_cast<DWORD>(size.width);
  mode.dmPelsHeight = static_cast<DWORD>(size.height);
  return mode;
}

}  // namespace

std::optional<ModeSize> Win32Display::modeAt(int i) {
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsA(nullptr, static_cast<DWORD>(i), &mode)) return std::nullopt;
  return ModeSize{static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight)};
}

ModeSize Win32Display::desktopSize() {
  RECT r{0, 0, 0, 0};
  GetWindowRect(GetDesktopWindow(), &r);
  return ModeSize{r.right - r.left, r.bottom - r.top};
}

TestAnswer Win32Display::testMode(ModeSize size) {
  DEVMODEA mode = switchRecord(size);
  switch (ChangeDisplaySettingsA(&mode, CDS_TEST)) {
    case DISP_CHANGE_SUCCESSFUL:
      return TestAnswer::Successful;
    case DISP_CHANGE_RESTART:
      return TestAnswer::Restart;
    default:
      return TestAnswer::Failed;
  }
}

bool Win32Display::applyMode(ModeSize size) {
  DEVMODEA mode = switchRecord(size);
  ChangeDisplaySettingsA(&mode, CDS_UPDATEREGISTRY);
  return true;
}

}  // namespace modset
