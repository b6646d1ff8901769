// A RandR server in memory with the rules a real one enforces: a CRTC must lie inside the screen,
// the screen cannot shrink under a CRTC, an output takes only its own modes and drives one CRTC.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "x11/randr_layout.h"
#include "x11/randr_server.h"

namespace modset::testing {

class FakeRandrServer : public RandrServer {
 public:
  int versionNumber = 105;
  RandrScreen screen;
  // As X under a Wayland compositor: every request is taken and nothing changes.
  bool ignoresRequests = false;
  // As Xwayland: every new screen size is refused.
  bool refusesScreenSize = false;
  int grabDepth = 0;
  std::vector<std::string> refusals;  // why a request was refused
  int requestsOutsideGrab = 0;
  // RandR 1.0: the sizes in the server's order.
  std::vector<RandrSize10> sizes;
  // Another client at work: run when a grab begins, before the grabbing client's requests.
  std::function<void(RandrScreen&)> otherClient;
  // A server whose layout cannot be read (the reply fails).
  bool readFails = false;
  // RandR 1.0: a server that refuses every size.
  bool refusesSize10 = false;

  int version() override { return versionNumber; }
  bool readScreen(RandrScreen& out) override {
    if (versionNumber < 102 || readFails) return false;
    out = screen;
    return true;
  }
  bool setCrtc(const RandrCrtc& crtc) override {
    if (grabDepth == 0) ++requestsOutsideGrab;
    if (ignoresRequests) return true;
    RandrCrtc* target = crtcById(crtc.id);
    if (!target) return refuse("no crtc " + std::to_string(crtc.id));
    if (crtc.mode != 0) {
      const RandrMode* mode = findMode(screen, crtc.mode);
      if (!mode) return refuse("no mode");
      const ModeSize shown = scanoutSize(*mode, crtc);
      if (crtc.x + shown.width > screen.width || crtc.y + shown.height > screen.height) {
        return refuse("crtc " + std::to_string(crtc.id) + " outside the screen");
      }
      for (RandrId o : crtc.outputs) {
        RandrOutput* output = outputById(o);
        if (!output) return refuse("no output");
        if (std::find(output->modes.begin(), output->modes.end(), crtc.mode) ==
            output->modes.end()) {
          return refuse("mode not of output " + output->name);
        }
        if (output->crtc != 0 && output->crtc != crtc.id && crtcById(output->crtc)->mode != 0) {
          return refuse("output " + output->name + " busy");
        }
      }
    }
    for (auto& o : screen.outputs) {
      if (o.crtc == crtc.id) o.crtc = 0;
    }
    *target = crtc;
    if (crtc.mode == 0) target->outputs.clear();
    for (RandrId o : target->outputs) outputById(o)->crtc = crtc.id;
    ++screen.timestamp;
    return true;
  }
  bool setScreenSize(int width, int height, int mmWidth, int mmHeight) override {
    if (grabDepth == 0) ++requestsOutsideGrab;
    if (ignoresRequests) return true;
    if (refusesScreenSize) return refuse("screen size refused");
    if (width < screen.minWidth || height < screen.minHeight || width > screen.maxWidth ||
        height > screen.maxHeight) {
      return refuse("screen size out of range");
    }
    for (const auto& c : screen.crtcs) {
      const RandrMode* mode = findMode(screen, c.mode);
      if (!mode) continue;
      const ModeSize shown = scanoutSize(*mode, c);
      if (c.x + shown.width > width || c.y + shown.height > height) {
        return refuse("screen smaller than crtc " + std::to_string(c.id));
      }
    }
    screen.width = width;
    screen.height = height;
    screen.mmWidth = mmWidth;
    screen.mmHeight = mmHeight;
    ++screen.timestamp;
    return true;
  }
  void grab() override {
    if (grabDepth++ == 0 && otherClient) otherClient(screen);
  }
  void ungrab() override { --grabDepth; }
  std::vector<RandrSize10> sizes10() override {
    if (versionNumber <= 0) return {};
    return sizes;
  }
  ModeSize rootSize() override { return {screen.width, screen.height}; }
  bool setSize10(int index) override {
    if (refusesSize10) return false;
    screen.width = sizes.at(static_cast<size_t>(index)).width;
    screen.height = sizes.at(static_cast<size_t>(index)).height;
    return true;
  }

 private:
  bool refuse(const std::string& why) {
    refusals.push_back(why);
    return false;
  }
  RandrCrtc* crtcById(RandrId id) {
    for (auto& c : screen.crtcs) {
      if (c.id == id) return &c;
    }
    return nullptr;
  }
  RandrOutput* outputById(RandrId id) {
    for (auto& o : screen.outputs) {
      if (o.id == id) return &o;
    }
    return nullptr;
  }
};

}  // namespace modset::testing
