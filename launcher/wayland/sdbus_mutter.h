// MutterBus over the session bus with sd-bus (libsystemd): GetCurrentState and
// ApplyMonitorsConfig of org.gnome.Mutter.DisplayConfig.
#pragma once

#include <memory>

#include "mutter_display.h"

struct sd_bus;

namespace modset {

class SdBusMutter : public MutterBus {
 public:
  // The session bus when mutter's display configuration answers on it; nothing otherwise (no
  // session bus, or another desktop).
  static std::unique_ptr<SdBusMutter> connect();
  ~SdBusMutter() override;
  bool getCurrentState(MutterState& state) override;
  bool applyMonitorsConfig(uint32_t serial, uint32_t method, const MutterConfig& config) override;

 private:
  explicit SdBusMutter(sd_bus* bus) : bus_(bus) {}
  sd_bus* bus_;
};

}  // namespace modset
