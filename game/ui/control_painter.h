#pragma once
// Draws a window's visible controls from bottom to top on a canvas: the form's colour under
// everything, pictures, labels (an opaque one fills its box with the form's colour first; the
// text itself is not clipped), the memo (its colour, then its laid-out rows clipped to its box),
// panels (their colour) and the playfield.
#include "canvas.h"
#include "form.h"

namespace ui {

// A null form paints the empty black window.
void paintControls(const TForm* form, Canvas& canvas);

}  // namespace ui
