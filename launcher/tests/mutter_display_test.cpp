// GNOME on Wayland over a compositor in memory that keeps mutter's rules (fake_mutter.h).
#include "wayland/mutter_display.h"

#include <gtest/gtest.h>

#include <functional>

#include "application.h"
#include "fake_mutter.h"
#include "fakes.h"

namespace modset {

// Lets gtest print a logical monitor in failure messages as its first connector, position, scale,
// transform and a primary mark.
void PrintTo(const MutterLogicalMonitor& l, std::ostream* os) {
  *os << l.connectors.front() << " at " << l.x << "," << l.y << " scale " << l.scale
      << " transform " << l.transform << (l.primary ? " primary" : "");
}

namespace testing {
namespace {

using V = std::vector<std::string>;

// Every mode built here offers scales 1 and 2; the caller passes whether it is the monitor's
// current one.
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
        mode("800x600@75.000", 800, 600, 75.0), mode("1280x1024@75.000", 1280, 1024, 75.0, true)},
       {}},
      {"HDMI-1", {mode("1920x1080@60.000", 1920, 1080, 60.0, true)}, {}}};
  // Logical monitors hold x, y, scale, transform, primary and connectors: HDMI-1 at 0,0 and the
  // scale-2 primary panel at x 1920, to its right.
  s.logicalMonitors = {{0, 0, 1.0, 0, false, {"HDMI-1"}}, {1920, 0, 2.0, 0, true, {"eDP-1"}}};
  s.layoutMode = kMutterLayoutPhysical;
  return s;
}

// The whole launcher with MODSET=800x600 over the fake compositor: the list shows only the primary
// panel's sizes, 800 x 600 once despite its two rates, the program starts once, and the switch and
// the switch back are both applied as temporary configurations.
TEST(MutterDisplay, ListsThePrimaryMonitorsSizesOnceAndSwitchesOnlyIt) {
  FakeMutter mutter;
  mutter.state = twoMonitors();
  MutterDisplay display(mutter);
  Rig rig;
  TMainForm form(TMainFormServices{display, rig.processes, rig.list, rig.messages, rig.shell},
                 {"/opt/modset/Modset", "MODSET=800x600", "game"});
  // Saved before the form starts, as the guardian does before the switch.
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
  EXPECT_EQ(currentConfig(mutter.state)->logicalMonitors.size(), 2u);
  const auto now = *currentConfig(mutter.state);
  const auto then = *currentConfig(before);
  // Compares each logical monitor in order, by connectors, x, scale and primary, against the
  // configuration before the run.
  for (size_t i = 0; i < now.logicalMonitors.size(); ++i) {
    EXPECT_EQ(now.logicalMonitors[i].monitors, then.logicalMonitors[i].monitors);
    EXPECT_EQ(now.logicalMonitors[i].x, then.logicalMonitors[i].x);
    EXPECT_EQ(now.logicalMonitors[i].scale, then.logicalMonitors[i].scale);
    EXPECT_EQ(now.logicalMonitors[i].primary, then.logicalMonitors[i].primary);
  }
}

TEST(MutterDisplay, SwitchKeepsTheOtherMonitorAndPicksTheNearestRate) {
  FakeMutter mutter;
  mutter.state = twoMonitors();
  MutterDisplay display(mutter);
  EXPECT_EQ(display.testMode({800, 600}), TestAnswer::Successful);
  // 1920 x 1080 is offered only by HDMI-1, which is not the primary, so the test fails.
  EXPECT_EQ(display.testMode({1920, 1080}), TestAnswer::Failed);  // the other monitor's
  EXPECT_TRUE(display.applyMode({800, 600}));
  EXPECT_TRUE(mutter.state.monitors[0].modes[2].current);  // 75 Hz, as before
  EXPECT_TRUE(mutter.state.monitors[1].modes[0].current);
  // HDMI-1 lies left of the panel, so the panel's shrinking leaves it at x 0, and the panel keeps
  // scale 2.
  EXPECT_EQ(mutter.state.logicalMonitors[0].x, 0);
  EXPECT_EQ(mutter.state.logicalMonitors[1].scale, 2.0);
  // A compositor that refuses the configuration makes applyMode return false.
  mutter.refuses = true;
  EXPECT_FALSE(display.applyMode({1024, 768}));
}

