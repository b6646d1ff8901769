#include "mutter_display.h"

#include <algorithm>
#include <cmath>

namespace modset {

namespace {

const MutterMonitor* findMonitor(const MutterState& state, const std::string& connector) {
  for (const auto& m : state.monitors) {
    if (m.connector == connector) return &m;
  }
  return nullptr;
}

const MutterMode* currentMode(const MutterMonitor& monitor) {
  for (const auto& m : monitor.modes) {
    if (m.current) return &m;
  }
  return nullptr;
}

// The primary logical monitor (the first one when none is marked) and its first monitor.
struct Primary {
  const MutterLogicalMonitor* logical = nullptr;
  const MutterMonitor* monitor = nullptr;
};

Primary primaryOf(const MutterState& state) {
  const MutterLogicalMonitor* logical = nullptr;
  for (const auto& l : state.logicalMonitors) {
    if (l.primary) logical = &l;
  }
  if (!logical && !state.logicalMonitors.empty()) logical = &state.logicalMonitors.front();
  if (!logical || logical->connectors.empty()) return {};
  return {logical, findMonitor(state, logical->connectors.front())};
}

ModeSize shown(const MutterMode& mode, uint32_t transform) {
  if (transform % 2 == 1) return {mode.height, mode.width};
  return {mode.width, mode.height};
}

bool sameSize(ModeSize a, ModeSize b) {
  return a.width == b.width && a.height == b.height;
}

}  // namespace

std::optional<std::vector<MutterLogicalConfig>> currentConfig(const MutterState& state) {
  std::vector<MutterLogicalConfig> config;
  for (const auto& l : state.logicalMonitors) {
    MutterLogicalConfig c{l.x, l.y, l.scale, l.transform, l.primary, {}};
    for (const auto& connector : l.connectors) {
      const MutterMonitor* monitor = findMonitor(state, connector);
      const MutterMode* mode = monitor ? currentMode(*monitor) : nullptr;
      if (!mode) return std::nullopt;
      c.monitors.emplace_back(connector, mode->id);
    }
    config.push_back(std::move(c));
  }
  return config;
}

std::optional<MutterState> MutterDisplay::readState() {
  MutterState state;
  if (!bus_.getCurrentState(state)) return std::nullopt;
  return state;
}

std::optional<ModeSize> MutterDisplay::modeAt(int i) {
  if (i == 0) {
    modes_.clear();
    if (const auto state = readState()) {
      const Primary p = primaryOf(*state);
      if (p.monitor) {
        for (const auto& m : p.monitor->modes) modes_.push_back(shown(m, p.logical->transform));
      }
    }
  }
  if (i < 0 || static_cast<size_t>(i) >= modes_.size()) return std::nullopt;
  return modes_[static_cast<size_t>(i)];
}

ModeSize MutterDisplay::desktopSize() {
  if (const auto state = readState()) {
    const Primary p = primaryOf(*state);
    const MutterMode* mode = p.monitor ? currentMode(*p.monitor) : nullptr;
    if (mode) return shown(*mode, p.logical->transform);
  }
  return {};
}

TestAnswer MutterDisplay::testMode(ModeSize size) {
  const auto state = readState();
  if (!state) return TestAnswer::Failed;
  const Primary p = primaryOf(*state);
  if (!p.monitor) return TestAnswer::Failed;
  for (const auto& m : p.monitor->modes) {
    if (sameSize(shown(m, p.logical->transform), size)) return TestAnswer::Successful;
  }
  return TestAnswer::Failed;
}

bool MutterDisplay::applyMode(ModeSize size) {
  const auto state = readState();
  if (!state) return false;
  const Primary p = primaryOf(*state);
  if (!p.monitor) return false;
  const MutterMode* now = currentMode(*p.monitor);
  const double rate = now ? now->refresh : 0;
  const MutterMode* chosen = nullptr;
  for (const auto& m : p.monitor->modes) {
    if (!sameSize(shown(m, p.logical->transform), size)) continue;
    if (!chosen || std::fabs(m.refresh - rate) < std::fabs(chosen->refresh - rate)) chosen = &m;
  }
  auto config = currentConfig(*state);
  if (!chosen || !config) return false;
  for (size_t i = 0; i < state->logicalMonitors.size(); ++i) {
    if (&state->logicalMonitors[i] != p.logical) continue;
    MutterLogicalConfig& c = (*config)[i];
    c.monitors.front().second = chosen->id;
    // A scale the new mode does not support falls back to 1.
    if (!chosen->scales.empty() &&
        std::find(chosen->scales.begin(), chosen->scales.end(), c.scale) == chosen->scales.end()) {
      c.scale = 1;
    }
  }
  if (!bus_.applyMonitorsConfig(state->serial, kMutterTemporary, *config)) return false;
  return sameSize(desktopSize(), size);
}

void MutterDisplay::saveLayout() {
  saved_.reset();
  if (const auto state = readState()) saved_ = currentConfig(*state);
}

bool MutterDisplay::restoreLayout() {
  if (!saved_) return false;
  const auto state = readState();
  if (!state) return false;
  const auto now = currentConfig(*state);
  auto same = [](const std::vector<MutterLogicalConfig>& a,
                 const std::vector<MutterLogicalConfig>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].scale != b[i].scale ||
          a[i].transform != b[i].transform || a[i].primary != b[i].primary ||
          a[i].monitors != b[i].monitors) {
        return false;
      }
    }
    return true;
  };
  if (now && same(*now, *saved_)) return true;
  if (!bus_.applyMonitorsConfig(state->serial, kMutterTemporary, *saved_)) return false;
  const auto after = readState();
  const auto config = after ? currentConfig(*after) : std::nullopt;
  return config && same(*config, *saved_);
}

}  // namespace modset
