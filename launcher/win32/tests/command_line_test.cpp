#include "command_line.h"

#include <gtest/gtest.h>

#include "runtime.h"

namespace modset {
namespace {

TEST(WindowsCommandLine, QuotesArgumentsByTheRuntimesRules) {
  struct Case {
    const char* argument;
    const char* quoted;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"-window", "-window"},
      {"b c", "\"b c\""},
      {"", "\"\""},
      {"tab\there", "\"tab\there\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\dir\\", "C:\\dir\\"},
      {"C:\\my dir\\", "\"C:\\my dir\\\\\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},
      {"a\\\\b c", "\"a\\\\b c\""},
  };
  for (const Case& c : cases) EXPECT_EQ(quoteArgument(c.argument), c.quoted) << c.argument;
}

TEST(WindowsCommandLine, ProgramWithBlanksIsQuotedSoNoOtherProgramStarts) {
  EXPECT_EQ(buildCommandLine({"C:\\Program Files\\Game\\game.exe"}),
            "\"C:\\Program Files\\Game\\game.exe\"");
  EXPECT_EQ(buildCommandLine({"game.exe"}), "game.exe");
  // Two blanks before the first argument, one between the others.
  EXPECT_EQ(buildCommandLine({"game.exe", "-window"}), "game.exe  -window");
  EXPECT_EQ(buildCommandLine({"C:\\a b\\p.exe", "a", "b c"}), "\"C:\\a b\\p.exe\"  a \"b c\"");
  EXPECT_EQ(parameterText({"game.exe"}), "");
  EXPECT_EQ(parameterText({"game.exe", "a", "b"}), " a b");
}

TEST(WindowsCommandLine, QuotedArgumentsSplitBackToTheSameVector) {
  // What the launcher builds, split by the runtime's rules, gives the arguments back intact
  // where they hold no quote (the runtime's splitting knows no escapes).
  const std::vector<std::string> argv{"C:\\Program Files\\p.exe", "a", "b c", "", "x\ty"};
  std::vector<std::string> split = splitCommandLine(buildCommandLine(argv));
  ASSERT_EQ(split.size(), 4u);  // the empty argument is a skipped quote pair here
  EXPECT_EQ(split[0], argv[0]);
  EXPECT_EQ(split[1], "a");
  EXPECT_EQ(split[2], "b c");
  EXPECT_EQ(split[3], "x\ty");
}

TEST(WindowsCommandLine, LauncherParamsTakeItsOwnFileAndSkipTheFirstToken) {
  const auto params = launcherParams("C:\\Tools\\Modset.exe",
                                     "\"C:\\Tools\\Modset.exe\" MODSET=2 \"C:\\a b\\g.exe\"");
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[0], "C:\\Tools\\Modset.exe");
  EXPECT_EQ(params[1], "MODSET=2");
  EXPECT_EQ(params[2], "C:\\a b\\g.exe");
  EXPECT_EQ(launcherParams("m.exe", "m").size(), 1u);
}

}  // namespace
}  // namespace modset
