#pragma once
// Row copies from a picture onto a surface, honouring the picture's colour key.
#include "picture.h"
#include "rect.h"
#include "surface.h"

namespace dx {

// Copies the picture's pixels [srcX, srcX + count) of row srcY to dst. Pixels whose RGB is the
// transparent colour (when the picture is transparent) leave dst unchanged.
void blitRow(const Picture& picture, int srcX, int srcY, int count, Pixel* dst);

// Draws the picture with its top-left corner at (left, top), clipped to the surface.
void blitClipped(const Picture& picture, int left, int top, Surface& surface);
// The same, drawing only inside clip (which lies within the surface).
void blitClipped(const Picture& picture, int left, int top, Surface& surface, const Rect& clip);

}  // namespace dx
