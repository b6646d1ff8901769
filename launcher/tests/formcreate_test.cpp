// FormCreate over the launch command lines, as the application creates the main form.
#include <gtest/gtest.h>

#include "application.h"
#include "fakes.h"

namespace modset::testing {
namespace {

using V = std::vector<std::string>;

// An expected start as a row writes it; compared field by field with what RecordingStarter
// recorded.
struct Start {
  V argv;
  bool waited;
  std::string desktopDuringRun;
};

// Lets std::equal below compare expected starts with recorded ones.
bool operator==(const Start& a, const RecordingStarter::Start& b) {
  return a.argv == b.argv && a.waited == b.waited && a.desktopDuringRun == b.desktopDuringRun;
}

// One command line: what the display is asked, what is started, whether the dialog stays open,
// what is said, and the desktop size at the end; desktopAfter defaults to the ScriptedDisplay's
// starting size.
struct Row {
  const char* name;
  V params;        // parameters 1, 2, ...
  V displayCalls;  // test / apply calls in order
  std::vector<Start> starts;
  bool dialogOpens;
  V messages;
  const char* desktopAfter = "1024 x 768";
};

// Spells out the recorded starts for a failure message, e.g. "[wait at 800 x 600:
// </usr/games/cinegard> <-window>]".
std::string describe(const std::vector<RecordingStarter::Start>& starts) {
  std::string out;
  for (const auto& s : starts) {
    out += s.waited ? "[wait" : "[detached";
    out += " at " + s.desktopDuringRun + ":";
    for (const auto& a : s.argv) out += " <" + a + ">";
    out += "]";
  }
  return out;
}

const char kGame[] = "/usr/games/cinegard";
// A switch to 800 x 600 and back to the 1024 x 768 the desktop starts at, each size tested before
// it is applied.
const V kTo800{"test 800 x 600", "apply 800 x 600", "test 1024 x 768", "apply 1024 x 768"};

// With the test's modes, list number 1 is 640 x 480, 2 is 800 x 600 and 3 is 1024 x 768, so
// MODSET=2 switches like MODSET=800x600; a program with a switch is waited for at the new size,
// one without is started detached at 1024 x 768, and a size with no program leaves the desktop
// switched.
const Row kRows[] = {
    {"no parameters", {}, {}, {}, true, {}},
    {"empty first parameter", {"", "game"}, {}, {}, true, {}},
    {"size first, then program",
     {"MODSET=800x600", kGame, "-window"},
     kTo800,
     {{{kGame, "-window"}, true, "800 x 600"}},
     false,
     {}},
    {"size after the program",
     {kGame, "MODSET=800x600", "-window"},
     kTo800,
     {{{kGame, "-window"}, true, "800 x 600"}},
     false,
     {}},
    {"list number in lower case at the end",
     {kGame, "-window", "modset=2"},
     kTo800,
     {{{kGame, "-window"}, true, "800 x 600"}},
     false,
     {}},
    {"size alone stays",
     {"MODSET=800x600"},
     {"test 800 x 600", "apply 800 x 600"},
     {},
     false,
     {},
     "800 x 600"},
    {"list number naming no size starts through the shell",
     {"MODSET=0", kGame},
     {},
     {{{kGame}, false, "1024 x 768"}},
     false,
     {}},
    {"list number past the list starts through the shell",
     {"MODSET=4", kGame, "a"},
     {},
     {{{kGame, "a"}, false, "1024 x 768"}},
     false,
     {}},
    {"list number naming no size and no program does nothing", {"MODSET=99"}, {}, {}, false, {}},
    {"program and arguments without size",
     {kGame, "a", "b"},
     {},
     {{{kGame, "a", "b"}, false, "1024 x 768"}},
     false,
     {}},
    {"upper-case X is a list number that does not convert",
     {"MODSET=800X600", kGame},
     {},
     {},
     true,
     {"error: '800X600' is not a valid integer value."}},
    {"empty value", {"MODSET=", kGame}, {}, {}, true, {"error: '' is not a valid integer value."}},
    {"list number with a trailing blank",
     {"MODSET=2 ", kGame},
     {},
     {},
     true,
     {"error: '2 ' is not a valid integer value."}},
    {"list number with leading blanks converts",
     {"MODSET=  2", kGame},
     kTo800,
     {{{kGame}, true, "800 x 600"}},
     false,
     {}},
    {"height that does not convert",
     {"MODSET=800xabc", kGame},
     {},
     {},
     true,
     {"error: 'abc' is not a valid integer value."}},
    {"program path with blanks stays one program",
     {"/opt/my games/cinegard", "MODSET=2"},
     kTo800,
     {{{"/opt/my games/cinegard"}, true, "800 x 600"}},
     false,
     {}},
    {"argument with blanks stays one argument",
     {"MODSET=1024 x 768", kGame, "a", "b c"},
     {"test 1024 x 768", "apply 1024 x 768", "test 1024 x 768", "apply 1024 x 768"},
     {{{kGame, "a", "b c"}, true, "1024 x 768"}},
     false,
     {}},
    {"the last resolution parameter decides; an earlier one first is then the program",
     {"MODSET=1", kGame, "MODSET=2"},
     kTo800,
     {{{"MODSET=1", kGame}, true, "800 x 600"}},
     false,
     {}},
    {"the last resolution parameter decides; earlier ones are arguments",
     {kGame, "MODSET=800x600", "MODSET=640x480"},
     {"test 640 x 480", "apply 640 x 480", "test 1024 x 768", "apply 1024 x 768"},
     {{{kGame, "MODSET=800x600"}, true, "640 x 480"}},
     false,
     {}},
    {"MODSET= inside a parameter is an ordinary argument",
     {kGame, "xMODSET=800x600"},
     {},
     {{{kGame, "xMODSET=800x600"}, false, "1024 x 768"}},
     false,
     {}},
    {"value longer than 99 characters is cut",
     {"MODSET=800x600" + std::string(200, ' '), kGame},
     kTo800,
     {{{kGame}, true, "800 x 600"}},
     false,
     {}},
    {"refused size: the program runs at the old size and the size is applied again",
     {"MODSET=1600x1200", kGame},
     {"test 1600 x 1200", "test 1024 x 768", "apply 1024 x 768"},
     {{{kGame}, true, "1024 x 768"}},
     false,
     {"message: Resolution change failed."}},
    {"resolution parameter first and no program",
     {"MODSET=800x600", ""},
     {"test 800 x 600", "apply 800 x 600"},
     {},
     false,
     {},
     "800 x 600"},
};

// Names the row in gtest's output instead of a byte dump of the struct.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

class FormCreateRows : public ::testing::TestWithParam<Row> {};

TEST_P(FormCreateRows, SwitchesStartsAndShowsWhatTheCommandLineAsks) {
  const Row& row = GetParam();
  Rig rig;
  // The list order fixes the list numbers the rows use; the desktop starts at 1024 x 768.
  rig.display.modes = {{640, 480}, {800, 600}, {1024, 768}};
  // testMode fails for this size, which the refused-size row relies on.
  rig.display.refused = {"1600 x 1200"};
  // Parameter 0 is the launcher's own path; the row's parameters follow it.
  V params{"/opt/modset/Modset"};
  params.insert(params.end(), row.params.begin(), row.params.end());
  auto form = rig.makeForm(params);

  // True when the dialog is to open, false when the command line was carried out.
  const bool dialogOpens = createMainForm(form, rig.messages);

  EXPECT_EQ(rig.display.calls, row.displayCalls);
  // The four-iterator std::equal also fails when the counts differ.
  EXPECT_TRUE(std::equal(row.starts.begin(), row.starts.end(), rig.processes.starts.begin(),
                         rig.processes.starts.end()))
      << describe(rig.processes.starts);
  EXPECT_EQ(dialogOpens, row.dialogOpens);
  EXPECT_EQ(rig.messages.messages, row.messages);
  EXPECT_EQ(modeText(rig.display.desktop), row.desktopAfter);
  // The list is built before the command line is read, and rebuilt after every switch.
  EXPECT_EQ(rig.list.lines.size(), 3u);
  // No row makes a program fail, and a refused switch still ends with status 0.
  EXPECT_EQ(form.exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, FormCreateRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // everything else is dropped: "no parameters" becomes "noparameters".
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

TEST(FormCreate, ExitStatusFollowsTheProgramAndAStartFailureIsOneLineOnStandardError) {
  struct Case {
    const char* name;
    V params;
    bool canStart;
    int programStatus;
    int exitStatus;
    V messages;
  };
  // A waited program's status, 137 included, becomes the launcher's; a detached start or a size
  // alone ends with 0 whatever programStatus says; a start that fails gives 127 either way.
  const Case cases[] = {
      {"waited program's status", {"MODSET=800x600", kGame}, true, 3, 3, {}},
      {"waited program killed by signal 9", {"MODSET=800x600", kGame}, true, 137, 137, {}},
      {"waited program not found",
       {"MODSET=800x600", "nosuch"},
       false,
       0,
       127,
       {"stderr: Modset: nosuch: not found"}},
      {"started without waiting", {kGame, "a"}, true, 5, 0, {}},
      {"not found without waiting",
       {"nosuch"},
       false,
       0,
       127,
       {"stderr: Modset: nosuch: not found"}},
      {"size alone", {"MODSET=800x600"}, true, 5, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.display.modes = {{800, 600}, {1024, 768}};
    rig.processes.canStart = c.canStart;
    rig.processes.programStatus = c.programStatus;
    V params{"/opt/modset/Modset"};
    params.insert(params.end(), c.params.begin(), c.params.end());
    auto form = rig.makeForm(params);
    // Every case carries a size or a program, so none opens the dialog.
    EXPECT_FALSE(createMainForm(form, rig.messages));
    EXPECT_EQ(form.exitStatus(), c.exitStatus);
    EXPECT_EQ(rig.messages.messages, c.messages);
    // A program that cannot start still gets the switch back, and the line (a box where there
    // is no console) comes after it.
    const bool waited = c.params.size() == 2 && c.params[0] == "MODSET=800x600";
    if (waited) {
      EXPECT_EQ(rig.display.calls, kTo800);
      EXPECT_EQ(modeText(rig.display.desktop), "1024 x 768");
      // Every line is shown after the switch back, at 1024 x 768.
      EXPECT_EQ(rig.messages.desktopAtMessage, V(c.messages.size(), "1024 x 768"));
    }
  }
}

TEST(FormCreate, InterruptedProgramEndsTheLauncherByTheSignalAfterTheSwitchBack) {
  Rig rig;
  rig.display.modes = {{800, 600}, {1024, 768}};
  // The status follows the shell's 128 plus signal number for signal 2; endSignal is reported
  // separately, after all four display calls.
  rig.processes.programStatus = 130;
  rig.processes.programEndSignal = 2;
  auto form = rig.makeForm({"/opt/modset/Modset", "MODSET=800x600", kGame});
  EXPECT_FALSE(createMainForm(form, rig.messages));
  EXPECT_EQ(form.endSignal(), 2);
  EXPECT_EQ(form.exitStatus(), 130);
  EXPECT_EQ(rig.display.calls, kTo800);
  EXPECT_EQ(modeText(rig.display.desktop), "1024 x 768");
}

TEST(FormCreate, SwitchBackPutsTheWholeLayoutBackOrFallsBackToTheSavedSize) {
  for (const bool restoreWorks : {true, false}) {
    SCOPED_TRACE(restoreWorks);
    Rig rig;
    rig.display.modes = {{800, 600}, {1024, 768}};
    // With keepsLayout the display saves before the switch and restores instead of testing and
    // applying the old size; a failed restore falls back to testing and applying 1024 x 768.
    rig.display.keepsLayout = true;
    rig.display.restoreWorks = restoreWorks;
    auto form = rig.makeForm({"/opt/modset/Modset", "MODSET=800x600", kGame});
    EXPECT_FALSE(createMainForm(form, rig.messages));
    V calls{"save", "test 800 x 600", "apply 800 x 600", "restore"};
    if (!restoreWorks) calls.insert(calls.end(), {"test 1024 x 768", "apply 1024 x 768"});
    EXPECT_EQ(rig.display.calls, calls);
    EXPECT_EQ(modeText(rig.display.desktop), "1024 x 768");
    EXPECT_EQ(rig.processes.starts.at(0).desktopDuringRun, "800 x 600");
    // The list is rebuilt after the switch back and marks the restored size.
    EXPECT_EQ(rig.list.lines.at(1), "2      1024 x 768        <Current>");
  }
}

TEST(FormCreate, StopSignalHeldDuringTheSwitchEndsBeforeTheProgramAfterTheSwitchBack) {
  Rig rig;
  rig.display.modes = {{800, 600}, {1024, 768}};
  rig.processes.stopHeld = true;  // arrived while "Resolution change failed." was open
  auto form = rig.makeForm({"/opt/modset/Modset", "MODSET=800x600", kGame});
  EXPECT_FALSE(createMainForm(form, rig.messages));
  // The held stop ends the run before the program starts, yet the switch back still happens and
  // the release follows its 4 display calls.
  EXPECT_TRUE(rig.processes.starts.empty());
  EXPECT_EQ(rig.display.calls, kTo800);
  EXPECT_EQ(rig.processes.events.back(), "release after 4");
}

TEST(FormCreate, DisplayThatCannotChangeItsSizeRunsTheProgramAllTheSame) {
  struct Case {
    V params;
    V starts;
    bool waited;
    int exitStatus;
    V messages;
  };
  // The display is never called: a size with a program still runs it waited for, a size alone ends
  // with 1, and a program alone starts detached with no line.
  const Case cases[] = {
      {{"MODSET=800x600", kGame, "a"},
       {kGame, "a"},
       true,
       0,
       {"stderr: Modset: this display cannot change its size; starting /usr/games/cinegard "
        "without a switch"}},
      {{"MODSET=800x600"}, {}, false, 1, {"stderr: Modset: this display cannot change its size"}},
      {{kGame, "a"}, {kGame, "a"}, false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params.front());
    Rig rig;
    rig.display.canChange = false;
    V params{"/opt/modset/Modset"};
    params.insert(params.end(), c.params.begin(), c.params.end());
    auto form = rig.makeForm(params);
    EXPECT_FALSE(createMainForm(form, rig.messages));
    // The list shows one line instead of sizes.
    EXPECT_EQ(rig.list.lines, V{"This display cannot change its size."});
    EXPECT_TRUE(rig.display.calls.empty());
    ASSERT_EQ(rig.processes.starts.size(), c.starts.empty() ? 0u : 1u);
    if (!c.starts.empty()) {
      EXPECT_EQ(rig.processes.starts[0].argv, c.starts);
      EXPECT_EQ(rig.processes.starts[0].waited, c.waited);
    }
    EXPECT_EQ(form.exitStatus(), c.exitStatus);
    EXPECT_EQ(rig.messages.messages, c.messages);
  }
}

TEST(FormCreate, GuardianGuardsFromBeforeTheSwitchToAfterTheSwitchBack) {
  struct RecordingGuardian : LayoutGuardian {
    explicit RecordingGuardian(ScriptedDisplay& d) : display(d) {}
    ScriptedDisplay& display;
    V events;
    bool armed = true;
    bool arm() override {
      events.push_back("arm after " + std::to_string(display.calls.size()));
      return armed;
    }
    void disarm() override {
      events.push_back("disarm after " + std::to_string(display.calls.size()));
    }
  };
  // Armed before the first display call and disarmed after the switch back's four; a size alone or
  // no size arms nothing, and a conversion error arms and disarms with no display call between.
  const std::pair<V, V> cases[] = {
      {{"MODSET=800x600", kGame}, {"arm after 0", "disarm after 4"}},
      {{"MODSET=800x600"}, {}},  // the size stays: nothing to guard
      {{kGame}, {}},
      {{"MODSET=800xabc", kGame}, {"arm after 0", "disarm after 0"}},
  };
  for (const auto& [params, events] : cases) {
    SCOPED_TRACE(params.front());
    Rig rig;
    rig.display.modes = {{800, 600}, {1024, 768}};
    RecordingGuardian guardian(rig.display);
    rig.guardian = &guardian;
    V all{"/opt/modset/Modset"};
    all.insert(all.end(), params.begin(), params.end());
    auto form = rig.makeForm(all);
    createMainForm(form, rig.messages);
    EXPECT_EQ(guardian.events, events);
    // A guardian that arms adds nothing to standard error.
    for (const auto& m : rig.messages.messages) EXPECT_EQ(m.rfind("stderr:", 0), std::string::npos);
  }
}

// A guardian that cannot be started is said in one line; the run goes on as usual.
TEST(FormCreate, NoGuardianIsOneLineOnStandardError) {
  struct FailingGuardian : LayoutGuardian {
    bool arm() override { return false; }
    void disarm() override {}
  } guardian;
  Rig rig;
  rig.display.modes = {{800, 600}, {1024, 768}};
  rig.guardian = &guardian;
  auto form = rig.makeForm({"/opt/modset/Modset", "MODSET=800x600", kGame});
  // The missing guardian costs one stderr line; the program still runs at 800 x 600 and the
  // desktop goes back to 1024 wide.
  createMainForm(form, rig.messages);
  EXPECT_EQ(rig.messages.messages,
            V{"stderr: Modset: no layout guardian could be started; if Modset is killed, the "
              "display keeps the new size"});
  ASSERT_EQ(rig.processes.starts.size(), 1u);
  EXPECT_EQ(rig.processes.starts[0].desktopDuringRun, "800 x 600");
  EXPECT_EQ(rig.display.desktop.width, 1024);
}

TEST(FormCreate, StopSignalsAreHeldFromTheSwitchToTheSwitchBack) {
  struct Case {
    V params;
    V events;
  };
  // Counts are display calls: the hold comes before the first test, the wait after test and apply
  // of 800 x 600, and the release after the switch back makes 4; without a size nothing is held.
  const Case cases[] = {
      {{"MODSET=800x600", kGame}, {"hold after 0", "wait after 2", "release after 4"}},
      {{"MODSET=800x600"}, {"hold after 0", "release after 2"}},
      // The conversion error leaves before any display call; the hold still ends.
      {{"MODSET=800xabc", kGame}, {"hold after 0", "release after 0"}},
      {{kGame}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params.front());
    Rig rig;
    rig.display.modes = {{800, 600}, {1024, 768}};
    V params{"/opt/modset/Modset"};
    params.insert(params.end(), c.params.begin(), c.params.end());
    auto form = rig.makeForm(params);
    createMainForm(form, rig.messages);
    EXPECT_EQ(rig.processes.events, c.events);
  }
}

}  // namespace
}  // namespace modset::testing