TEST(MutterDisplay, TurnedMonitorShowsSizesTurned) {
  FakeMutter mutter;
  mutter.state = twoMonitors();
  mutter.state.logicalMonitors[1].transform = 1;  // 90 degrees
  MutterDisplay display(mutter);
  // Transform 1 swaps width and height: the current 1280 x 1024 reads 1024 x 1280, and the first
  // mode, 800 x 600, reads 600 x 800.
  EXPECT_EQ(modeText(display.desktopSize()), "1024 x 1280");
  EXPECT_EQ(modeText(*display.modeAt(0)), "600 x 800");
}

using Logical = std::vector<MutterLogicalMonitor>;

// DP-1, the primary (800x600, 1024x768 and 1280x1024, the last current unless told), and DP-2
// and DP-3 with 1920x1080 only; DP-3 is connected but off unless placed.
MutterState desk(Logical logical, const std::string& dp1Mode = "1280x1024@60.000") {
  // Marks as current the DP-1 mode whose id equals dp1Mode, so a case can start DP-1 at another
  // size.
  auto dp1 = [&](const char* id, int w, int h) { return mode(id, w, h, 60.0, id == dp1Mode); };
  MutterState s;
  s.serial = 3;
  s.monitors = {{"DP-1",
                 {dp1("800x600@60.000", 800, 600), dp1("1024x768@60.000", 1024, 768),
                  dp1("1280x1024@60.000", 1280, 1024)},
                 {}},
                {"DP-2", {mode("1920x1080@60.000", 1920, 1080, 60.0, true)}, {}},
                {"DP-3", {mode("1920x1080@60.000", 1920, 1080, 60.0)}, {}}};
  // DP-3's mode is current only when one of the given logical monitors uses DP-3, so a monitor
  // left unplaced counts as off.
  s.monitors[2].modes[0].current = false;
  for (const auto& l : logical) {
    if (l.connectors.front() == "DP-3") s.monitors[2].modes[0].current = true;
  }
  s.logicalMonitors = std::move(logical);
  s.layoutMode = kMutterLayoutPhysical;
  return s;
}

// Unturned, scale 1 unless given, and only DP-1 is primary.
MutterLogicalMonitor at(const char* connector, int x, int y, double scale = 1) {
  return {x, y, scale, 0, std::string(connector) == "DP-1", {connector}};
}

// One layout case: the logical monitors before the switch, the size DP-1 switches to, the layout
// expected while switched, DP-1's starting mode and the layout mode.
struct Arrangement {
  const char* name;
  Logical before;
  ModeSize to;
  Logical during;
  const char* dp1Mode = "1280x1024@60.000";
  uint32_t layoutMode = kMutterLayoutPhysical;
};

void PrintTo(const Arrangement& a, std::ostream* os) {
  *os << a.name;
}

class MutterArrangement : public ::testing::TestWithParam<Arrangement> {};

// Whatever the primary's neighbours, the switch leaves the layout adjacent (the compositor
// refuses it otherwise) and the switch back puts every monitor where it was.
TEST_P(MutterArrangement, NeighboursFollowThePrimaryAndGoBack) {
  const Arrangement& a = GetParam();
  FakeMutter mutter;
  mutter.state = desk(a.before, a.dp1Mode);
  // Sets the fake's default layout mode as well as the current one to the case's.
  mutter.state.layoutMode = mutter.defaultLayoutMode = a.layoutMode;
  const MutterState before = mutter.state;
  MutterDisplay display(mutter);
  display.saveLayout();
  ASSERT_TRUE(display.applyMode(a.to)) << mutter.refusal;
  // Called in the guardian's order: save, switch, note, restore.
  display.noteSwitched();
  EXPECT_EQ(mutter.state.logicalMonitors, a.during);
  ASSERT_TRUE(display.restoreLayout()) << mutter.refusal;
  // The restore must give back exactly the earlier logical monitors and both monitors' earlier
  // modes.
  EXPECT_EQ(mutter.state.logicalMonitors, before.logicalMonitors);
  EXPECT_EQ(mutter.currentMode("DP-1"), a.dp1Mode);
  EXPECT_EQ(mutter.currentMode("DP-2"), "1920x1080@60.000");
}

