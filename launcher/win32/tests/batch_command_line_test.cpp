/*
 * Checks the batch-file helpers: which names count as batch files, how arguments are quoted for
 * cmd.exe, which arguments are refused, and the cmd.exe parameter line built around a script.
 */
#include "batch_command_line.h"

#include <gtest/gtest.h>

namespace modset {
namespace {

TEST(BatchCommandLine, KnowsBatchFilesAsWindowsDoes) {
  // Upper-case extensions and trailing dots or blanks still count; an extension that appears only
  // in a folder name does not.
  for (const char* name : {"start.bat", "C:\\Hry\\RUN.CMD", "x.Bat", "start.bat.", "start.bat  "}) {
    EXPECT_TRUE(isBatchFile(name)) << name;
  }
  for (const char* name : {"start.exe", "bat", ".bat.exe", "C:\\a.bat\\b.exe", "", "cmd"}) {
    EXPECT_FALSE(isBatchFile(name)) << name;
  }
}

TEST(BatchCommandLine, QuotesWhatCmdWouldReadAsItsOwn) {
  struct Case {
    const char* argument;
    const char* quoted;
  };
  // Quotes go around cmd's special characters, blanks, separators and the empty argument. Inner
  // quotes are doubled, and backslashes before a quote or at the end are doubled, so a\"b becomes
  // "a\\""b".
  const Case cases[] = {
      {"plain", "plain"},
      {"C:\\Hry\\x.txt", "C:\\Hry\\x.txt"},
      {"-window", "-window"},
      {"R&D", "\"R&D\""},
      {"a|b", "\"a|b\""},
      {"x^y", "\"x^y\""},
      {"<in>out", "\"<in>out\""},
      {"(a)", "\"(a)\""},
      {"hi!", "\"hi!\""},
      {"b c", "\"b c\""},
      {"a,b;c=d", "\"a,b;c=d\""},
      {"", "\"\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"&\"", "\"\"\"&\"\"\""},
      {"a\\\"b", "\"a\\\\\"\"b\""},
      {"C:\\my dir\\", "\"C:\\my dir\\\\\""},
      {"C:\\dir\\", "\"C:\\dir\\\\\""},
      {"\xc4\xbd"
       "ubo",
       "\xc4\xbd"
       "ubo"},
  };
  for (const Case& c : cases) {
    std::string quoted;
    EXPECT_TRUE(quoteBatchArgument(c.argument, quoted)) << c.argument;
    EXPECT_EQ(quoted, c.quoted) << c.argument;
  }
}

TEST(BatchCommandLine, RefusesWhatCmdWouldExpandOrEndTheLineAt) {
  // A percent sign, even inside quotes, and line breaks are refused rather than quoted.
  for (const char* argument : {"%PATH%", "50%", "a\nb", "a\rb", "\"%x\""}) {
    std::string quoted;
    EXPECT_FALSE(quoteBatchArgument(argument, quoted)) << argument;
  }
  // Arguments are counted from 1 after the script, so "100%" is argument 2.
  const BatchCommand refused = batchCommand({"C:\\t\\start.bat", "ok", "100%"});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.refusal,
            "Modset: C:\\t\\start.bat: argument 2 holds % or a line break, which cmd.exe cannot "
            "pass to a batch file safely; not started");
  // The script's own path is checked for a percent sign as well.
  EXPECT_FALSE(batchCommand({"C:\\100%\\start.bat"}).ok);
}

TEST(BatchCommandLine, RunsTheScriptThroughCmdWithTheOuterQuotesAsAPair) {
  const BatchCommand command = batchCommand({"C:\\My Games\\start.bat", "R&D", "b c", "x"});
  ASSERT_TRUE(command.ok);
  // The script and its arguments sit inside one more pair of quotes after /s /c; scriptParameters
  // is the argument part alone, with its leading blank.
  EXPECT_EQ(command.cmdParameters,
            "/d /e:on /v:off /s /c \"\"C:\\My Games\\start.bat\" \"R&D\" \"b c\" x\"");
  EXPECT_EQ(command.scriptParameters, " \"R&D\" \"b c\" x");
  EXPECT_EQ(batchCommand({"C:\\s.bat"}).cmdParameters, "/d /e:on /v:off /s /c \"\"C:\\s.bat\"\"");
}

}  // namespace
}  // namespace modset
