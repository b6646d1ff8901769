// GNOME on Wayland: the display driver over mutter's monitor configuration
// (org.gnome.Mutter.DisplayConfig on the session bus), in plain types, so that unit tests stand in
// a compositor. The size Modset shows and changes is the primary logical monitor's (its first
// monitor's mode). A switch changes that monitor's mode and moves the monitors right of it or
// below it by the change in its size, so the layout stays adjacent; the switch back undoes just
// that on the configuration as it is then. Configurations are applied with the temporary method:
// nothing is stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display.h"

namespace modset {

struct MutterMode {
  std::string id;  // "800x600@60.000"
  int width = 0;
  int height = 0;
  double refresh = 0;
  std::vector<double> scales;  // the scales the compositor supports with this mode
  bool current = false;
};

// The monitor properties a configuration can set are the ones the state reports; one the state
// leaves out is left out of the configuration too.
struct MutterMonitorProperties {
  std::optional<bool> underscanning;  // state "is-underscanning", configuration "underscanning"
  std::optional<uint32_t> colorMode;  // "color-mode" in both (newer compositors)
};

inline bool operator==(const MutterMonitorProperties& a, const MutterMonitorProperties& b) {
  return a.underscanning == b.underscanning && a.colorMode == b.colorMode;
}

struct MutterMonitor {
  std::string connector;
  std::vector<MutterMode> modes;  // in the compositor's order
  MutterMonitorProperties properties;
};

struct MutterLogicalMonitor {
  int x = 0;
  int y = 0;
  double scale = 1;
  uint32_t transform = 0;  // 0 normal, 1 90, 2 180, 3 270, 4 to 7 the same flipped
  bool primary = false;
  std::vector<std::string> connectors;
};

inline bool operator==(const MutterLogicalMonitor& a, const MutterLogicalMonitor& b) {
  return a.x == b.x && a.y == b.y && a.scale == b.scale && a.transform == b.transform &&
         a.primary == b.primary && a.connectors == b.connectors;
}

// Layout modes: positions and sizes in logical pixels (a monitor's mode divided by its scale) or
// in physical pixels (the mode as it is).
inline constexpr uint32_t kMutterLayoutLogical = 1;
inline constexpr uint32_t kMutterLayoutPhysical = 2;

// What GetCurrentState tells.
struct MutterState {
  uint32_t serial = 0;
  std::vector<MutterMonitor> monitors;
  std::vector<MutterLogicalMonitor> logicalMonitors;
  std::optional<uint32_t> layoutMode;  // "layout-mode"
  bool layoutModeChangeable = false;   // "supports-changing-layout-mode"
};

// One monitor of a logical monitor in ApplyMonitorsConfig: by connector, with its mode's id.
struct MutterMonitorConfig {
  std::string connector;
  std::string modeId;
  MutterMonitorProperties properties;
};

inline bool operator==(const MutterMonitorConfig& a, const MutterMonitorConfig& b) {
  return a.connector == b.connector && a.modeId == b.modeId && a.properties == b.properties;
}

struct MutterLogicalConfig {
  int x = 0;
  int y = 0;
  double scale = 1;
  uint32_t transform = 0;
  bool primary = false;
  std::vector<MutterMonitorConfig> monitors;
};

// A whole configuration: the logical monitors, and the layout mode where the compositor lets it
// change (otherwise it uses its own).
struct MutterConfig {
  std::vector<MutterLogicalConfig> logicalMonitors;
  std::optional<uint32_t> layoutMode;
};

inline constexpr uint32_t kMutterTemporary = 1;

class MutterBus {
 public:
  virtual ~MutterBus() = default;
  virtual bool getCurrentState(MutterState& state) = 0;
  // False when the compositor refuses the configuration (also when the serial is stale).
  virtual bool applyMonitorsConfig(uint32_t serial, uint32_t method,
                                   const MutterConfig& config) = 0;
};

// The configuration as it is now, every monitor at its current mode and with its properties;
// nothing when a monitor of a logical monitor has no current mode.
std::optional<MutterConfig> currentConfig(const MutterState& state);

class MutterDisplay : public DisplayDriver {
 public:
  explicit MutterDisplay(MutterBus& bus) : bus_(bus) {}
  // The primary monitor's modes as shown (turned by 90 or 270 degrees, width and height swap),
  // in the compositor's order; read afresh when i is 0.
  std::optional<ModeSize> modeAt(int i) override;
  ModeSize desktopSize() override;
  TestAnswer testMode(ModeSize size) override;
  // Applies the configuration with the primary monitor at that size (the mode nearest the
  // current refresh rate), its neighbours moved along, and everything else as it is; false when
  // the compositor refused it or the size did not change.
  bool applyMode(ModeSize size) override;
  void saveLayout() override;
  void noteSwitched() override;
  bool restoreLayout() override;

 private:
  std::optional<MutterState> readState();
  MutterBus& bus_;
  std::vector<ModeSize> modes_;
  // The switched monitor as saved before the switch, and its scale after it.
  struct Saved {
    std::string connector;
    MutterMode mode;
    double scale = 1;
    std::optional<double> switchedScale;
  };
  std::optional<Saved> saved_;
};

}  // namespace modset
