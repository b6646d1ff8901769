#include "memo_layout.h"

namespace ui {

namespace {

std::string withoutTrailingSpaces(const std::string& s) {
  std::size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Length in bytes of the UTF-8 sequence starting with lead byte c.
std::size_t utf8Length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// Splits a line into words, each with the spaces that follow it; leading spaces form a word of
// their own that sticks to the first word.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t start = i;
    while (i < line.size() && line[i] == ' ') ++i;  // leading spaces of the line
    while (i < line.size() && line[i] != ' ') ++i;
    while (i < line.size() && line[i] == ' ') ++i;
    out.push_back(line.substr(start, i - start));
  }
  return out;
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t br = text.find("\r\n", start);
    if (br == std::string::npos) {
      // Text after the last break is a line; a text ending in a break ends there.
      if (start < text.size()) lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, br - start));
    start = br + 2;
  }
  return lines;
}

std::vector<std::string> wrapLine(const std::string& line, int width, const TFont& font,
                                  TextMeasurer& measurer) {
  std::vector<std::string> rows;
  std::string row;
  auto fits = [&](const std::string& s) {
    return measurer.textWidth(withoutTrailingSpaces(s), font) <= width;
  };
  for (const std::string& word : words(line)) {
    if (fits(row + word)) {
      row += word;
      continue;
    }
    if (!row.empty()) {
      rows.push_back(row);
      row.clear();
    }
    if (fits(word)) {
      row = word;
      continue;
    }
    // A word wider than a row: break it between characters.
    for (std::size_t i = 0; i < word.size();) {
      std::size_t n = utf8Length(static_cast<unsigned char>(word[i]));
      std::string ch = word.substr(i, n);
      if (!row.empty() && !fits(row + ch)) {
        rows.push_back(row);
        row.clear();
      }
      row += ch;
      i += n;
    }
  }
  rows.push_back(row);
  return rows;
}

MemoLayout layoutMemo(const std::string& text, int width, const TFont& font,
                      TextMeasurer& measurer) {
  MemoLayout layout;
  layout.lines = splitLines(text);
  const int lineHeight = measurer.lineHeight(font);
  int y = 0;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    for (std::string& rowText : wrapLine(layout.lines[i], width, font, measurer)) {
      int textWidth = measurer.textWidth(withoutTrailingSpaces(rowText), font);
      MemoRow row;
      row.line = static_cast<int>(i) + 1;
      row.x = (width - textWidth) / 2;
      row.y = y;
      row.text = std::move(rowText);
      layout.rows.push_back(std::move(row));
      y += lineHeight;
    }
  }
  return layout;
}

}  // namespace ui
