#pragma once
// A multi-line text box; the game uses it read-only for its screen texts.
#include <string>

#include "control.h"

namespace ui {

// Turns every lone carriage return and every lone line feed into a CR LF pair.
std::string AdjustLineBreaks(const std::string& text);

class TMemo : public TControl {
 public:
  using TControl::TControl;

  const std::string& Text() const { return text_; }
  // Sets the text; its line breaks become CR LF pairs.
  void SetText(const std::string& text) { text_ = AdjustLineBreaks(text); }

  TFont Font;
  TColor Color = clBlack;

 private:
  std::string text_;
};

}  // namespace ui
