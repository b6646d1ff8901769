// The password box's edit field: typing, deleting and moving the caret over UTF-8 text, the
// length limit, and the caret placed by a click.
#include "ui/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step of a script: 'i' types text, 'B' Backspace, 'D' Delete, 'L'/'R' the arrows,
// 'H' Home, 'E' End.
struct Step {
  char op;
  std::string text;
};

struct Case {
  const char* what;
  std::string start;
  std::vector<Step> steps;
  std::string text;
  std::size_t caret;  // bytes
};

TEST(TextField, EditsAtTheCaret) {
  const Case cases[] = {
      {"types at the end", "", {{'i', "Krab"}}, "Krab", 4},
      {"starts with the caret after the text", "ab", {{'i', "c"}}, "abc", 3},
      {"backspace at the end", "Krab", {{'B', ""}}, "Kra", 3},
      {"backspace at the start does nothing", "ab", {{'H', ""}, {'B', ""}}, "ab", 0},
      {"delete at the end does nothing", "ab", {{'D', ""}}, "ab", 2},
      {"home, delete", "Krab", {{'H', ""}, {'D', ""}}, "rab", 0},
      {"left, type in the middle", "Kab", {{'L', ""}, {'L', ""}, {'i', "r"}}, "Krab", 2},
      {"left and right stop at the ends",
       "ab",
       {{'L', ""}, {'L', ""}, {'L', ""}, {'R', ""}, {'R', ""}, {'R', ""}},
       "ab",
       2},
      {"end after home", "ab", {{'H', ""}, {'E', ""}, {'i', "c"}}, "abc", 3},
      // "Čas" is 4 bytes: Č takes two.
      {"a two-byte letter is one step", "Čas", {{'H', ""}, {'R', ""}}, "Čas", 2},
      {"backspace takes a whole letter", "aČ", {{'B', ""}}, "a", 1},
      {"delete takes a whole letter", "Ča", {{'H', ""}, {'D', ""}}, "a", 0},
      {"backspace in the middle", "ľšč", {{'L', ""}, {'B', ""}}, "ľč", 2},
      {"a three-byte letter", "a€b", {{'L', ""}, {'L', ""}, {'B', ""}}, "€b", 0},
  };
  for (const Case& c : cases) {
    ui::TextField f(c.start);
    for (const Step& s : c.steps) {
      switch (s.op) {
        case 'i':
          f.insert(s.text);
          break;
        case 'B':
          f.backspace();
          break;
        case 'D':
          f.deleteForward();
          break;
        case 'L':
          f.left();
          break;
        case 'R':
          f.right();
          break;
        case 'H':
          f.home();
          break;
        case 'E':
          f.end();
          break;
      }
    }
    EXPECT_EQ(f.text(), c.text) << c.what;
    EXPECT_EQ(f.caret(), c.caret) << c.what;
  }
}

TEST(TextField, HoldsAtMostItsLimitInCharacters) {
  ui::TextField f("", 5);
  f.insert("abcČšxyz");
  EXPECT_EQ(f.text(), "abcČš");
  EXPECT_EQ(f.length(), 5u);
  f.home();
  f.insert("Q");  // full: nothing is inserted
  EXPECT_EQ(f.text(), "abcČš");
  EXPECT_EQ(f.caret(), 0u);
  f.deleteForward();
  f.insert("QR");
  EXPECT_EQ(f.text(), "QbcČš");
  EXPECT_EQ(f.caret(), 1u);
}

TEST(TextField, AClickPutsTheCaretAtTheNearestBoundary) {
  // Every character 10 pixels wide, a two-byte one as wide as the others.
  auto width = [](const std::string& prefix) {
    int n = 0;
    for (char c : prefix) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n * 10;
  };
  struct Click {
    int x;
    std::size_t caret;
  };
  const Click clicks[] = {{-20, 0}, {0, 0},  {4, 0},  {6, 1},  {14, 1},
                          {16, 3},  {25, 3}, {26, 4}, {39, 5}, {100, 6}};
  for (const Click& k : clicks) {
    ui::TextField f("aČbcd");
    f.placeAt(k.x, width);
    EXPECT_EQ(f.caret(), k.caret) << "x " << k.x;
  }
  ui::TextField empty;
  empty.placeAt(30, width);
  EXPECT_EQ(empty.caret(), 0u);
}

}  // namespace