// Monitors right of or below DP-1 shift by its change in size: Right moves DP-2 from 1280 to 800,
// TwoToTheRight shifts both neighbours by 1280 - 1024 = 256, to 1024 and 2944. A neighbour to the
// left or above stays put. ScaledInLogicalPixels counts logical pixels: DP-1 at scale 2 is 1280 /
// 2 = 640 wide before and 800 / 2 = 400 after, so DP-2 moves from 640 to 400.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MutterArrangement,
    ::testing::Values(Arrangement{"Right",
                                  {at("DP-1", 0, 0), at("DP-2", 1280, 0)},
                                  {800, 600},
                                  {at("DP-1", 0, 0), at("DP-2", 800, 0)}},
                      Arrangement{"Below",
                                  {at("DP-1", 0, 0), at("DP-2", 0, 1024)},
                                  {800, 600},
                                  {at("DP-1", 0, 0), at("DP-2", 0, 600)}},
                      Arrangement{"Left",
                                  {at("DP-2", 0, 0), at("DP-1", 1920, 0)},
                                  {800, 600},
                                  {at("DP-2", 0, 0), at("DP-1", 1920, 0)}},
                      Arrangement{"Above",
                                  {at("DP-2", 0, 0), at("DP-1", 0, 1080)},
                                  {1024, 768},
                                  {at("DP-2", 0, 0), at("DP-1", 0, 1080)}},
                      Arrangement{"TwoToTheRight",
                                  {at("DP-1", 0, 0), at("DP-2", 1280, 0), at("DP-3", 3200, 0)},
                                  {1024, 768},
                                  {at("DP-1", 0, 0), at("DP-2", 1024, 0), at("DP-3", 2944, 0)}},
                      Arrangement{"RightAndBelowIt",
                                  {at("DP-1", 0, 0), at("DP-2", 1280, 0), at("DP-3", 1280, 1080)},
                                  {800, 600},
                                  {at("DP-1", 0, 0), at("DP-2", 800, 0), at("DP-3", 800, 1080)}},
                      Arrangement{"GrowingRight",
                                  {at("DP-1", 0, 0), at("DP-2", 800, 0)},
                                  {1280, 1024},
                                  {at("DP-1", 0, 0), at("DP-2", 1280, 0)},
                                  "800x600@60.000"},
                      Arrangement{"ScaledInLogicalPixels",
                                  {at("DP-1", 0, 0, 2), at("DP-2", 640, 0)},
                                  {800, 600},
                                  {at("DP-1", 0, 0, 2), at("DP-2", 400, 0)},
                                  "1280x1024@60.000",
                                  kMutterLayoutLogical}),
    [](const ::testing::TestParamInfo<Arrangement>& info) { return info.param.name; });

// Changes the configuration as the user would in Settings: the current one, edited.
void userChanges(FakeMutter& mutter, const std::function<void(MutterConfig&)>& edit) {
  // Copies the current configuration, lets the caller edit it and applies it with the compositor's
  // current serial, so the fake accepts it unless its rules refuse the edited layout.
  MutterConfig config = *currentConfig(mutter.state);
  edit(config);
  ASSERT_TRUE(mutter.applyMonitorsConfig(mutter.state.serial, 2, config)) << mutter.refusal;
}

// Finds a logical monitor's configuration by the connector of its first monitor, throwing a
// logic_error naming the connector when none has it.
MutterLogicalConfig& configOf(MutterConfig& config, const char* connector) {
  for (auto& l : config.logicalMonitors) {
    if (l.monitors.front().connector == connector) return l;
  }
  throw std::logic_error(connector);
}

struct LaterChange {
  const char* name;
  std::function<void(MutterConfig&)> edit;  // on the switched layout (DP-1 at 800x600)
  Logical after;                            // once the switch is undone
};

void PrintTo(const LaterChange& c, std::ostream* os) {
  *os << c.name;
}

class MutterChangeDuringRun : public ::testing::TestWithParam<LaterChange> {};

