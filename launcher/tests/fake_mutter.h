// A compositor in memory that keeps mutter's rules for a monitor configuration: the current
// serial; every monitor by an existing mode, at a scale that mode supports; one primary logical
// monitor; no two overlapping; each adjacent to another ("Logical monitors not adjacent"); the
// top-left corner at 0, 0; the layout mode only where the state says it may change (otherwise
// its default); monitor properties only where the state reports them, those left out reset.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "wayland/mutter_display.h"

namespace modset::testing {

// The area a logical monitor covers in layout coordinates; apply fills in its size from the mode,
// the transform and, in logical layout mode, the scale.
struct Rect {
  int x, y, width, height;
};

// Edges are half-open, so rectangles that only touch do not overlap: a at x 0 width 1024 and b at
// x 1024 give 1024 < 1024, which is false.
inline bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Sharing a stretch of edge, not just a corner.
inline bool adjacent(const Rect& a, const Rect& b) {
  // Both tests use strict bounds, so ranges that meet at a single point do not count: a
  // {0,0,1024,768} and b {1024,768,800,600} touch only at a corner, rowsMeet fails on 768 < 768
  // and columnsMeet on 1024 < 1024, so they are not adjacent; b at {1024,0,800,600} shares a's
  // right edge and is.
  const bool rowsMeet = a.y < b.y + b.height && b.y < a.y + a.height;
  const bool columnsMeet = a.x < b.x + b.width && b.x < a.x + a.width;
  return ((a.x == b.x + b.width || b.x == a.x + a.width) && rowsMeet) ||
         ((a.y == b.y + b.height || b.y == a.y + a.height) && columnsMeet);
}

class FakeMutter : public MutterBus {
 public:
  // What getCurrentState hands out; apply works on a copy and replaces this only when a
  // configuration is accepted, so a refusal leaves it as it was.
  MutterState state;
  // The layout mode used when a configuration leaves it out; it is written into the state only
  // where the state already reports a layout mode.
  uint32_t defaultLayoutMode = kMutterLayoutPhysical;
  std::vector<uint32_t> methods;        // of every configuration applied
  std::vector<std::string> panelModes;  // eDP-1's mode in every configuration applied
  std::string refusal;                  // why the last configuration was refused
  // When set, every apply fails with the text "refused" before any rule is checked, and the state
  // keeps its monitors.
  bool refuses = false;
  // Applies that find the serial changed just before them (as by a monitor plugged in).
  int staleApplies = 0;

  bool getCurrentState(MutterState& out) override {
    out = state;
    return true;
  }

  // A pending stale apply bumps the serial first, so a configuration built on the serial just read
  // fails the serial check; this happens even when refuses is set. Only accepted configurations
  // are recorded in methods.
  bool applyMonitorsConfig(uint32_t serial, uint32_t method, const MutterConfig& config) override {
    if (staleApplies > 0) {
      --staleApplies;
      ++state.serial;
    }
    refusal = refuses ? "refused" : apply(serial, config);
    if (!refusal.empty()) return false;
    methods.push_back(method);
    return true;
  }

  // Returns a pointer into state.monitors, or nullptr when no monitor has that connector.
  MutterMonitor* monitor(const std::string& connector) {
    for (auto& m : state.monitors) {
      if (m.connector == connector) return &m;
    }
    return nullptr;
  }
  // Returns nullptr for a connector in no logical monitor, as for a monitor left out of the last
  // accepted configuration.
  MutterLogicalMonitor* logical(const std::string& connector) {
    for (auto& l : state.logicalMonitors) {
      if (std::find(l.connectors.begin(), l.connectors.end(), connector) != l.connectors.end()) {
        return &l;
      }
    }
    return nullptr;
  }
  // Returns an empty string when none of the monitor's modes is current, as after an accepted
  // configuration that did not include it.
  std::string currentMode(const std::string& connector) {
    for (const auto& mode : monitor(connector)->modes) {
      if (mode.current) return mode.id;
    }
    return "";
  }

