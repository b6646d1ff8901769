/*
 * Checks the runtime's text helpers against tables of inputs and expected results. strToInt must
 * accept decimal and $-hex values within the 32-bit range and throw EConvertError with a fixed
 * message for anything else. trim strips blanks and control characters at both ends, and upperCase
 * changes only ASCII letters. splitCommandLine splits on blanks and control characters, joins
 * quoted pieces onto their neighbours and drops empty parameters.
 */
#include "runtime.h"

#include <gtest/gtest.h>

namespace modset {
namespace {

// The value is checked only when ok is true; refused cases carry 0 as a placeholder.
struct ConversionCase {
  const char* text;
  bool ok;
  int value;
};

TEST(StrToInt, AcceptsAndRefusesAsTheRuntimeDoes) {
  // Only leading spaces are allowed, not a tab or trailing blanks. A sign may not be combined with
  // $, and "0x" is refused. Both ends of the 32-bit range are accepted, while one past either end,
  // or $80000000, is refused.
  const ConversionCase cases[] = {
      {"0", true, 0},
      {"42", true, 42},
      {"  42", true, 42},
      {"+7", true, 7},
      {"-7", true, -7},
      {"007", true, 7},
      {"$1F", true, 31},
      {"$ff", true, 255},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"$7FFFFFFF", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"$80000000", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"42 ", false, 0},
      {"\t42", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"-$10", false, 0},
      {"$-10", false, 0},
      {"1.5", false, 0},
      {"0x10", false, 0},
      {"4 2", false, 0},
      {"800X600", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.ok) {
      EXPECT_EQ(strToInt(c.text), c.value);
    } else {
      // A refused text must throw EConvertError whose message quotes the input exactly. Returning
      // any value at all counts as a failure.
      try {
        strToInt(c.text);
        ADD_FAILURE() << "converted";
      } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("'") + c.text + "' is not a valid integer value");
      }
    }
  }
}

TEST(Trim, RemovesControlCharactersAndBlanksAtBothEndsOnly) {
  EXPECT_EQ(trim(" \t\r\n 800 x 600\x01 "), "800 x 600");
  // The length constructor keeps the leading NUL byte, which trim treats as a control character
  // and removes.
  EXPECT_EQ(trim(std::string("\0 7", 3)), "7");
  EXPECT_EQ(trim("   "), "");
  // DEL (0x7f) is not removed, so only bytes up to the blank count as trimmable.
  EXPECT_EQ(trim("a\x7f"), "a\x7f");
}

TEST(UpperCase, ChangesOnlyAsciiLetters) {
  // Bytes above 0x7f pass through unchanged, so no locale-dependent case mapping is applied.
  EXPECT_EQ(upperCase("modset=800x600 \xe4\xe1"), "MODSET=800X600 \xe4\xe1");
}

TEST(SplitCommandLine, FollowsTheRuntimeRules) {
  using V = std::vector<std::string>;
  struct Case {
    const char* line;
    V params;
  };
  // A quote toggles quoting without splitting, so a"b c"d becomes one parameter, ab cd. An empty
  // quoted pair yields no parameter, and an unclosed quote runs to the end of the line.
  const Case cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"a b", {"a", "b"}},
      {"  a\t\x01 b  ", {"a", "b"}},
      {"\"C:\\Program Files\\game.exe\" MODSET=2", {"C:\\Program Files\\game.exe", "MODSET=2"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"x\"\"y\"", {"xy"}},
      {"\"\" a", {"a"}},
      {"\"\"\"\"a", {"a"}},
      {"a \"\" b", {"a", "b"}},
      {"\"open ended", {"open ended"}},
      {"\"MODSET=1024 x 768\" game.exe", {"MODSET=1024 x 768", "game.exe"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(splitCommandLine(c.line), c.params);
  }
}

}  // namespace
}  // namespace modset
