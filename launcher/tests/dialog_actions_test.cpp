// Help, web link and Close of the dialog, and events raising conversion errors.
#include <gtest/gtest.h>

#include "application.h"
#include "fakes.h"
#include "runtime.h"

namespace modset::testing {
namespace {

using V = std::vector<std::string>;

TEST(CmdHelpClick, OpensTheHelpFileBesideTheProgramOrSaysWhereItIsMissing) {
  Rig rig;
  auto form = rig.makeForm({"/opt/my tools/Modset"});
  form.cmdHelpClick();
  EXPECT_EQ(rig.messages.messages,
            (V{"message: The text file Modset.txt is not in /opt/my tools/"}));
  EXPECT_TRUE(rig.shell.opened.empty());

  rig.shell.existingFiles = {"/opt/my tools/Modset.txt"};
  form.cmdHelpClick();
  EXPECT_EQ(rig.shell.opened, (V{"text /opt/my tools/Modset.txt"}));
  EXPECT_EQ(rig.messages.messages.size(), 1u);
}

TEST(Label1Click, OpensTheMakersSiteAndReportsAFailure) {
  Rig rig;
  auto form = rig.makeForm();
  form.Label1Click();
  EXPECT_EQ(rig.shell.opened, (V{"web http://www.quorvane.example"}));
  EXPECT_TRUE(rig.messages.messages.empty());

  rig.shell.webWorks = false;
  form.Label1Click();
  EXPECT_EQ(rig.messages.messages,
            (V{"message: Could not open Quorvane Corp web site www.quorvane.example"}));
}

TEST(CmdCloseClick, EndsTheProgramWithoutTouchingTheDisplay) {
  Rig rig;
  rig.display.modes = {{800, 600}, {1024, 768}};
  auto form = rig.makeForm();
  ASSERT_TRUE(createMainForm(form, rig.messages));
  form.cmdCloseClick();
  EXPECT_TRUE(form.terminateRequested());
  EXPECT_TRUE(rig.display.calls.empty());
}

TEST(DispatchEvent, ShowsAConversionErrorInTheErrorBox) {
  Rig rig;
  dispatchEvent(rig.messages, [] { strToInt("x"); });
  EXPECT_EQ(rig.messages.messages, (V{"error: 'x' is not a valid integer value."}));
}

}  // namespace
}  // namespace modset::testing
