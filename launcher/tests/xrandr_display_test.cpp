// The X display driver over an in-memory RandR server with two and three outputs: the list and
// the current size are the primary output's, a switch changes that output only, and the switch
// back undoes that on the layout as it is then.
#include "x11/xrandr_display.h"

#include <gtest/gtest.h>

#include "application.h"
#include "fake_randr.h"
#include "fakes.h"

namespace modset::testing {
namespace {

using V = std::vector<std::string>;

// Modes shared by the screens below.
const std::vector<RandrMode> kModes = {{11, 1280, 1024, 60.0},
                                       {12, 1024, 768, 60.0},
                                       {13, 800, 600, 60.3},
                                       {14, 800, 600, 75.0},
                                       {15, 640, 480, 59.9}};

// Builds a test screen over the shared kModes. The size limits run from 8 to 4096, and the
// physical size is a quarter of the pixel size; after a switch the test expects mmWidth to equal
// the new width / 4.
RandrScreen screenOf(int width, int height, RandrId primary, std::vector<RandrCrtc> crtcs,
                     std::vector<RandrOutput> outputs) {
  RandrScreen s;
  s.width = width;
  s.height = height;
  s.mmWidth = width / 4;
  s.mmHeight = height / 4;
  s.minWidth = 8;
  s.minHeight = 8;
  s.maxWidth = 4096;
  s.maxHeight = 4096;
  s.primary = primary;
  s.modes = kModes;
  s.crtcs = std::move(crtcs);
  s.outputs = std::move(outputs);
  return s;
}

// Two monitors side by side, the primary on the left.
RandrScreen twoOutputs() {
  // Output 101 on CRTC 201 shows mode 11 (1280 x 1024) at x 0, and output 102 on CRTC 202 shows
  // mode 12 (1024 x 768) at x 1280. The screen is therefore 1280 + 1024 = 2304 wide and 1024 tall,
  // and CRTC 203 is unused.
  return screenOf(2304, 1024, 101,
                  {{201, 11, 0, 0, kRotate0, {101}, {}},
                   {202, 12, 1280, 0, kRotate0, {102}, {}},
                   {203, 0, 0, 0, kRotate0, {}, {}}},
                  {{101, "DUMMY0", 201, {11, 12, 13, 14, 15}}, {102, "DUMMY1", 202, {12, 13}}});
}

// Three outputs: the primary turned by 90 degrees, one beside it, one off.
RandrScreen threeOutputs() {
  // The primary shows mode 12 turned by 90 degrees, so it covers 768 x 1024. The second output
  // starts at x 768 with 1280 x 1024, giving a width of 2048. HDMI-1 has CRTC 0, so it is off.
  return screenOf(
      2048, 1024, 101,
      {{201, 12, 0, 0, kRotate90, {101}, {}},
       {202, 11, 768, 0, kRotate0, {102}, {}},
       {203, 0, 0, 0, kRotate0, {}, {}}},
      {{101, "DP-1", 201, {12, 13, 15}}, {102, "DP-2", 202, {11, 12}}, {103, "HDMI-1", 0, {13}}});
}

// The primary on the right: growing it must grow the screen first.
RandrScreen primaryOnTheRight() {
  // The primary, 1024 x 768, starts at x 1280. Switching it to 1280 x 1024 makes it end at 2560,
  // past the 2304-wide screen.
  return screenOf(2304, 1024, 101,
                  {{201, 12, 1280, 0, kRotate0, {101}, {}}, {202, 11, 0, 0, kRotate0, {102}, {}}},
                  {{101, "DUMMY0", 201, {11, 12, 13}}, {102, "DUMMY1", 202, {11}}});
}

// No primary set: the first output that is on counts.
RandrScreen noPrimary() {
  // Output 101 is detached and CRTC 201 cleared, so output 102 at x 1280 with 1024 x 768 is the
  // first output that is on. The width stays 2304.
  RandrScreen s = twoOutputs();
  s.primary = 0;
  s.outputs[0].crtc = 0;
  s.outputs[0].modes = {11};
  s.crtcs[0] = {201, 0, 0, 0, kRotate0, {}, {}};
  s.width = 2304;
  return s;
}

// The primary scaled by 1.5 (xrandr --scale 1.5x1.5), a second monitor beside it.
RandrScreen scaledPrimary() {
  // The matrix is RandR's 16.16 fixed point, so 98304 / 65536 is a scale of 1.5. Mode 12 then
  // covers 1536 x 1152, and the second output starts at 1536 and ends at 2560.
  RandrScreen s =
      screenOf(2560, 1152, 101,
               {{201, 12, 0, 0, kRotate0, {101}, {}}, {202, 12, 1536, 0, kRotate0, {102}, {}}},
               {{101, "DUMMY0", 201, {11, 12, 13}}, {102, "DUMMY1", 202, {12, 13}}});
  s.crtcs[0].transform.matrix = {98304, 0, 0, 0, 98304, 0, 0, 0, 65536};
  s.crtcs[0].transform.filter = "bilinear";
  return s;
}

// The loop condition declares m, so the list stops at the first index for which modeAt returns an
// empty result. The sizes are joined with commas.
std::string sizesText(DisplayDriver& d) {
  std::string out;
  for (int i = 0; auto m = d.modeAt(i); ++i) out += (i ? "," : "") + modeText(*m);
  return out;
}

struct SwitchCase {
  const char* name;
  RandrScreen (*screen)();
  const char* modes;
  const char* current;
  ModeSize to;
  RandrCrtc switched;  // the switched CRTC afterwards; every other one keeps its state
  ModeSize screenAfter;
};

// Two outputs at 800 x 600: the other monitor still ends at 2304, and the height becomes the
// taller of 600 and 768. Three outputs: 800 x 600 turned is 600 x 800, and the other monitor still
// ends at 2048. On the right: the width grows to 1280 + 1280 = 2560. No primary: 1280 + 800 = 2080
// wide and 600 tall, because 101 is off. Modes 13 and 14 share a size, so "800 x 600" is listed
// twice.
const SwitchCase kSwitchCases[] = {
    {"two outputs",
     twoOutputs,
     "1280 x 1024,1024 x 768,800 x 600,800 x 600,640 x 480",
     "1280 x 1024",
     {800, 600},
     {201, 13, 0, 0, kRotate0, {101}, {}},
     {2304, 768}},
    {"three outputs, the primary rotated",
     threeOutputs,
     "768 x 1024,600 x 800,480 x 640",
     "768 x 1024",
     {600, 800},
     {201, 13, 0, 0, kRotate90, {101}, {}},
     {2048, 1024}},
    {"primary on the right grows the screen",
     primaryOnTheRight,
     "1280 x 1024,1024 x 768,800 x 600",
     "1024 x 768",
     {1280, 1024},
     {201, 11, 1280, 0, kRotate0, {101}, {}},
     {2560, 1024}},
    {"no primary: the first output that is on",
     noPrimary,
     "1024 x 768,800 x 600",
     "1024 x 768",
     {800, 600},
     {202, 13, 1280, 0, kRotate0, {102}, {}},
     {2080, 600}},
};

// GoogleTest calls this to print a parameter, so failures show the case name instead of the
// struct's bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.name;
}

class SwitchCases : public ::testing::TestWithParam<SwitchCase> {};

// The order is: list, save, test, apply, compare, then restore and compare with the screen as it
// was first read.
TEST_P(SwitchCases, SwitchChangesOnlyThePrimaryOutputAndRestorePutsTheWholeLayoutBack) {
  const SwitchCase& c = GetParam();
  FakeRandrServer server;
  server.screen = c.screen();
  const RandrScreen before = server.screen;
  XRandrDisplay display(server);

  EXPECT_EQ(sizesText(display), c.modes);
  EXPECT_EQ(modeText(display.desktopSize()), c.current);
  display.saveLayout();
  ASSERT_EQ(display.testMode(c.to), TestAnswer::Successful);
  EXPECT_TRUE(display.applyMode(c.to));
  EXPECT_EQ(modeText(display.desktopSize()), modeText(c.to));

  // Every other CRTC keeps its mode, position, rotation and outputs.
  ScreenLayout expected = layoutOf(before);
  for (auto& crtc : expected.crtcs) {
    if (crtc.id == c.switched.id) crtc = c.switched;
  }
  expected.width = c.screenAfter.width;
  expected.height = c.screenAfter.height;
  EXPECT_TRUE(sameLayout(layoutOf(server.screen), expected));
  // The physical width follows the new pixel width at the same quarter ratio that screenOf set.
  EXPECT_EQ(server.screen.mmWidth, c.screenAfter.width / 4);

  EXPECT_TRUE(display.restoreLayout());
  EXPECT_TRUE(sameLayout(layoutOf(server.screen), layoutOf(before)));
  EXPECT_EQ(server.screen.mmWidth, before.mmWidth);
  // The streamed message is evaluated only when the expectation fails, so front() is read only
  // when refusals is not empty.
  EXPECT_TRUE(server.refusals.empty()) << server.refusals.front();
  // Every request is expected to come inside a server grab, and every grab is expected to be
  // released.
  EXPECT_EQ(server.requestsOutsideGrab, 0);
  EXPECT_EQ(server.grabDepth, 0);
}

// GoogleTest accepts only alphanumerics and underscores in parameter names, so blanks and
// punctuation are dropped from the case names.
INSTANTIATE_TEST_SUITE_P(Screens, SwitchCases, ::testing::ValuesIn(kSwitchCases),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

TEST(XRandrDisplay, PicksTheModeNearestTheCurrentRate) {
  FakeRandrServer server;
  server.screen = twoOutputs();
  // Mode 11 is the primary's current mode. At 75 Hz, mode 14 (800 x 600 at 75.0) must win over
  // mode 13 (800 x 600 at 60.3).
  server.screen.modes[0].rate = 75.0;  // the desktop runs at 75 Hz
  XRandrDisplay display(server);
  EXPECT_TRUE(display.applyMode({800, 600}));
  EXPECT_EQ(server.screen.crtcs[0].mode, 14u);
}

TEST(XRandrDisplay, RefusesSizesTheOutputOrTheScreenCannotTake) {
  FakeRandrServer server;
  server.screen = twoOutputs();
  XRandrDisplay display(server);
  // 1600 x 1200 is not among output 101's modes.
  EXPECT_EQ(display.testMode({1600, 1200}), TestAnswer::Failed);  // not a mode of the output
  EXPECT_EQ(display.testMode({1024, 768}), TestAnswer::Successful);
  // 1280 x 1024 is the current mode, but the second monitor at x 1280 ends at 2304, which is past
  // the new maximum of 2200.
  server.screen.maxWidth = 2200;  // the other monitor would end outside the screen
  EXPECT_EQ(display.testMode({1280, 1024}), TestAnswer::Failed);
}

TEST(XRandrDisplay, ScaledOutputKeepsItsTransformAndTheScreenIsSizedWithIt) {
  FakeRandrServer server;
  server.screen = scaledPrimary();
  const RandrTransform scale = server.screen.crtcs[0].transform;
  XRandrDisplay display(server);
  // The desktop size is the mode's 1024 x 768, while the screen area of this CRTC is 1536 x 1152.
  EXPECT_EQ(modeText(display.desktopSize()), "1024 x 768");  // the mode, not the scaled area
  display.saveLayout();
  EXPECT_EQ(display.testMode({800, 600}), TestAnswer::Successful);
  EXPECT_TRUE(display.applyMode({800, 600}));
  EXPECT_EQ(server.refusals, V{});
  EXPECT_EQ(server.screen.crtcs[0].mode, 13u);
  EXPECT_EQ(server.screen.crtcs[0].transform, scale);
  // 800 x 600 scaled is 1200 x 900; the second monitor stays at 1536.
  EXPECT_EQ(server.screen.width, 2560);
  EXPECT_EQ(server.screen.height, 900);
  EXPECT_EQ(server.screen.crtcs[1].x, 1536);
  // The user dropped the scale meanwhile: the restore brings the mode back and keeps that.
  display.noteSwitched();
  // The fake server's setCrtc stands in for another client removing the scale while the program
  // runs.
  RandrCrtc unscaled = server.screen.crtcs[0];
  unscaled.transform = RandrTransform{};
  ASSERT_TRUE(server.setCrtc(unscaled));
  EXPECT_TRUE(display.restoreLayout());
  EXPECT_EQ(server.refusals, V{});
  // The saved mode comes back with the identity transform left as it was found. The screen keeps
  // its saved 2560 x 1152.
  EXPECT_EQ(server.screen.crtcs[0].mode, 12u);
  EXPECT_TRUE(server.screen.crtcs[0].transform.identity());
  EXPECT_EQ(server.screen.crtcs[1].x, 1536);
  EXPECT_EQ(server.screen.width, 2560);
  EXPECT_EQ(server.screen.height, 1152);
}

TEST(RandrLayout, SwitchedOutputRectIsWhereTheBoxesAreCentred) {
  struct Case {
    const char* name;
    RandrScreen screen;
    int x, y, width, height;
  };
  RandrScreen allOff = twoOutputs();
  // Every CRTC and every output is turned off, so no output can be chosen and the rectangle falls
  // back to the whole screen.
  for (auto& c : allOff.crtcs) c = {c.id, 0, 0, 0, kRotate0, {}, {}};
  for (auto& o : allOff.outputs) o.crtc = 0;
  // For the turned primary the rectangle is its 768 x 1024 as shown, and for the scaled primary it
  // is the scaled 1536 x 1152, not the mode's size.
  const Case cases[] = {
      {"primary on the left", twoOutputs(), 0, 0, 1280, 1024},
      {"primary on the right", primaryOnTheRight(), 1280, 0, 1024, 768},
      {"primary turned", threeOutputs(), 0, 0, 768, 1024},
      {"primary scaled", scaledPrimary(), 0, 0, 1536, 1152},
      {"no primary", noPrimary(), 1280, 0, 1024, 768},
      {"every output off: the screen", allOff, 0, 0, 2304, 1024},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenRect r = switchedOutputRect(c.screen);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, c.height);
  }
}

TEST(XRandrDisplay, ASwitchTheServerTakesWithoutChangingTheModeIsReported) {
  FakeRandrServer server;
  server.screen = twoOutputs();
  // The fake server accepts requests without applying them, so applyMode must notice that the mode
  // did not change.
  server.ignoresRequests = true;
  XRandrDisplay display(server);
  EXPECT_FALSE(display.applyMode({800, 600}));
}

TEST(XRandrDisplay, RandR10SwitchesTheScreenAndWithoutRandRNothingChanges) {
  FakeRandrServer server;
  // Version 100 is treated as RandR 1.0, which has size entries instead of CRTCs and outputs.
  server.versionNumber = 100;
  server.screen.width = 1024;
  server.screen.height = 768;
  server.sizes = {{1024, 768, 2}, {800, 600, 1}};
  XRandrDisplay display(server);
  EXPECT_TRUE(display.canChangeSize());
  EXPECT_EQ(sizesText(display), "1024 x 768,1024 x 768,800 x 600");
  EXPECT_EQ(modeText(display.desktopSize()), "1024 x 768");
  display.saveLayout();
  EXPECT_TRUE(display.applyMode({800, 600}));
  EXPECT_EQ(modeText(display.desktopSize()), "800 x 600");
  EXPECT_TRUE(display.restoreLayout());
  EXPECT_EQ(modeText(display.desktopSize()), "1024 x 768");

  // Version 0 means no RandR: no sizes are listed and every test fails.
  server.versionNumber = 0;
  XRandrDisplay none(server);
  EXPECT_FALSE(none.canChangeSize());
  EXPECT_EQ(sizesText(none), "");
  EXPECT_EQ(none.testMode({800, 600}), TestAnswer::Failed);
}

// The whole launch over two and three outputs: the program runs with the primary switched, and
// afterwards every output is exactly as before.
TEST(XRandrDisplay, LaunchLeavesEveryOutputAsItWas) {
  // screen is a function pointer, so comparing it with twoOutputs picks the size argument. For the
  // turned primary the valid size is 480 x 640.
  for (auto screen : {twoOutputs, threeOutputs}) {
    FakeRandrServer server;
    server.screen = screen();
    const RandrScreen before = server.screen;
    XRandrDisplay display(server);
    ScriptedDisplay unused;
    RecordingStarter processes(unused);
    FakeListBox list;
    RecordingMessages messages;
    FakeShell shell;
    const std::string size = screen == twoOutputs ? "800x600" : "480x640";
    // The arguments are the launcher's own path, the MODSET size, and the program to start.
    TMainForm form(TMainFormServices{display, processes, list, messages, shell},
                   {"/opt/modset/Modset", "MODSET=" + size, "/usr/games/cinegard"});
    ASSERT_FALSE(createMainForm(form, messages));
    ASSERT_EQ(processes.starts.size(), 1u);
    EXPECT_TRUE(sameLayout(layoutOf(server.screen), layoutOf(before)));
    EXPECT_TRUE(messages.messages.empty());
    // The first line of the list box is expected to mention "<Current>".
    EXPECT_NE(list.lines.at(0).find("<Current>"), std::string::npos);
  }
}

// What the user or the hardware changed while the program ran stays; only the switched output's
// mode comes back. Each case starts from twoOutputs() switched to 800 x 600 (screen 2304 x 768).
TEST(XRandrDisplay, RestoreUndoesOnlyTheSwitchOnTheLayoutAsItIsNow) {
  struct Case {
    const char* name;
    std::function<void(RandrScreen&)> duringRun;  // as xrandr would leave the screen
    bool restored;
    std::vector<RandrCrtc> crtcsAfter;
    ModeSize screenAfter;
    RandrId primaryAfter;
  };
  // CRTC 203 is unused throughout every case.
  const RandrCrtc off203{203, 0, 0, 0, kRotate0, {}, {}};
  const Case cases[] = {
      {"nothing changed: the whole layout as before",
       [](RandrScreen&) {},
       true,
       {{201, 11, 0, 0, kRotate0, {101}, {}}, {202, 12, 1280, 0, kRotate0, {102}, {}}, off203},
       {2304, 1024},
       101},
      {"the other output turned off stays off",
       [](RandrScreen& s) {
         // Turning off the other output leaves the primary alone at 800 x 600. After the restore
         // the screen is sized to the primary's 1280 x 1024 only.
         s.crtcs[1] = {202, 0, 0, 0, kRotate0, {}, {}};
         s.outputs[1].crtc = 0;
         s.width = 800;
         s.height = 600;
       },
       true,
       {{201, 11, 0, 0, kRotate0, {101}, {}}, {202, 0, 0, 0, kRotate0, {}, {}}, off203},
       {1280, 1024},
       101},
      {"the other output made primary and moved stays there",
       [](RandrScreen& s) {
         // 968 = 200 + 768 for the moved monitor. After the restore 1024 is the taller height, and
         // primary 102 is kept.
         s.primary = 102;
         s.crtcs[1].y = 200;
         s.height = 968;
       },
       true,
       {{201, 11, 0, 0, kRotate0, {101}, {}}, {202, 12, 1280, 200, kRotate0, {102}, {}}, off203},
       {2304, 1024},
       102},
      {"the switched output rotated keeps its rotation",
       [](RandrScreen& s) {
         // Mode 13 turned is 600 x 800. The restored mode 11 turned is 1024 x 1280, which sets the
         // height to 1280, while the width stays 2304.
         s.crtcs[0].rotation = kRotate90;
         s.height = 800;
       },
       true,
       {{201, 11, 0, 0, kRotate90, {101}, {}}, {202, 12, 1280, 0, kRotate0, {102}, {}}, off203},
       {2304, 1280},
       101},
      {"the switched output unplugged: nothing forced on the other",
       [](RandrScreen& s) {
         // The output is removed and its CRTC is off. The restore still reports true and leaves
         // CRTC 202 and the 2304 x 768 screen as they are.
         s.crtcs[0] = {201, 0, 0, 0, kRotate0, {}, {}};
         s.outputs.erase(s.outputs.begin());
       },
       true,
       {{201, 0, 0, 0, kRotate0, {}, {}}, {202, 12, 1280, 0, kRotate0, {102}, {}}, off203},
       {2304, 768},
       101},
      {"the switched output moved to another CRTC gets its mode there",
       [](RandrScreen& s) {
         // Output 101 now sits on CRTC 203, so the saved mode 11 goes to 203 while 201 stays off.
         s.crtcs[0] = {201, 0, 0, 0, kRotate0, {}, {}};
         s.crtcs[2] = {203, 13, 0, 0, kRotate0, {101}, {}};
         s.outputs[0].crtc = 203;
       },
       true,
       {{201, 0, 0, 0, kRotate0, {}, {}},
        {202, 12, 1280, 0, kRotate0, {102}, {}},
        {203, 11, 0, 0, kRotate0, {101}, {}}},
       {2304, 1024},
       101},
      {"its old mode no longer offered: not restored",
       [](RandrScreen& s) {
         // Mode 11 is no longer among output 101's modes, so the restore reports false and mode 13
         // stays.
         s.outputs[0].modes = {13, 14};
       },
       false,
       {{201, 13, 0, 0, kRotate0, {101}, {}}, {202, 12, 1280, 0, kRotate0, {102}, {}}, off203},
       {2304, 768},
       101},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRandrServer server;
    server.screen = twoOutputs();
    XRandrDisplay display(server);
    display.saveLayout();
    ASSERT_TRUE(display.applyMode({800, 600}));
    display.noteSwitched();
    c.duringRun(server.screen);
    // The timestamp bump marks the layout as changed, as the server does after another client's
    // change.
    ++server.screen.timestamp;
    EXPECT_EQ(display.restoreLayout(), c.restored);
    ScreenLayout expected{c.screenAfter.width, c.screenAfter.height, 0, 0, c.crtcsAfter};
    EXPECT_TRUE(sameLayout(layoutOf(server.screen), expected))
        << server.screen.width << "x" << server.screen.height;
    EXPECT_EQ(server.screen.primary, c.primaryAfter);
    EXPECT_EQ(server.refusals, V{});
  }
}

// The launch when the switched monitor is unplugged during the run: nothing is left to undo, no
// refusal is shown and the other monitor is not forced to the old size.
TEST(XRandrDisplay, LaunchWhoseSwitchedMonitorWasUnpluggedLeavesTheDesktopAlone) {
  FakeRandrServer server;
  server.screen = twoOutputs();
  XRandrDisplay display(server);
  ScriptedDisplay unused;
  RecordingStarter processes(unused);
  // Unplugs the switched monitor while the started program runs, before the form restores the
  // layout.
  processes.duringRun = [&server] {
    server.screen.crtcs[0] = {201, 0, 0, 0, kRotate0, {}, {}};
    server.screen.outputs.erase(server.screen.outputs.begin());
    ++server.screen.timestamp;
  };
  FakeListBox list;
  RecordingMessages messages;
  FakeShell shell;
  TMainForm form(TMainFormServices{display, processes, list, messages, shell},
                 {"/opt/modset/Modset", "MODSET=800x600", "/usr/games/cinegard"});
  ASSERT_FALSE(createMainForm(form, messages));
  EXPECT_EQ(messages.messages, V{});
  // The remaining monitor keeps mode 12. With the primary's output gone, the desktop size is
  // output 102's 1024 x 768.
  EXPECT_EQ(server.screen.crtcs[1].mode, 12u);
  EXPECT_EQ(modeText(display.desktopSize()), "1024 x 768");
}

// A switch that did not take is never reported as done.
TEST(XRandrDisplay, ASwitchThatDidNotTakeIsAFailure) {
  struct Case {
    const char* name;
    std::function<void(FakeRandrServer&)> setUp;
    ModeSize to;
  };
  const Case cases[] = {
      {"the layout cannot be read", [](FakeRandrServer& s) { s.readFails = true; }, {800, 600}},
      {"a size the output does not offer", [](FakeRandrServer&) {}, {1600, 1200}},
      {"RandR 1.0 refuses the size",
       [](FakeRandrServer& s) {
         s.versionNumber = 100;
         s.sizes = {{1280, 1024, 1}, {800, 600, 1}};
         s.refusesSize10 = true;
       },
       {800, 600}},
      {"another client changes the layout before every apply",
       [](FakeRandrServer& s) {
         // The other client toggles the second monitor's y and bumps the timestamp before each
         // apply, so every attempt meets a changed layout. applyMode must then give up.
         s.otherClient = [](RandrScreen& screen) {
           screen.crtcs[1].y = screen.crtcs[1].y == 0 ? 100 : 0;
           ++screen.timestamp;
         };
       },
       {800, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRandrServer server;
    server.screen = twoOutputs();
    c.setUp(server);
    XRandrDisplay display(server);
    EXPECT_FALSE(display.applyMode(c.to));
    // After a failed apply the primary's mode and the screen width must be exactly as they were
    // before the attempt.
    EXPECT_EQ(server.screen.crtcs[0].mode, 11u);
    EXPECT_EQ(server.screen.width, 2304);
  }
}

// A layout changed once between the read and the apply is read again and the switch made on it;
// the restore does the same.
TEST(XRandrDisplay, ALayoutChangedBetweenReadAndApplyIsWorkedOutAgain) {
  FakeRandrServer server;
  server.screen = twoOutputs();
  XRandrDisplay display(server);
  display.saveLayout();
  int changes = 0;
  server.otherClient = [&changes](RandrScreen& screen) {
    // Only the first call changes anything, so the second reading finds a stable layout and the
    // switch succeeds on it.
    if (changes++ > 0) return;
    screen.crtcs[1].y = 100;  // the other monitor moved down
    ++screen.timestamp;
  };
  ASSERT_TRUE(display.applyMode({800, 600}));
  EXPECT_EQ(server.screen.crtcs[0].mode, 13u);
  EXPECT_EQ(server.screen.crtcs[1].y, 100);
  // 868 = 100 + 768, because the moved monitor is now the lowest edge and the primary is only 600
  // tall.
  EXPECT_EQ(server.screen.height, 868);
  display.noteSwitched();
  // The counter is reset so that the restore also meets exactly one change before it can succeed.
  changes = 0;
  server.otherClient = [&changes](RandrScreen& screen) {
    if (changes++ > 0) return;
    screen.crtcs[1].y = 0;
    ++screen.timestamp;
  };
  EXPECT_TRUE(display.restoreLayout());
  EXPECT_EQ(server.screen.crtcs[0].mode, 11u);
  EXPECT_EQ(server.screen.crtcs[1].y, 0);
  EXPECT_EQ(server.refusals, V{});
}

}  // namespace
}  // namespace modset::testing
