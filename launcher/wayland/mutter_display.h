// GNOME on Wayland: the display driver over mutter's monitor configuration
// (org.gnome.Mutter.DisplayConfig on the session bus), in plain types, so that unit tests stand in
// a compositor. The size Modset shows and changes is the primary logical monitor's (its first
// monitor's mode); a switch changes that monitor's mode only, and the whole configuration comes
// back afterwards. Configurations are applied with the temporary method: nothing is stored.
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

struct MutterMonitor {
  std::string connector;
  std::vector<MutterMode> modes;  // in the compositor's order
};

struct MutterLogicalMonitor {
  int x = 0;
  int y = 0;
  double scale = 1;
  uint32_t transform = 0;  // 0 normal, 1 90, 2 180, 3 270, 4 to 7 the same flipped
  bool primary = false;
  std::vector<std::string> connectors;
};

// What GetCurrentState tells.
struct MutterState {
  uint32_t serial = 0;
  std::vector<MutterMonitor> monitors;
  std::vector<MutterLogicalMonitor> logicalMonitors;
};

// One logical monitor of ApplyMonitorsConfig: each monitor by connector with its mode's id.
struct MutterLogicalConfig {
  int x = 0;
  int y = 0;
  double scale = 1;
  uint32_t transform = 0;
  bool primary = false;
  std::vector<std::pair<std::string, std::string>> monitors;
};

inline constexpr uint32_t kMutterTemporary = 1;

class MutterBus {
 public:
  virtual ~MutterBus() = default;
  virtual bool getCurrentState(MutterState& state) = 0;
  // False when the compositor refuses the configuration.
  virtual bool applyMonitorsConfig(uint32_t serial, uint32_t method,
                                   const std::vector<MutterLogicalConfig>& config) = 0;
};

// The configuration as it is now, every monitor at its current mode; nothing when a monitor of
// a logical monitor has no current mode.
std::optional<std::vector<MutterLogicalConfig>> currentConfig(const MutterState& state);

class MutterDisplay : public DisplayDriver {
 public:
  explicit MutterDisplay(MutterBus& bus) : bus_(bus) {}
  // The primary monitor's modes as shown (turned by 90 or 270 degrees, width and height swap),
  // in the compositor's order; read afresh when i is 0.
  std::optional<ModeSize> modeAt(int i) override;
  ModeSize desktopSize() override;
  TestAnswer testMode(ModeSize size) override;
  // Applies the configuration with the primary monitor at that size (the mode nearest the
  // current refresh rate) and everything else as it is; false when the compositor refused it or
  // the size did not change.
  bool applyMode(ModeSize size) override;
  void saveLayout() override;
  bool restoreLayout() override;

 private:
  std::optional<MutterState> readState();
  MutterBus& bus_;
  std::vector<ModeSize> modes_;
  std::optional<std::vector<MutterLogicalConfig>> saved_;
};

}  // namespace modset
