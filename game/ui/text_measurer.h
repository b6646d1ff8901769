#pragma once
// Measures text in a font, for laying out lines; a front end answers with its real font.
#include <string>

#include "control.h"

namespace ui {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width in pixels of the UTF-8 text drawn in the font.
  virtual int textWidth(const std::string& text, const TFont& font) = 0;
  // Distance in pixels from one line's top to the next line's top.
  virtual int lineHeight(const TFont& font) = 0;
};

}  // namespace ui
