// Part of the game's core library. The draw layer's build collects every .cpp of this folder
// too, so the body is compiled only where the core defines CINEGARD_CORE.
#ifdef CINEGARD_CORE
#include "tdxdraw.h"

namespace dx {

TDXDraw::TDXDraw(std::string name)
    : ui::TControl(std::move(name)), surface_(kPlayfieldWidth, kPlayfieldHeight) {
  SetBounds(0, 0, kPlayfieldWidth, kPlayfieldHeight);
  Cursor = ui::crHSplit;
}

}  // namespace dx
#endif