 private:
  // Returns an empty string when the configuration is accepted, otherwise the refusal text; every
  // change is made to next, a copy, so returning early leaves state untouched.
  std::string apply(uint32_t serial, const MutterConfig& config) {
    if (serial != state.serial) return "The requested configuration is based on stale information";
    // Any layout mode at all is refused while the state marks it unchangeable, even one equal to
    // the current mode.
    if (config.layoutMode && !state.layoutModeChangeable) return "Can't set layout mode";
    const uint32_t layoutMode = config.layoutMode.value_or(defaultLayoutMode);
    MutterState next = state;
    // Every monitor starts with no current mode and its reported properties reset, so a monitor or
    // property the configuration leaves out ends off or at its default.
    for (auto& m : next.monitors) {
      for (auto& mode : m.modes) mode.current = false;
      if (m.properties.underscanning) m.properties.underscanning = false;
      if (m.properties.colorMode) m.properties.colorMode = 0;
    }
    next.logicalMonitors.clear();
    std::vector<Rect> rects;
    int primaries = 0;
    for (const auto& c : config.logicalMonitors) {
      if (c.monitors.empty()) return "Empty logical monitor";
      MutterLogicalMonitor l{c.x, c.y, c.scale, c.transform, c.primary, {}};
      Rect rect{c.x, c.y, 0, 0};
      for (const auto& mc : c.monitors) {
        MutterMonitor* m = nullptr;
        // There is no break, so if the state lists a connector twice the last match is used.
        for (auto& candidate : next.monitors) {
          if (candidate.connector == mc.connector) m = &candidate;
        }
        if (!m) return "Monitor not found";
        auto mode = std::find_if(m->modes.begin(), m->modes.end(),
                                 [&](const MutterMode& x) { return x.id == mc.modeId; });
        if (mode == m->modes.end()) return "Monitor mode not found";
        // The scale must equal one listed for that exact mode, compared as floating point.
        if (std::find(mode->scales.begin(), mode->scales.end(), c.scale) == mode->scales.end()) {
          return "Scale not valid for resolution";
        }
        // A request for underscanning is refused where the monitor's properties, after the reset
        // above, do not carry it.
        if (mc.properties.underscanning && !m->properties.underscanning) {
          return "Underscanning requested but unsupported";
        }
        mode->current = true;
        if (mc.properties.underscanning) m->properties.underscanning = mc.properties.underscanning;
        if (mc.properties.colorMode) m->properties.colorMode = mc.properties.colorMode;
        // Odd transforms turn the mode a quarter, so width and height swap: 1920 x 1080 at
        // transform 1 covers 1080 wide and 1920 high.
        int w = c.transform % 2 == 1 ? mode->height : mode->width;
        int h = c.transform % 2 == 1 ? mode->width : mode->height;
        // In logical layout the size is divided by the scale and rounded: 2560 x 1440 at 2.0
        // covers 1280 x 720, 1920 at 1.5 gives 1280.
        if (layoutMode == kMutterLayoutLogical) {
          w = static_cast<int>(std::lround(w / c.scale));
          h = static_cast<int>(std::lround(h / c.scale));
        }
        // Each monitor of the logical monitor overwrites the size, so the last one listed decides
        // the rectangle.
        rect.width = w;
        rect.height = h;
        // Only logical monitors accepted earlier in this configuration are in next, since l is
        // pushed after this loop.
        if (connectorTaken(next, mc.connector)) return "Monitor used twice";
        l.connectors.push_back(mc.connector);
      }
      primaries += c.primary ? 1 : 0;
      rects.push_back(rect);
      next.logicalMonitors.push_back(l);
    }
    // Exactly one primary is needed; this also means rects holds at least one rectangle before
    // front() below.
    if (primaries == 0) return "Config is missing primary logical";
    if (primaries > 1) return "Config contains multiple primary logical monitors";
    int minX = rects.front().x;
    int minY = rects.front().y;
    for (size_t i = 0; i < rects.size(); ++i) {
      minX = std::min(minX, rects[i].x);
      minY = std::min(minY, rects[i].y);
      // A lone logical monitor needs no neighbour; otherwise each needs at least one adjacent
      // rectangle, and none may overlap another.
      bool hasNeighbour = rects.size() == 1;
      for (size_t j = 0; j < rects.size(); ++j) {
        if (i == j) continue;
        if (overlap(rects[i], rects[j])) return "Logical monitors overlap";
        hasNeighbour = hasNeighbour || adjacent(rects[i], rects[j]);
      }
      if (!hasNeighbour) return "Logical monitors not adjacent";
    }
    // The smallest x and the smallest y, taken separately, must both be 0: a single monitor at
    // 100, 0 is refused.
    if (minX != 0 || minY != 0) return "Logical monitors positions are offset";
    // A state that reports no layout mode keeps reporting none.
    if (next.layoutMode) next.layoutMode = layoutMode;
    // Panel modes are recorded only after every rule has passed, once per eDP-1 entry.
    for (const auto& c : config.logicalMonitors) {
      for (const auto& mc : c.monitors) {
        if (mc.connector == "eDP-1") panelModes.push_back(mc.modeId);
      }
    }
    // The new serial makes any configuration built on the old state stale.
    ++next.serial;
    state = next;
    return "";
  }

  static bool connectorTaken(const MutterState& s, const std::string& connector) {
    for (const auto& l : s.logicalMonitors) {
      for (const auto& c : l.connectors) {
        if (c == connector) return true;
      }
    }
    return false;
  }
};

}  // namespace modset::testing
