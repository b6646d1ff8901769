#pragma once
// Lays out a memo's text: lines at the line breaks, each wrapped at word boundaries to the memo's
// width, every row centred.
#include <string>
#include <vector>

#include "text_measurer.h"

namespace ui {

struct MemoRow {
  int line = 0;  // 1-based number of the text line the row belongs to
  std::string text;
  int x = 0;  // left edge of the row's text, relative to the memo
  int y = 0;  // top of the row, relative to the memo
};

struct MemoLayout {
  std::vector<std::string> lines;  // the text's lines, without their line breaks
  std::vector<MemoRow> rows;       // what is drawn, top to bottom
};

// Splits text (lines ending in CR LF) into its lines.
std::vector<std::string> splitLines(const std::string& text);

// Breaks one line into rows no wider than width: after the spaces that end a word, and inside a
// word only when the word alone is wider than a row. An empty line gives one empty row.
std::vector<std::string> wrapLine(const std::string& line, int width, const TFont& font,
                                  TextMeasurer& measurer);

MemoLayout layoutMemo(const std::string& text, int width, const TFont& font,
                      TextMeasurer& measurer);

}  // namespace ui
