// Help, web link and Close of the dialog, and events raising conversion errors.
#include <gtest/gtest.h>

#include "application.h"
#include "fakes.h"
#include "runtime.h"

namespace modset::testing {
namespace {

using V = std::vector<std::string>;

// Modset.txt is looked for beside the program; a miss shows one message naming that folder and
// opens nothing.
TEST(CmdHelpClick, OpensTheHelpFileBesideTheProgramOrSaysWhereItIsMissing) {
  Rig rig;
  auto form = rig.makeForm({"/opt/my tools/Modset"});
  form.cmdHelpClick();
  EXPECT_EQ(rig.messages.messages,
            (V{"message: The text file Modset.txt is not in /opt/my tools/"}));
  EXPECT_TRUE(rig.shell.opened.empty());

  // Once the file exists it is opened as text, and no further message appears.
  rig.shell.existingFiles = {"/opt/my tools/Modset.txt"};
  form.cmdHelpClick();
  EXPECT_EQ(rig.shell.opened, (V{"text /opt/my tools/Modset.txt"}));
  EXPECT_EQ(rig.messages.messages.size(), 1u);

  // The viewer cannot be started or fails (xdg-open missing): a message box says so.
  rig.shell.textWorks = false;
  form.cmdHelpClick();
  EXPECT_EQ(rig.messages.messages.back(),
            "message: Could not open the text file /opt/my tools/Modset.txt");
}

// The cases show the order: beside the program first, then share/modset under the folder above the
// program's, which for a program in / is / itself. A share folder inside the program's own folder
// is not looked at, and the message still names the program's folder.
TEST(CmdHelpClick, LooksInTheInstalledLayoutSecond) {
  struct Case {
    const char* self;
    V existing;
    V opened;
    V messages;
  };
  const Case cases[] = {
      {"/usr/local/bin/Modset",
       {"/usr/local/share/modset/Modset.txt"},
       {"text /usr/local/share/modset/Modset.txt"},
       {}},
      {"/usr/local/bin/Modset",
       {"/usr/local/bin/Modset.txt", "/usr/local/share/modset/Modset.txt"},
       {"text /usr/local/bin/Modset.txt"},
       {}},
      {"/Modset", {"/share/modset/Modset.txt"}, {"text /share/modset/Modset.txt"}, {}},
      {"/usr/local/bin/Modset",
       {"/usr/local/bin/share/modset/Modset.txt"},
       {},
       {"message: The text file Modset.txt is not in /usr/local/bin/"}},
  };
  // SCOPED_TRACE labels any failure with the case's program path.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.self);
    Rig rig;
    rig.shell.existingFiles = c.existing;
    auto form = rig.makeForm({c.self});
    form.cmdHelpClick();
    EXPECT_EQ(rig.shell.opened, c.opened);
    EXPECT_EQ(rig.messages.messages, c.messages);
  }
}

// Opening the web address adds no message; only a failing opener does.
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

// Close only asks the form to end; the display receives no call, so no mode is set or restored.
TEST(CmdCloseClick, EndsTheProgramWithoutTouchingTheDisplay) {
  Rig rig;
  rig.display.modes = {{800, 600}, {1024, 768}};
  auto form = rig.makeForm();
  ASSERT_TRUE(createMainForm(form, rig.messages));
  form.cmdCloseClick();
  EXPECT_TRUE(form.terminateRequested());
  EXPECT_TRUE(rig.display.calls.empty());
}

// The error box shows the exception's text with a full stop added.
TEST(DispatchEvent, ShowsAConversionErrorInTheErrorBox) {
  Rig rig;
  dispatchEvent(rig.messages, [] { strToInt("x"); });
  EXPECT_EQ(rig.messages.messages, (V{"error: 'x' is not a valid integer value."}));
}

// Only the first parameter selects --help or --version; after a program name they belong to that
// program. A display is needed with no parameters, with an empty first parameter, or with a
// modset= setting, written in either letter case shown.
TEST(ProgramStart, HelpVersionAndWhichCommandLinesNeedTheDisplay) {
  struct Case {
    V params;
    ProgramOption option;
    bool needsDisplay;
  };
  const Case cases[] = {
      {{}, ProgramOption::RunCommandLine, true},
      {{"--help"}, ProgramOption::Help, false},
      {{"--version", "x"}, ProgramOption::Version, false},
      {{"game", "--help"}, ProgramOption::RunCommandLine, false},  // the program's own argument
      {{"game", "a"}, ProgramOption::RunCommandLine, false},
      {{"game", "modset=2"}, ProgramOption::RunCommandLine, true},
      {{"MODSET=800x600"}, ProgramOption::RunCommandLine, true},
      {{"", "game"}, ProgramOption::RunCommandLine, true},
  };
  for (const auto& c : cases) {
    V params{"/opt/modset/Modset"};
    params.insert(params.end(), c.params.begin(), c.params.end());
    EXPECT_EQ(programOption(params), c.option);
    EXPECT_EQ(commandLineNeedsDisplay(params), c.needsDisplay);
  }
  // The usage text must carry the example line with a size setting.
  EXPECT_NE(usageText().find("Modset MODSET=800x600 cinegard"), std::string::npos);
}

}  // namespace
}  // namespace modset::testing