// A change made while the program ran stays; only the switch is undone. The primary is on the
// right, where the switch itself moves nothing.
TEST_P(MutterChangeDuringRun, SurvivesTheRestore) {
  FakeMutter mutter;
  mutter.state = desk({at("DP-2", 0, 0), at("DP-1", 1920, 0)});
  MutterDisplay display(mutter);
  display.saveLayout();
  ASSERT_TRUE(display.applyMode({800, 600}));
  display.noteSwitched();
  userChanges(mutter, GetParam().edit);
  ASSERT_TRUE(display.restoreLayout()) << mutter.refusal;
  EXPECT_EQ(mutter.state.logicalMonitors, GetParam().after);
  EXPECT_EQ(mutter.currentMode("DP-1"), "1280x1024@60.000");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MutterChangeDuringRun,
    ::testing::Values(LaterChange{"MonitorTurnedOn",
                                  [](MutterConfig& c) {
                                    // DP-3 turned on at 2720 = 1920 + 800, just right of the
                                    // switched DP-1; once DP-1 is 1280 wide again it follows to
                                    // 3200.
                                    c.logicalMonitors.push_back(
                                        {2720, 0, 1, 0, false, {{"DP-3", "1920x1080@60.000", {}}}});
                                  },
                                  {at("DP-2", 0, 0), at("DP-1", 1920, 0), at("DP-3", 3200, 0)}},
                      LaterChange{"NeighbourMovedBelow",
                                  [](MutterConfig& c) {
                                    // DP-1 moved to the left edge with DP-2 below it at y 600,
                                    // DP-1's switched height; after the restore DP-2 sits at y
                                    // 1024.
                                    configOf(c, "DP-1").x = 0;
                                    configOf(c, "DP-2").y = 600;
                                  },
                                  {at("DP-2", 0, 1024), at("DP-1", 0, 0)}},
                      LaterChange{"PrimaryMovedToTheNeighbour",
                                  [](MutterConfig& c) {
                                    // Only the primary flag moves to DP-2; the positions stay.
                                    configOf(c, "DP-1").primary = false;
                                    configOf(c, "DP-2").primary = true;
                                  },
                                  {{0, 0, 1, 0, true, {"DP-2"}}, {1920, 0, 1, 0, false, {"DP-1"}}}},
                      LaterChange{"NeighbourTurned",
                                  [](MutterConfig& c) {
                                    // DP-2 turned 90 degrees is 1080 wide, so DP-1 moves left to x
                                    // 1080 and stays there after the restore.
                                    configOf(c, "DP-2").transform = 1;
                                    configOf(c, "DP-1").x = 1080;
                                  },
                                  {{0, 0, 1, 1, false, {"DP-2"}}, at("DP-1", 1080, 0)}},
                      LaterChange{"NeighbourTurnedOff",
                                  [](MutterConfig& c) {
                                    // Removes DP-2, the first logical monitor, leaving DP-1 alone
                                    // at x 0.
                                    c.logicalMonitors.erase(c.logicalMonitors.begin());
                                    configOf(c, "DP-1").x = 0;
                                  },
                                  {at("DP-1", 0, 0)}}),
    [](const ::testing::TestParamInfo<LaterChange>& info) { return info.param.name; });

// A process starter that changes the monitors while the program runs.
class StarterWithHook : public RecordingStarter {
 public:
  using RecordingStarter::RecordingStarter;
  std::function<void()> duringRun;
  // Runs the hook before handing the start on, so the monitors change after the switch and before
  // the switch back.
  WaitOutcome startAndWait(const std::vector<std::string>& argv) override {
    duringRun();
    return RecordingStarter::startAndWait(argv);
  }
};

// The switched monitor unplugged or turned off while the program ran: nothing is left to undo,
// and the other monitor is not forced to the old size (it has no such mode: that would be
// "Resolution change failed.").
TEST(MutterDisplay, SwitchedMonitorGoneLeavesTheDesktopAlone) {
  for (const bool unplugged : {true, false}) {
    SCOPED_TRACE(unplugged ? "unplugged" : "turned off");
    FakeMutter mutter;
    mutter.state = desk({at("DP-1", 0, 0), at("DP-2", 1280, 0)});
    MutterDisplay display(mutter);
    Rig rig;
    StarterWithHook processes(rig.display);
    size_t applies = 0;
    processes.duringRun = [&] {
      userChanges(mutter, [](MutterConfig& c) {
        // DP-2 alone remains, as primary at 0,0.
        c.logicalMonitors = {{0, 0, 1, 0, true, {{"DP-2", "1920x1080@60.000", {}}}}};
      });
      // Unplugged also drops DP-1 from the monitor list, beyond taking it out of the layout.
      if (unplugged) mutter.state.monitors.erase(mutter.state.monitors.begin());
      // The apply count after the user's change; the same count at the end means the launcher
      // applied nothing when undoing.
      applies = mutter.methods.size();
    };
    TMainForm form(TMainFormServices{display, processes, rig.list, rig.messages, rig.shell},
                   {"/opt/modset/Modset", "MODSET=800x600", "game"});
    EXPECT_FALSE(createMainForm(form, rig.messages));
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(rig.messages.messages, V{});
    EXPECT_EQ(mutter.methods.size(), applies);
    EXPECT_EQ(mutter.state.logicalMonitors, (Logical{{0, 0, 1, 0, true, {"DP-2"}}}));
    // With nothing left to undo, a later restore still reports success.
    EXPECT_TRUE(display.restoreLayout());
  }
}

