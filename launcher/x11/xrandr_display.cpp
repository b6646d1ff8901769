#include "xrandr_display.h"

#include <X11/extensions/Xrandr.h>

namespace modset {

XRandrDisplay::XRandrDisplay(Display* display)
    : display_(display), root_(DefaultRootWindow(display)) {
  int eventBase = 0;
  int errorBase = 0;
  hasRandr_ = XRRQueryExtension(display_, &eventBase, &errorBase) != 0;
}

void XRandrDisplay::readModes() {
  modes_.clear();
  if (!hasRandr_) return;
  XRRScreenConfiguration* config = XRRGetScreenInfo(display_, root_);
  if (!config) return;
  int sizeCount = 0;
  XRRScreenSize* sizes = XRRConfigSizes(config, &sizeCount);
  for (int s = 0; s < sizeCount; ++s) {
    int rateCount = 0;
    XRRConfigRates(config, s, &rateCount);
    for (int r = 0; r < (rateCount > 0 ? rateCount : 1); ++r) {
      modes_.push_back({sizes[s].width, sizes[s].height});
    }
  }
  XRRFreeScreenConfigInfo(config);
}

std::optional<ModeSize> XRandrDisplay::modeAt(int i) {
  if (i == 0) readModes();
  if (i < 0 || static_cast<size_t>(i) >= modes_.size()) return std::nullopt;
  return modes_[static_cast<size_t>(i)];
}

ModeSize XRandrDisplay::desktopSize() {
  Window rootReturn = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  XGetGeometry(display_, root_, &rootReturn, &x, &y, &width, &height, &border, &depth);
  return {static_cast<int>(width), static_cast<int>(height)};
}

int XRandrDisplay::sizeIndex(ModeSize size) {
  if (!hasRandr_) return -1;
  XRRScreenConfiguration* config = XRRGetScreenInfo(display_, root_);
  if (!config) return -1;
  int sizeCount = 0;
  XRRScreenSize* sizes = XRRConfigSizes(config, &sizeCount);
  int found = -1;
  for (int s = 0; s < sizeCount && found < 0; ++s) {
    if (sizes[s].width == size.width && sizes[s].height == size.height) found = s;
  }
  XRRFreeScreenConfigInfo(config);
  return found;
}

TestAnswer XRandrDisplay::testMode(ModeSize size) {
  return sizeIndex(size) >= 0 ? TestAnswer::Successful : TestAnswer::Failed;
}

void XRandrDisplay::applyMode(ModeSize size) {
  const int index = sizeIndex(size);
  if (index < 0) return;
  XRRScreenConfiguration* config = XRRGetScreenInfo(display_, root_);
  if (!config) return;
  Rotation rotation = 0;
  XRRConfigCurrentConfiguration(config, &rotation);
  XRRSetScreenConfig(display_, config, root_, index, rotation, CurrentTime);
  XRRFreeScreenConfigInfo(config);
  XSync(display_, False);
}

}  // namespace modset
