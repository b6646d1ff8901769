#pragma once
// A fixed-width font for layout tests: every character (UTF-8 lead byte) is Height / 2 + 1
// pixels wide, and lines are Height + 3 pixels apart.
#include <string>

#include "ui/text_measurer.h"

class FixedFont : public ui::TextMeasurer {
 public:
  int textWidth(const std::string& text, const ui::TFont& font) override {
    int chars = 0;
    for (unsigned char c : text) {
      if ((c & 0xC0) != 0x80) ++chars;
    }
    return chars * (font.Height / 2 + 1);
  }
  int lineHeight(const ui::TFont& font) override { return font.Height + 3; }
};
