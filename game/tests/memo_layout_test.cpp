// The memo: line breaks of the screen texts, the line each part of a text lands on, word wrap and
// centring.
#include "ui/memo_layout.h"

#include <gtest/gtest.h>

#include "fixed_font.h"
#include "game_fixture.h"
#include "ui/tmemo.h"

namespace {

// Concatenates pieces[from, to), a half-open range, so from == to yields an empty string; the
// tests use it to rebuild a paragraph that is shown as one memo line.
std::string join(const std::vector<std::string>& pieces, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t i = from; i < to; ++i) s += pieces[i];
  return s;
}

// Puts `empty` empty strings before rest, matching the blank lines that open a memo text.
std::vector<std::string> withEmptyLines(int empty, std::vector<std::string> rest) {
  std::vector<std::string> lines(static_cast<std::size_t>(empty));
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

}  // namespace

// Each lone \r or \n becomes \r\n and an existing \r\n pair stays as it is, so "a\nb\r\r" gains
// three pairs.
TEST(AdjustLineBreaks, TurnsLoneBreaksIntoPairs) {
  EXPECT_EQ(ui::AdjustLineBreaks("a\rb"), "a\r\nb");
  EXPECT_EQ(ui::AdjustLineBreaks("a\r\nb"), "a\r\nb");
  EXPECT_EQ(ui::AdjustLineBreaks("a\nb\r\r"), "a\r\nb\r\n\r\n");
  EXPECT_EQ(ui::AdjustLineBreaks("\r\n\r"), "\r\n\r\n");
}

