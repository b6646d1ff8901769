/*
 * Implements RandrServer over Xlib and libXrandr. The constructor records the extension version
 * once, and each method checks it: the layout requests need 102, while transforms, the primary
 * output and the current-resources read need 103. The RandR 1.0 size calls need only some version
 * above 0. readScreen builds a whole RandrScreen from one resources reply plus a query per CRTC
 * and per output. setCrtc, setScreenSize and setSize10 turn X errors into a false result through
 * ErrorTrap. The millimetre size lives in this object, because readScreen reports it from there
 * and setScreenSize updates it only on success.
 */
#include "xlib_randr_server.h"

#include <X11/extensions/Xrandr.h>

namespace modset {

namespace {

// Requests whose refusal comes back as an X error (a too small screen size) are made with this
// handler in place and followed by XSync, so the error is counted instead of ending the program.
int trappedErrors = 0;
// Handler installed only while an ErrorTrap exists; returning 0 lets Xlib carry on after the
// error.
int countError(Display*, XErrorEvent*) {
  ++trappedErrors;
  return 0;
}

// Must be built before the requests it watches and asked with failed() after them. The XSync in
// the constructor lets errors from earlier requests reach the old handler before the count is
// zeroed. The destructor restores whichever handler was in place before.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    trappedErrors = 0;
    old_ = XSetErrorHandler(countError);
  }
  ~ErrorTrap() { XSetErrorHandler(old_); }
  // XSync waits until the server has handled every request sent so far, so any error they caused
  // has already been counted.
  bool failed() {
    XSync(display_, False);
    return trappedErrors > 0;
  }

 private:
  Display* display_;
  int (*old_)(Display*, XErrorEvent*);
};

// Frames per second: pixel clock over pixels per frame. A double-scanned mode draws each line
// twice, and an interlaced mode shows half its lines per field. For example, 148500000 / (2200 ×
// 1125) = 60 Hz. With the same numbers and interlace, the lines become 562.5 and the rate is 120.
double refreshRate(const XRRModeInfo& m) {
  if (m.hTotal == 0 || m.vTotal == 0) return 0;
  double lines = m.vTotal;
  if (m.modeFlags & RR_DoubleScan) lines *= 2;
  if (m.modeFlags & RR_Interlace) lines /= 2;
  return static_cast<double>(m.dotClock) / (m.hTotal * lines);
}

// Leaves the identity matrix and an empty filter when the request fails or returns nothing.
RandrTransform readTransform(Display* display, RRCrtc crtc) {
  RandrTransform result;
  XRRCrtcTransformAttributes* attributes = nullptr;
  if (!XRRGetCrtcTransform(display, crtc, &attributes) || !attributes) return result;
  // Row by row: i = 5 is row 1, column 2.
  for (int i = 0; i < 9; ++i) {
    result.matrix[static_cast<size_t>(i)] = attributes->currentTransform.matrix[i / 3][i % 3];
  }
  if (attributes->currentFilter) result.filter = attributes->currentFilter;
  result.filterParams.assign(attributes->currentParams,
                             attributes->currentParams + attributes->currentNparams);
  XFree(attributes);
  return result;
}

}  // namespace

// The millimetre size starts from what Xlib recorded when the display was opened. version_ stays 0
// when either query fails, and 1.3 gives 103.
XlibRandrServer::XlibRandrServer(Display* display)
    : display_(display),
      root_(DefaultRootWindow(display)),
      mmWidth_(DisplayWidthMM(display, DefaultScreen(display))),
      mmHeight_(DisplayHeightMM(display, DefaultScreen(display))) {
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  if (XRRQueryExtension(display_, &eventBase, &errorBase) &&
      XRRQueryVersion(display_, &major, &minor)) {
    version_ = major * 100 + minor;
  }
}

// Replaces the whole of screen only once resources were obtained; on failure screen is left
// untouched. The screen size is the root window's geometry, not a value from the resources.
bool XlibRandrServer::readScreen(RandrScreen& screen) {
  if (version_ < 102) return false;
  XRRScreenResources* res = version_ >= 103 ? XRRGetScreenResourcesCurrent(display_, root_)
                                            : XRRGetScreenResources(display_, root_);
  if (!res) return false;
  screen = RandrScreen{};
  const ModeSize root = rootSize();
  screen.width = root.width;
  screen.height = root.height;
  screen.mmWidth = mmWidth_;
  screen.mmHeight = mmHeight_;
  screen.timestamp = res->timestamp;
  screen.configTimestamp = res->configTimestamp;
  XRRGetScreenSizeRange(display_, root_, &screen.minWidth, &screen.minHeight, &screen.maxWidth,
                        &screen.maxHeight);
  if (version_ >= 103) screen.primary = XRRGetOutputPrimary(display_, root_);
  for (int i = 0; i < res->nmode; ++i) {
    const XRRModeInfo& m = res->modes[i];
    screen.modes.push_back(
        {m.id, static_cast<int>(m.width), static_cast<int>(m.height), refreshRate(m)});
  }
  // A CRTC or output whose info query fails is left out rather than failing the read.
  for (int i = 0; i < res->ncrtc; ++i) {
    XRRCrtcInfo* info = XRRGetCrtcInfo(display_, res, res->crtcs[i]);
    if (!info) continue;
    RandrCrtc crtc;
    crtc.id = res->crtcs[i];
    crtc.mode = info->mode;
    crtc.x = info->x;
    crtc.y = info->y;
    crtc.rotation = info->rotation;
    crtc.outputs.assign(info->outputs, info->outputs + info->noutput);
    if (version_ >= 103) crtc.transform = readTransform(display_, crtc.id);
    screen.crtcs.push_back(crtc);
    XRRFreeCrtcInfo(info);
  }
  for (int i = 0; i < res->noutput; ++i) {
    XRROutputInfo* info = XRRGetOutputInfo(display_, res, res->outputs[i]);
    if (!info) continue;
    RandrOutput output;
    output.id = res->outputs[i];
    output.name.assign(info->name, static_cast<size_t>(info->nameLen));
    output.crtc = info->crtc;
    output.modes.assign(info->modes, info->modes + info->nmode);
    screen.outputs.push_back(output);
    XRRFreeOutputInfo(info);
  }
  XRRFreeScreenResources(res);
  return true;
}

