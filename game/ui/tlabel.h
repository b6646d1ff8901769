#pragma once
// A text label: one line of bold text in a fixed box.
#include <string>

#include "control.h"

namespace ui {

class TLabel : public TControl {
 public:
  using TControl::TControl;

  std::string Caption;  // UTF-8
  TFont Font;
  // Transparent labels let the picture below show around their letters; others fill their box
  // with the window's black.
  bool Transparent = false;
  // The caption centred in the box instead of at its top-left corner (the pause label).
  bool Centred = false;
};

}  // namespace ui
