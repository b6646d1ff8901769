// RandrServer over a real X connection (Xlib and libXrandr).
#pragma once

#include <X11/Xlib.h>

#include "randr_server.h"

namespace modset {

class XlibRandrServer : public RandrServer {
 public:
  explicit XlibRandrServer(Display* display);
  int version() override { return version_; }
  bool readScreen(RandrScreen& screen) override;
  bool setCrtc(const RandrCrtc& crtc) override;
  bool setScreenSize(int width, int height, int mmWidth, int mmHeight) override;
  void grab() override;
  void ungrab() override;
  std::vector<RandrSize10> sizes10() override;
  ModeSize rootSize() override;
  bool setSize10(int index) override;
  // Whether the server is Xwayland (its XWAYLAND extension, or outputs named XWAYLAND...): the
  // desktop is then a Wayland compositor's, which X programs cannot switch.
  bool xwayland();

 private:
  Display* display_;
  Window root_;
  int version_ = 0;
  // The screen's size in millimetres as last set (Xlib's copy is only updated by events).
  int mmWidth_;
  int mmHeight_;
};

}  // namespace modset
