// The mode catalogue (buildModeList), switching (setMode) and cmdSetClick.
#include <gtest/gtest.h>

#include "fakes.h"
#include "runtime.h"

namespace modset::testing {
namespace {

using V = std::vector<std::string>;

// Eight offered modes collapse to three sizes in first-seen order. Each line is its 1-based
// number, six spaces and the size; the line matching the desktop also gets eight spaces and
// <Current>, and its zero-based index, here 2, is selected.
TEST(BuildModeList, OneNumberedLinePerSizeWithTheCurrentOneMarkedAndSelected) {
  Rig rig;
  // 640 x 480 at four depths or rates, then the others; 1024 x 768 is the desktop.
  rig.display.modes = {{640, 480}, {640, 480},  {640, 480}, {640, 480},
                       {800, 600}, {1024, 768}, {800, 600}, {1024, 768}};
  auto form = rig.makeForm();
  form.buildModeList();
  EXPECT_EQ(rig.list.lines,
            (V{"1      640 x 480", "2      800 x 600", "3      1024 x 768        <Current>"}));
  EXPECT_EQ(rig.list.selected, 2);
  EXPECT_EQ(form.modeTable(), (V{"640 x 480", "800 x 600", "1024 x 768"}));
  // Each size in the seen-modes text is preceded by a caret, so three sizes give three carets and
  // no trailing one.
  EXPECT_EQ(form.seenModes(), "^640 x 480^800 x 600^1024 x 768");
}

TEST(BuildModeList, NoMarkAndNoSelectionWhenTheDesktopSizeIsNotOffered) {
  Rig rig;
  rig.display.modes = {{640, 480}, {800, 600}};
  // 1280 x 1024 matches no offered size, so no line is marked and the selection stays at -1.
  rig.display.desktop = {1280, 1024};
  auto form = rig.makeForm();
  form.buildModeList();
  EXPECT_EQ(rig.list.lines, (V{"1      640 x 480", "2      800 x 600"}));
  EXPECT_EQ(rig.list.selected, -1);
}

TEST(BuildModeList, SizeInsideAnEarlierTextStillGetsItsLine) {
  Rig rig;
  // The text 600 x 120 occurs inside 1600 x 1200, so a duplicate test that only searched for the
  // bare text would drop it; both sizes must still get a line.
  rig.display.modes = {{1600, 1200}, {600, 120}, {1600, 1200}, {600, 120}};
  auto form = rig.makeForm();
  form.buildModeList();
  EXPECT_EQ(rig.list.lines, (V{"1      1600 x 1200", "2      600 x 120"}));
  EXPECT_EQ(form.modeTable(), (V{"1600 x 1200", "600 x 120"}));
}

TEST(BuildModeList, MoreThanTwelveSizesKeepLinesAndTableInStep) {
  Rig rig;
  for (int i = 0; i < 20; ++i) rig.display.modes.push_back({640 + 16 * i, 480});
  rig.display.desktop = {640 + 16 * 15, 480};
  auto form = rig.makeForm();
  form.buildModeList();
  ASSERT_EQ(rig.list.lines.size(), 20u);
  ASSERT_EQ(form.modeTable().size(), 20u);
  EXPECT_EQ(rig.list.lines[15], "16      880 x 480        <Current>");
  EXPECT_EQ(rig.list.selected, 15);
  for (int n = 1; n <= 20; ++n) {
    EXPECT_EQ(rig.list.lines[n - 1].substr(std::to_string(n).size() + 6, form.modeEntry(n).size()),
              form.modeEntry(n));
  }
  EXPECT_EQ(form.modeEntry(0), "");
  EXPECT_EQ(form.modeEntry(21), "");
}

TEST(BuildModeList, RebuildReplacesTheOldLinesAndAnEmptyDriverGivesAnEmptyList) {
  Rig rig;
  rig.display.modes = {{640, 480}, {800, 600}, {1024, 768}};
  auto form = rig.makeForm();
  form.buildModeList();
  // A second build with no modes must clear the lines and table of the first and reset the
  // selection to -1.
  rig.display.modes = {};
  form.buildModeList();
  EXPECT_TRUE(rig.list.lines.empty());
  EXPECT_TRUE(form.modeTable().empty());
  EXPECT_EQ(rig.list.selected, -1);
}

struct SetModeCase {
  const char* text;
  const char* switchedTo;  // empty when nothing was tested
  const char* failedOn;    // the conversion error's text, or null
};

// Traced cases: the five characters after the x in 800x600abc are 600ab, which the conversion
// rejects and names; the spaces in ' 768 ' are accepted; an upper-case X, no x, or nothing on one
// side of it give an error naming empty text.
TEST(SetMode, ReadsWidthBeforeTheLowerCaseXAndAtMostFiveCharactersAfterIt) {
  const SetModeCase cases[] = {
      {"1024x768", "1024 x 768", nullptr},
      {"1024 x 768", "1024 x 768", nullptr},
      {" 1024 x 768 ", "1024 x 768", nullptr},
      {"1600 x 1200", "1600 x 1200", nullptr},
      {"800x600abc", "", "600ab"},
      {"800X600", "", ""},
      {"800", "", ""},
      {"abcx600", "", "abc"},
      {"800xabc", "", "abc"},
      {"800x", "", ""},
      {"x600", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Rig rig;
    rig.display.modes = {{800, 600}, {1024, 768}, {1600, 1200}};
    rig.display.desktop = {800, 600};
    auto form = rig.makeForm();
    form.buildModeList();
    // A marker line added after the build; only a rebuild would remove it.
    rig.list.lines.push_back("untouched");
    if (c.failedOn) {
      try {
        form.setMode(c.text);
        ADD_FAILURE() << "no conversion error";
      } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("'") + c.failedOn + "' is not a valid integer value");
      }
      EXPECT_TRUE(rig.display.calls.empty());
      EXPECT_EQ(rig.list.lines.back(), "untouched");  // no rebuild after a failed conversion
    } else {
      form.setMode(c.text);
      EXPECT_EQ(rig.display.calls,
                (V{std::string("test ") + c.switchedTo, std::string("apply ") + c.switchedTo}));
      EXPECT_EQ(modeText(rig.display.desktop), c.switchedTo);
      EXPECT_TRUE(rig.messages.messages.empty());
    }
  }
}

// Three answers of the fake's test: accepted, so the apply follows and the desktop becomes 800 x
// 600; needing a restart, so the apply follows with the restart message and 1024 x 768 stays;
// refused, so no apply, the failure message, and 1024 x 768 stays.
TEST(SetMode, AnswersOfTheTestDecideApplyAndMessageAndTheListFollowsTheRealSize) {
  struct Case {
    const char* name;
    bool refuse;
    bool restart;
    V calls;
    V messages;
    const char* desktopAfter;
  };
  const Case cases[] = {
      {"successful", false, false, {"test 800 x 600", "apply 800 x 600"}, {}, "800 x 600"},
      {"restart",
       false,
       true,
       {"test 800 x 600", "apply 800 x 600"},
       {"message: You need to restart your computer for new resolution to take effect."},
       "1024 x 768"},
      {"failed",
       true,
       false,
       {"test 800 x 600"},
       {"message: Resolution change failed."},
       "1024 x 768"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.display.modes = {{800, 600}, {1024, 768}};
    if (c.refuse) rig.display.refused = {"800 x 600"};
    if (c.restart) rig.display.needsRestart = "800 x 600";
    auto form = rig.makeForm();
    form.buildModeList();
    form.setMode("800 x 600");
    EXPECT_EQ(rig.display.calls, c.calls);
    EXPECT_EQ(rig.messages.messages, c.messages);
    EXPECT_EQ(modeText(rig.display.desktop), c.desktopAfter);
    // The rebuilt list marks and selects the size the desktop really has.
    const int currentLine = std::string(c.desktopAfter) == "800 x 600" ? 0 : 1;
    EXPECT_EQ(rig.list.selected, currentLine);
    EXPECT_NE(rig.list.lines[currentLine].find("<Current>"), std::string::npos);
  }
}

TEST(SetMode, ApplyThatDoesNotTakeEffectLeavesTheOldSizeMarked) {
  Rig rig;
  rig.display.modes = {{800, 600}, {1024, 768}};
  // The display takes the apply without the size changing and without reporting it: no message,
  // and the rebuilt list still selects 1024 x 768 at index 1.
  rig.display.applyTakesEffect = false;
  auto form = rig.makeForm();
  form.buildModeList();
  form.setMode("800x600");
  EXPECT_TRUE(rig.messages.messages.empty());
  EXPECT_EQ(rig.list.selected, 1);
}

TEST(SetMode, ApplyTheDisplayTookWithoutChangingTheSizeIsAFailedSwitch) {
  Rig rig;
  rig.display.modes = {{800, 600}, {1024, 768}};
  rig.display.applyTakesEffect = false;
  // Here the display reports that its apply changed nothing, which counts as a failed switch with
  // the failure message.
  rig.display.reportsNoEffect = true;
  auto form = rig.makeForm();
  form.buildModeList();
  form.setMode("800x600");
  EXPECT_EQ(rig.messages.messages, (V{"message: Resolution change failed."}));
  EXPECT_EQ(rig.list.selected, 1);
}

TEST(CmdSetClick, AppliesTheSelectedLineAndNothingWithoutSelection) {
  Rig rig;
  rig.display.modes = {{640, 480}, {800, 600}, {1024, 768}};
  rig.display.desktop = {1280, 1024};  // not offered: nothing selected
  auto form = rig.makeForm();
  form.buildModeList();
  // With the selection at -1 the click must not reach the display.
  form.cmdSetClick();
  EXPECT_TRUE(rig.display.calls.empty());

  rig.list.selected = 1;
  form.cmdSetClick();
  EXPECT_EQ(rig.display.calls, (V{"test 800 x 600", "apply 800 x 600"}));
  EXPECT_EQ(rig.list.selected, 1);
  EXPECT_EQ(rig.list.lines[1], "2      800 x 600        <Current>");

  // Choosing the current line still tests, applies and rebuilds.
  rig.display.calls.clear();
  form.cmdSetClick();
  EXPECT_EQ(rig.display.calls, (V{"test 800 x 600", "apply 800 x 600"}));
}

TEST(CmdSetClick, RefusedSizeReturnsTheSelectionToTheCurrentLine) {
  Rig rig;
  rig.display.modes = {{640, 480}, {800, 600}, {1024, 768}};
  rig.display.refused = {"640 x 480"};
  auto form = rig.makeForm();
  form.buildModeList();
  // The user picks 640 x 480, which the display refuses; the rebuild then selects the real
  // desktop, 1024 x 768 at index 2.
  rig.list.selected = 0;
  form.cmdSetClick();
  EXPECT_EQ(rig.messages.messages, (V{"message: Resolution change failed."}));
  EXPECT_EQ(rig.list.selected, 2);
}

}  // namespace
}  // namespace modset::testing
