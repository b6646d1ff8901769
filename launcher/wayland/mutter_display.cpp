#include "mutter_display.h"

#include <algorithm>
#include <cmath>

namespace modset {

namespace {

// Tries of the switch back when the configuration changed between its read and its apply.
constexpr int kRestoreTries = 5;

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

const MutterMode* modeById(const MutterMonitor& monitor, const std::string& id) {
  for (const auto& m : monitor.modes) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

bool supportsScale(const MutterMode& mode, double scale) {
  return mode.scales.empty() ||
         std::find(mode.scales.begin(), mode.scales.end(), scale) != mode.scales.end();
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

// The index of the logical monitor whose first monitor is on the connector, or -1.
int logicalIndexOf(const MutterState& state, const std::string& connector) {
  for (size_t i = 0; i < state.logicalMonitors.size(); ++i) {
    const auto& connectors = state.logicalMonitors[i].connectors;
    if (!connectors.empty() && connectors.front() == connector) return static_cast<int>(i);
  }
  return -1;
}

ModeSize shown(const MutterMode& mode, uint32_t transform) {
  if (transform % 2 == 1) return {mode.height, mode.width};
  return {mode.width, mode.height};
}

bool sameSize(ModeSize a, ModeSize b) {
  return a.width == b.width && a.height == b.height;
}

// The room a logical monitor takes in the layout: its mode as shown, divided by its scale when
// the layout counts logical pixels.
ModeSize extent(const MutterState& state, const MutterMode& mode, uint32_t transform,
                double scale) {
  ModeSize size = shown(mode, transform);
  if (state.layoutMode == kMutterLayoutLogical && scale > 0) {
    size.width = static_cast<int>(std::lround(size.width / scale));
    size.height = static_cast<int>(std::lround(size.height / scale));
  }
  return size;
}

// The current configuration with logical monitor `index` at mode `to` and `scale`. Monitors
// right of it (and not wholly above it) move by the change in its width; the others below it
// (and not wholly left of it) by the change in its height. So neighbours stay adjacent, as the
// compositor requires, and the same call with the old mode moves them back.
std::optional<MutterConfig> resized(const MutterState& state, size_t index, const MutterMode& to,
                                    double scale) {
  auto config = currentConfig(state);
  if (!config) return std::nullopt;
  const MutterLogicalMonitor& switched = state.logicalMonitors[index];
  const MutterMonitor* monitor = findMonitor(state, switched.connectors.front());
  const MutterMode* now = monitor ? currentMode(*monitor) : nullptr;
  if (!now) return std::nullopt;
  const ModeSize before = extent(state, *now, switched.transform, switched.scale);
  const ModeSize after = extent(state, to, switched.transform, scale);
  const int right = switched.x + before.width;
  const int bottom = switched.y + before.height;
  for (size_t i = 0; i < state.logicalMonitors.size(); ++i) {
    MutterLogicalConfig& c = config->logicalMonitors[i];
    if (i == index) {
      c.monitors.front().modeId = to.id;
      c.scale = scale;
      continue;
    }
    // Every monitor of the configuration has a current mode (currentConfig checked).
    const MutterLogicalMonitor& l = state.logicalMonitors[i];
    if (l.connectors.empty()) continue;
    const MutterMonitor* m = findMonitor(state, l.connectors.front());
    const ModeSize size = extent(state, *currentMode(*m), l.transform, l.scale);
    if (l.x >= right && l.y + size.height > switched.y) {
      c.x += after.width - before.width;
    } else if (l.y >= bottom && l.x + size.width > switched.x) {
      c.y += after.height - before.height;
    }
  }
  return config;
}

}  // namespace

std::optional<MutterConfig> currentConfig(const MutterState& state) {
  MutterConfig config;
  if (state.layoutModeChangeable) config.layoutMode = state.layoutMode;
  for (const auto& l : state.logicalMonitors) {
    MutterLogicalConfig c{l.x, l.y, l.scale, l.transform, l.primary, {}};
    for (const auto& connector : l.connectors) {
      const MutterMonitor* monitor = findMonitor(state, connector);
      const MutterMode* mode = monitor ? currentMode(*monitor) : nullptr;
      if (!mode) return std::nullopt;
      c.monitors.push_back({connector, mode->id, monitor->properties});
    }
    config.logicalMonitors.push_back(std::move(c));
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
  if (!chosen) return false;
  // A scale the new mode does not support falls back to 1.
  const double scale = supportsScale(*chosen, p.logical->scale) ? p.logical->scale : 1;
  const auto index = static_cast<size_t>(p.logical - state->logicalMonitors.data());
  const auto config = resized(*state, index, *chosen, scale);
  if (!config || !bus_.applyMonitorsConfig(state->serial, kMutterTemporary, *config)) return false;
  return sameSize(desktopSize(), size);
}

void MutterDisplay::saveLayout() {
  saved_.reset();
  const auto state = readState();
  if (!state) return;
  const Primary p = primaryOf(*state);
  const MutterMode* mode = p.monitor ? currentMode(*p.monitor) : nullptr;
  if (mode) saved_ = Saved{p.monitor->connector, *mode, p.logical->scale, std::nullopt};
}

void MutterDisplay::noteSwitched() {
  if (!saved_) return;
  const auto state = readState();
  const int index = state ? logicalIndexOf(*state, saved_->connector) : -1;
  if (index >= 0) saved_->switchedScale = state->logicalMonitors[index].scale;
}

bool MutterDisplay::restoreLayout() {
  if (!saved_) return false;
  for (int tries = 0; tries < kRestoreTries; ++tries) {
    const auto state = readState();
    if (!state) return false;
    // The switched monitor unplugged, turned off, or another one on its connector: nothing of
    // the switch is left to undo.
    const int index = logicalIndexOf(*state, saved_->connector);
    if (index < 0) return true;
    const MutterLogicalMonitor& logical = state->logicalMonitors[static_cast<size_t>(index)];
    const MutterMonitor* monitor = findMonitor(*state, saved_->connector);
    const MutterMode* target = monitor ? modeById(*monitor, saved_->mode.id) : nullptr;
    const MutterMode* now = monitor ? currentMode(*monitor) : nullptr;
    if (!target || !now) return true;
    // The scale comes back when the switch changed it and nobody has changed it since.
    double scale = logical.scale;
    if (!saved_->switchedScale || scale == *saved_->switchedScale) scale = saved_->scale;
    if (!supportsScale(*target, scale))
      scale = supportsScale(*target, logical.scale) ? logical.scale : 1;
    if (now->id == target->id && scale == logical.scale) return true;
    const auto config = resized(*state, static_cast<size_t>(index), *target, scale);
    if (!config) return false;
    if (bus_.applyMonitorsConfig(state->serial, kMutterTemporary, *config)) {
      const auto after = readState();
      const MutterMonitor* m = after ? findMonitor(*after, saved_->connector) : nullptr;
      const MutterMode* mode = m ? currentMode(*m) : nullptr;
      return mode && mode->id == target->id;
    }
    // Refused: try again only when the configuration changed under the request.
    const auto after = readState();
    if (!after || after->serial == state->serial) return false;
  }
  return false;
}

}  // namespace modset
