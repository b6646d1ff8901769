#pragma once
// TDXDraw: the playfield control. It owns the 800 x 550 drawing surface the sprite engine draws
// on; presenting copies the surface into the control's area of the window.
#include "../ui/control.h"
#include "surface.h"

namespace dx {

class TDXDraw : public ui::TControl {
 public:
  explicit TDXDraw(std::string name);

  Surface& surface() { return surface_; }
  const Surface& surface() const { return surface_; }
  // Set once the surface exists; drawing waits for it.
  bool Initialized() const { return true; }

 private:
  Surface surface_;
};

}  // namespace dx
