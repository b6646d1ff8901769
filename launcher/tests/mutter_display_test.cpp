// GNOME on Wayland over a compositor in memory that keeps mutter's rules: a configuration names
// every monitor by an existing mode, with the current serial.
#include "wayland/mutter_display.h"

#include <gtest/gtest.h>

#include "application.h"
#include "fakes.h"

namespace modset::testing {
namespace {

using V = std::vector<std::string>;

class FakeMutter : public MutterBus {
 public:
  MutterState state;
  std::vector<uint32_t> methods;        // of every configuration applied
  std::vector<std::string> panelModes;  // eDP-1's mode in every configuration applied
  bool refuses = false;

  bool getCurrentState(MutterState& out) override {
    out = state;
    return true;
  }
  bool applyMonitorsConfig(uint32_t serial, uint32_t method,
                           const std::vector<MutterLogicalConfig>& config) override {
    if (refuses || serial != state.serial) return false;
    std::vector<MutterLogicalMonitor> logical;
    MutterState next = state;
    for (const auto& c : config) {
      MutterLogicalMonitor l{c.x, c.y, c.scale, c.transform, c.primary, {}};
      for (const auto& [connector, modeId] : c.monitors) {
        MutterMonitor* monitor = nullptr;
        for (auto& m : next.monitors) {
          if (m.connector == connector) monitor = &m;
        }
        if (!monitor) return false;
        bool found = false;
        for (auto& mode : monitor->modes) {
          mode.current = mode.id == modeId;
          found = found || mode.current;
        }
        if (!found) return false;
        if (connector == "eDP-1") panelModes.push_back(modeId);
        l.connectors.push_back(connector);
      }
      logical.push_back(l);
    }
    next.logicalMonitors = logical;
    ++next.serial;
    state = next;
    methods.push_back(method);
    return true;
  }
};

MutterMode mode(const char* id, int w, int h, double rate, bool current = false) {
  return {id, w, h, rate, {1.0, 2.0}, current};
}

// A laptop panel (primary, at the right, scale 2) and a monitor left of it; the panel offers
// 800x600 twice (two rates).
MutterState twoMonitors() {
  MutterState s;
  s.serial = 7;
  s.monitors = {
      {"eDP-1",
       {mode("800x600@60.000", 800, 600, 60.0), mode("1024x768@60.000", 1024, 768, 60.0),
        mode("800x600@75.000", 800, 600, 75.0), mode("1280x1024@75.000", 1280, 1024, 75.0, true)}},
      {"HDMI-1", {mode("1920x1080@60.000", 1920, 1080, 60.0, true)}}};
  s.logicalMonitors = {{0, 0, 1.0, 0, false, {"HDMI-1"}}, {1920, 0, 2.0, 0, true, {"eDP-1"}}};
  return s;
}

TEST(MutterDisplay, ListsThePrimaryMonitorsSizesOnceAndSwitchesOnlyIt) {
  FakeMutter mutter;
  mutter.state = twoMonitors();
  MutterDisplay display(mutter);
  Rig rig;
  TMainForm form(TMainFormServices{display, rig.processes, rig.list, rig.messages, rig.shell},
                 {"/opt/modset/Modset", "MODSET=800x600", "game"});
  display.saveLayout();
  const MutterState before = mutter.state;
  EXPECT_FALSE(createMainForm(form, rig.messages));
  EXPECT_EQ(rig.list.lines,
            (V{"1      800 x 600", "2      1024 x 768", "3      1280 x 1024        <Current>"}));
  ASSERT_EQ(rig.processes.starts.size(), 1u);
  EXPECT_EQ(mutter.panelModes, (V{"800x600@75.000", "1280x1024@75.000"}));
  EXPECT_EQ(rig.messages.messages, V{});
  // Both configurations temporary; the whole configuration is back afterwards.
  EXPECT_EQ(mutter.methods, (std::vector<uint32_t>{kMutterTemporary, kMutterTemporary}));
  EXPECT_EQ(currentConfig(mutter.state)->size(), 2u);
  const auto now = *currentConfig(mutter.state);
  const auto then = *currentConfig(before);
  for (size_t i = 0; i < now.size(); ++i) {
    EXPECT_EQ(now[i].monitors, then[i].monitors);
    EXPECT_EQ(now[i].x, then[i].x);
    EXPECT_EQ(now[i].scale, then[i].scale);
    EXPECT_EQ(now[i].primary, then[i].primary);
  }
}

TEST(MutterDisplay, SwitchKeepsTheOtherMonitorAndPicksTheNearestRate) {
  FakeMutter mutter;
  mutter.state = twoMonitors();
  MutterDisplay display(mutter);
  EXPECT_EQ(display.testMode({800, 600}), TestAnswer::Successful);
  EXPECT_EQ(display.testMode({1920, 1080}), TestAnswer::Failed);  // the other monitor's
  EXPECT_TRUE(display.applyMode({800, 600}));
  EXPECT_TRUE(mutter.state.monitors[0].modes[2].current);  // 75 Hz, as before
  EXPECT_TRUE(mutter.state.monitors[1].modes[0].current);
  EXPECT_EQ(mutter.state.logicalMonitors[0].x, 0);
  EXPECT_EQ(mutter.state.logicalMonitors[1].scale, 2.0);
  mutter.refuses = true;
  EXPECT_FALSE(display.applyMode({1024, 768}));
}

TEST(MutterDisplay, TurnedMonitorShowsSizesTurned) {
  FakeMutter mutter;
  mutter.state = twoMonitors();
  mutter.state.logicalMonitors[1].transform = 1;  // 90 degrees
  MutterDisplay display(mutter);
  EXPECT_EQ(modeText(display.desktopSize()), "1024 x 1280");
  EXPECT_EQ(modeText(*display.modeAt(0)), "600 x 800");
}

}  // namespace
}  // namespace modset::testing