// A final break ends the last line without adding an empty one, and empty text gives no lines at
// all.
TEST(SplitLines, TextEndingInABreakEndsThere) {
  EXPECT_EQ(ui::splitLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(ui::splitLines("a\r\n"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(ui::splitLines(""), (std::vector<std::string>{}));
}

using MemoTextTest = GameTest;

// Each text's lines, as the player sees them, with every paragraph on one line of the memo.
TEST_F(MemoTextTest, EveryScreenTextLandsOnItsLines) {
  startCleanly();
  const auto& b1 = briefing1.pieces;
  struct Case {
    const char* name;
    const ScreenText* text;
    std::vector<std::string> lines;
  };
  auto briefingLines = [](const ScreenText& t, const char* level, const char* password, int empty) {
    // The paragraph line joins every piece except the last two, between the level title and the
    // password, each followed by a blank line.
    return withEmptyLines(empty, {level, "", join(t.pieces, 0, t.pieces.size() - 2), "", password});
  };
  const Case cases[] = {
      {"loseText", &loseText, withEmptyLines(9, {"PREHRAL SI ! ", "", loseText.pieces[3]})},
      {"endlevel1Text", &endlevel1Text,
       withEmptyLines(9, {"VÝBORNE ! ", "", endlevel1Text.pieces[3]})},
      {"briefing1", &briefing1,
       withEmptyLines(7, {"LEVEL 1 ", "", join(b1, 3, 8), "", "Veľa šťastia !"})},
      {"briefing2", &briefing2, briefingLines(briefing2, "LEVEL 2", "HESLO: STOL", 7)},
      {"briefing2p", &briefing2p, briefingLines(briefing2p, "LEVEL 2", "HESLO: STOL", 7)},
      {"briefing3", &briefing3, briefingLines(briefing3, "LEVEL 3", "HESLO: HRADBY", 7)},
      {"briefing4", &briefing4, briefingLines(briefing4, "LEVEL 4", "HESLO: KOMINARI", 6)},
      {"briefing5", &briefing5, briefingLines(briefing5, "LEVEL 5", "HESLO: KRAB", 7)},
      {"briefing5p", &briefing5p, briefingLines(briefing5p, "LEVEL 5", "HESLO: KRAB", 7)},
      {"winText", &winText, withEmptyLines(7, {"VYHRAL SI !!!", "", join(winText.pieces, 0, 4)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hiding the memo first means the Visible check below proves that showMemoText showed it.
    form().Memo1.Hide();
    form().showMemoText(*c.text);
    EXPECT_TRUE(form().Memo1.Visible);
    EXPECT_EQ(ui::splitLines(form().Memo1.Text()), c.lines);
    // The memo text must still contain a \r, so its breaks reach it as \r\n pairs.
    EXPECT_EQ(form().Memo1.Text().find('\r', 0) == std::string::npos, false);

    // Wrapped rows stay within the memo's width, are centred, and all fit its height.
    FixedFont font;
    ui::MemoLayout layout =
        ui::layoutMemo(form().Memo1.Text(), form().Memo1.Width, form().Memo1.Font, font);
    const int lineHeight = font.lineHeight(form().Memo1.Font);
    EXPECT_LE(static_cast<int>(layout.rows.size()) * lineHeight, form().Memo1.Height);
    int paragraphRows = 0;
    for (const ui::MemoRow& row : layout.rows) {
      // Trailing spaces are cut before measuring because they do not count for centring; a row of
      // only spaces gives npos + 1 = 0, an empty string.
      std::string trimmed = row.text.substr(0, row.text.find_last_not_of(' ') + 1);
      int w = font.textWidth(trimmed, form().Memo1.Font);
      EXPECT_LE(w, 689) << row.text;
      // A trimmed width of 289, for example, must give x = (689 - 289) / 2 = 200.
      EXPECT_EQ(row.x, (689 - w) / 2) << row.text;
      // row.line counts from 1; lines over 100 bytes are the paragraph, and two or more of its
      // rows show that it wrapped.
      if (c.lines[row.line - 1].size() > 100) ++paragraphRows;
    }
    EXPECT_GE(paragraphRows, 2) << "the paragraph wraps";
  }
}

TEST_F(MemoTextTest, ShowMemoTextReplacesThePreviousText) {
  startCleanly();
  form().showMemoText(winText);
  // The memo then holds only the new pieces, and the lone \r becomes \r\n.
  form().showMemoText("\r", {"a", "\r", "b"});
  EXPECT_EQ(form().Memo1.Text(), "\r\na\r\nb");
}

TEST(MemoLayout, WrapsAtWordBoundariesAndCentresEveryRow) {
  FixedFont measurer;  // 11 pixels a character at 20 pixels
  ui::TFont font;
  // 10 characters per 110-pixel row.
  auto rows = ui::wrapLine("aaa bbb ccc dddd eeeee", 110, font, measurer);
  // "aaa bbb " is 8 characters; adding "ccc" would make 11, over the 10 that fit, so the row
  // breaks there, keeping its trailing space.
  EXPECT_EQ(rows, (std::vector<std::string>{"aaa bbb ", "ccc dddd ", "eeeee"}));
  // A word wider than a row is cut between characters; multi-byte letters stay whole.
  rows = ui::wrapLine("ľščťžýáíéôäňxyz ok", 110, font, measurer);
  // The first row is ten letters, exactly 110 pixels.
  EXPECT_EQ(rows, (std::vector<std::string>{"ľščťžýáíéô", "äňxyz ok"}));
  // Leading spaces stay with the first word; an empty line is one empty row.
  rows = ui::wrapLine("  ab", 110, font, measurer);
  EXPECT_EQ(rows, (std::vector<std::string>{"  ab"}));
  EXPECT_EQ(ui::wrapLine("", 110, font, measurer), (std::vector<std::string>{""}));

  ui::MemoLayout layout = ui::layoutMemo("\r\nab \r\naaa bbb ccc", 110, font, measurer);
  ASSERT_EQ(layout.rows.size(), 4u);
  EXPECT_EQ(layout.rows[1].line, 2);
  // Trimmed "ab" is 22 pixels wide, so x = (110 - 22) / 2 = 44.
  EXPECT_EQ(layout.rows[1].x, (110 - 22) / 2) << "trailing spaces do not count for centring";
  EXPECT_EQ(layout.rows[2].line, 3);
  EXPECT_EQ(layout.rows[3].line, 3);
  // y is the row index times the line height, so row 3 sits three lines down.
  EXPECT_EQ(layout.rows[3].y, 3 * measurer.lineHeight(font));
}