// The resources are fetched again on each call because XRRSetCrtcConfig takes them as an argument.
// True only when no X error was trapped and the server answered success.
bool XlibRandrServer::setCrtc(const RandrCrtc& crtc) {
  XRRScreenResources* res = version_ >= 103 ? XRRGetScreenResourcesCurrent(display_, root_)
                                            : XRRGetScreenResources(display_, root_);
  if (!res) return false;
  std::vector<RROutput> outputs(crtc.outputs.begin(), crtc.outputs.end());
  ErrorTrap trap(display_);
  // The transform takes effect with the next configuration of the CRTC. It is sent only when it
  // changes: a server whose CRTCs have no transforms refuses even the identity.
  if (version_ >= 103 && crtc.mode != 0 && readTransform(display_, crtc.id) != crtc.transform) {
    XTransform transform{};
    for (int i = 0; i < 9; ++i) {
      transform.matrix[i / 3][i % 3] = crtc.transform.matrix[static_cast<size_t>(i)];
    }
    std::vector<XFixed> params(crtc.transform.filterParams.begin(),
                               crtc.transform.filterParams.end());
    // A non-identity transform with no filter named is sent with "bilinear"; an identity with no
    // filter is sent with the empty name.
    XRRSetCrtcTransform(display_, crtc.id, &transform,
                        crtc.transform.filter.empty() && !crtc.transform.identity()
                            ? "bilinear"
                            : crtc.transform.filter.c_str(),
                        params.empty() ? nullptr : params.data(), static_cast<int>(params.size()));
  }
  const Status status = XRRSetCrtcConfig(display_, res, crtc.id, CurrentTime, crtc.x, crtc.y,
                                         crtc.mode, static_cast<Rotation>(crtc.rotation),
                                         outputs.empty() ? nullptr : outputs.data(),
                                         static_cast<int>(outputs.size()));
  XRRFreeScreenResources(res);
  return !trap.failed() && status == RRSetConfigSuccess;
}

// XRRSetScreenSize has no reply, so a refused size is visible only as a trapped X error.
bool XlibRandrServer::setScreenSize(int width, int height, int mmWidth, int mmHeight) {
  ErrorTrap trap(display_);
  XRRSetScreenSize(display_, root_, width, height, mmWidth, mmHeight);
  if (trap.failed()) return false;
  mmWidth_ = mmWidth;
  mmHeight_ = mmHeight;
  return true;
}

void XlibRandrServer::grab() {
  XGrabServer(display_);
}

// The XSync makes the ungrab reach the server before this returns.
void XlibRandrServer::ungrab() {
  XUngrabServer(display_);
  XSync(display_, False);
}

// Empty without RandR or when the configuration cannot be read. The order of the list is the index
// setSize10 takes.
std::vector<RandrSize10> XlibRandrServer::sizes10() {
  std::vector<RandrSize10> result;
  if (version_ <= 0) return result;
  XRRScreenConfiguration* config = XRRGetScreenInfo(display_, root_);
  if (!config) return result;
  int sizeCount = 0;
  XRRScreenSize* sizes = XRRConfigSizes(config, &sizeCount);
  for (int s = 0; s < sizeCount; ++s) {
    int rateCount = 0;
    XRRConfigRates(config, s, &rateCount);
    result.push_back({sizes[s].width, sizes[s].height, rateCount});
  }
  XRRFreeScreenConfigInfo(config);
  return result;
}

ModeSize XlibRandrServer::rootSize() {
  Window rootReturn = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  // If the request fails, width and height stay 0 and {0, 0} is returned.
  XGetGeometry(display_, root_, &rootReturn, &x, &y, &width, &height, &border, &depth);
  return {static_cast<int>(width), static_cast<int>(height)};
}

// Keeps the current rotation, so only the size changes.
bool XlibRandrServer::setSize10(int index) {
  XRRScreenConfiguration* config = XRRGetScreenInfo(display_, root_);
  if (!config) return false;
  Rotation rotation = 0;
  XRRConfigCurrentConfiguration(config, &rotation);
  ErrorTrap trap(display_);
  const Status status = XRRSetScreenConfig(display_, config, root_, index, rotation, CurrentTime);
  XRRFreeScreenConfigInfo(config);
  return !trap.failed() && status == RRSetConfigSuccess;
}

}  // namespace modset

namespace modset {

// Checks the extension first; otherwise it falls back to output names starting with "XWAYLAND".
// This second check needs RandR 1.2, since readScreen fails below that.
bool XlibRandrServer::xwayland() {
  int opcode = 0;
  int eventBase = 0;
  int errorBase = 0;
  if (XQueryExtension(display_, "XWAYLAND", &opcode, &eventBase, &errorBase)) return true;
  RandrScreen screen;
  if (!readScreen(screen)) return false;
  for (const auto& o : screen.outputs) {
    // rfind from position 0 matches only at the start: "XWAYLAND0" counts, "eXWAYLAND" does not.
    if (o.name.rfind("XWAYLAND", 0) == 0) return true;
  }
  return false;
}

}  // namespace modset
