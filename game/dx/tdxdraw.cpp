// Compiled into the game's core library (cinegard_core), not the draw layer.
#include "tdxdraw.h"

namespace dx {

TDXDraw::TDXDraw(std::string name) : ui::TControl(std::move(name)), surface_(0, 0) {
  SetBounds(0, 0, kPlayfieldWidth, kPlayfieldHeight);
  Cursor = ui::crHSplit;
}

}  // namespace dx