// Underscanning, the colour mode, the layout mode and a scale the switched mode does not offer
// come through the switch and the switch back.
TEST(MutterDisplay, KeepsMonitorPropertiesAndTheLayoutMode) {
  FakeMutter mutter;
  mutter.state = desk({at("DP-1", 0, 0, 2), at("DP-2", 640, 0)});
  // The two monitors carry different underscanning and colour-mode properties, which must come
  // through both applies unchanged.
  mutter.state.monitors[0].properties = {true, 1u};
  mutter.state.monitors[0].modes[0].scales = {1.0};  // 800x600 only at scale 1
  mutter.state.monitors[1].properties = {false, std::nullopt};
  mutter.state.layoutMode = kMutterLayoutLogical;
  mutter.state.layoutModeChangeable = true;
  const MutterState before = mutter.state;
  MutterDisplay display(mutter);
  display.saveLayout();
  ASSERT_TRUE(display.applyMode({800, 600})) << mutter.refusal;
  display.noteSwitched();
  // With 800 x 600 offered only at scale 1, DP-1 drops from scale 2 to 1, and DP-2 moves from x
  // 640, which is 1280 / 2, to 800.
  EXPECT_EQ(mutter.state.logicalMonitors, (Logical{at("DP-1", 0, 0), at("DP-2", 800, 0)}));
  // The same checks run twice, with the restore between the passes.
  for (const char* when : {"after the switch", "after the switch back"}) {
    SCOPED_TRACE(when);
    EXPECT_EQ(mutter.state.layoutMode, kMutterLayoutLogical);
    EXPECT_EQ(mutter.state.monitors[0].properties, (MutterMonitorProperties{true, 1u}));
    EXPECT_EQ(mutter.state.monitors[1].properties, (MutterMonitorProperties{false, std::nullopt}));
    if (std::string(when) == "after the switch") {
      ASSERT_TRUE(display.restoreLayout()) << mutter.refusal;
    }
  }
  EXPECT_EQ(mutter.state.logicalMonitors, before.logicalMonitors);
}

// The guardian's restore, when the configuration changed between its read and its apply (a
// monitor plugged in, another program's change), reads it again and tries again; a compositor
// that keeps refusing gets a failure, not an endless loop.
TEST(MutterDisplay, GuardianRetriesWhenTheSerialChanged) {
  for (const int stale : {1, 2, 1000}) {
    SCOPED_TRACE(stale);
    FakeMutter mutter;
    mutter.state = desk({at("DP-1", 0, 0), at("DP-2", 1280, 0)});
    MutterDisplay guardian(mutter);
    // Two displays over one compositor: the guardian saves and notes while the launcher switches,
    // so the guardian's restore starts from what the compositor reports.
    MutterDisplay launcher(mutter);
    guardian.saveLayout();
    ASSERT_TRUE(launcher.applyMode({800, 600}));
    guardian.noteSwitched();
    // The fake then refuses that many applies as stale; one or two are got past by reading again
    // and retrying, while a thousand end in false.
    mutter.staleApplies = stale;
    EXPECT_EQ(guardian.restoreLayout(), stale < 1000);
    if (stale < 1000) {
      EXPECT_EQ(mutter.state.logicalMonitors, (Logical{at("DP-1", 0, 0), at("DP-2", 1280, 0)}));
    }
  }
  FakeMutter mutter;
  mutter.state = desk({at("DP-1", 0, 0), at("DP-2", 1280, 0)});
  MutterDisplay display(mutter);
  display.saveLayout();
  ASSERT_TRUE(display.applyMode({800, 600}));
  // A compositor that refuses outright also makes the restore return false.
  mutter.refuses = true;
  EXPECT_FALSE(display.restoreLayout());
}

}  // namespace
}  // namespace testing
}  // namespace modset
