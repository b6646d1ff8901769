// A desktop that does not let programs change its size (a Wayland compositor Modset has no
// interface for): no switch is ever reported as done, and the program runs all the same.
#include "fixed_size_display.h"

#include <gtest/gtest.h>

#include "application.h"
#include "fake_randr.h"
#include "fakes.h"
#include "x11/xrandr_display.h"

namespace modset::testing {
namespace {

using V = std::vector<std::string>;

TEST(FixedSizeDisplay, ListsTheCurrentSizeOnlyAndRefusesEverySwitchWithOneLine) {
  Rig rig;
  rig.display.modes = {{800, 600}, {1024, 768}, {640, 480}};
  rig.processes.programStatus = 3;
  FixedSizeDisplay fixed(rig.display);
  TMainForm form(TMainFormServices{fixed, rig.processes, rig.list, rig.messages, rig.shell},
                 {"/opt/modset/Modset", "MODSET=800x600", "game", "a"});
  EXPECT_FALSE(createMainForm(form, rig.messages));
  EXPECT_EQ(form.exitStatus(), 3);
  EXPECT_EQ(rig.messages.messages,
            (V{"stderr: Modset: this desktop does not let programs change its size",
               "message: Resolution change failed."}));
  ASSERT_EQ(rig.processes.starts.size(), 1u);
  EXPECT_EQ(rig.processes.starts[0].desktopDuringRun, "1024 x 768");
  EXPECT_EQ(rig.display.calls, V{});  // nothing was asked of the display itself
  EXPECT_EQ(rig.list.lines, V{"1      1024 x 768        <Current>"});

  // The dialog's Set Resolution on the one line is refused the same way.
  rig.messages.messages.clear();
  TMainForm dialog(TMainFormServices{fixed, rig.processes, rig.list, rig.messages, rig.shell},
                   {"/opt/modset/Modset"});
  EXPECT_TRUE(createMainForm(dialog, rig.messages));
  dialog.cmdSetClick();
  EXPECT_EQ(rig.messages.messages,
            (V{"stderr: Modset: this desktop does not let programs change its size",
               "message: Resolution change failed."}));
}

TEST(XRandrDisplay, ASwitchRefusedHalfWayIsReportedAndPutBack) {
  // As Xwayland answers RRSetScreenSize with BadMatch.
  FakeRandrServer server;
  server.screen.width = 1024;
  server.screen.height = 768;
  server.screen.maxWidth = server.screen.maxHeight = 4096;
  server.screen.minWidth = server.screen.minHeight = 8;
  server.screen.modes = {{12, 1024, 768, 60.0}, {13, 800, 600, 60.0}};
  server.screen.crtcs = {{201, 12, 0, 0, kRotate0, {101}, {}}};
  server.screen.outputs = {{101, "XWAYLAND0", 201, {12, 13}}};
  server.refusesScreenSize = true;
  const ScreenLayout before = layoutOf(server.screen);
  XRandrDisplay display(server);
  EXPECT_EQ(display.testMode({800, 600}), TestAnswer::Successful);
  EXPECT_FALSE(display.applyMode({800, 600}));
  EXPECT_TRUE(sameLayout(layoutOf(server.screen), before));
}

}  // namespace
}  // namespace modset::testing
