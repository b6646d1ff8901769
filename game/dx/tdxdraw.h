#pragma once
// TDXDraw: the playfield control. It owns the 800 x 550 drawing surface the sprite engine draws
// on; presenting copies the surface into the control's area of the window.
#include "../ui/control.h"
#include "surface.h"

namespace dx {

class TDXDraw : public ui::TControl {
 public:
  explicit TDXDraw(std::string name);

  // The surface is made at its first use for drawing: a run that composes no frame (a replay,
  // the headless demo) never fills one.
  Surface& surface() {
    if (surface_.width() == 0) surface_ = Surface(kPlayfieldWidth, kPlayfieldHeight);
    return surface_;
  }
  // As it is: empty until drawn on.
  const Surface& surface() const { return surface_; }
  // Set once the surface exists; drawing waits for it.
  bool Initialized() const { return true; }

 private:
  Surface surface_;
};

}  // namespace dx
