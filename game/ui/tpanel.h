#pragma once
// A panel without caption or bevel: its box filled with its colour, over the controls below it.
#include "control.h"

namespace ui {

class TPanel : public TControl {
 public:
  using TControl::TControl;
  TColor Color = clBlack;
};

}  // namespace ui
