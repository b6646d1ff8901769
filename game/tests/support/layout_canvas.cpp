/*
 * Paints a form's controls into an 800 x 600 surface through the `ui::Canvas` calls. Every write
 * goes through put, which drops pixels outside the current clip rectangle. Text is measured in a
 * fixed width per character and drawn as a filled block. `drawPlayfield` copies the surface given
 * at construction.
 */
#include "layout_canvas.h"

#include <algorithm>

#include "ui/control_painter.h"

namespace {

dx::Pixel opaque(ui::TColor c) {
  // Sets the top byte so a `TColor` becomes an opaque pixel; `pixel()` masks that byte off again.
  return 0xFF000000u | c;
}

}  // namespace

void LayoutCanvas::paint(const ui::TForm& form) {
  ui::paintControls(&form, *this);
}

int LayoutCanvas::textWidth(const std::string& text, const ui::TFont& font) {
  int chars = 0;
  // Bytes of the form 10xxxxxx are UTF-8 continuation bytes and are skipped, so each character
  // counts once. With Height 16 each character is 9 wide, so "abc" is 27.
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  return chars * (font.Height / 2 + 1);
}

int LayoutCanvas::lineHeight(const ui::TFont& font) {
  return font.Height + 3;
}

void LayoutCanvas::put(int x, int y, dx::Pixel p) {
  // Pixels outside the clip rectangle are dropped silently.
  if (x >= clipLeft_ && x < clipRight_ && y >= clipTop_ && y < clipBottom_) layout_.row(y)[x] = p;
}

void LayoutCanvas::clear(ui::TColor color) {
  layout_.fill(opaque(color));
}

void LayoutCanvas::fillRect(int left, int top, int width, int height, ui::TColor color) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) put(x, y, opaque(color));
  }
}

void LayoutCanvas::drawText(const std::string& text, const ui::TFont& font, int x, int y) {
  // The text becomes a block of its font colour, textWidth wide and font.Height tall.
  fillRect(x, y, textWidth(text, font), font.Height, font.Color);
}

void LayoutCanvas::drawPicture(const std::shared_ptr<const dx::Picture>& picture, int left,
                               int top) {
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      // Picture pixels are row-major, with width pixels per row.
      put(left + x, top + y, picture->pixels[static_cast<std::size_t>(y) * picture->width + x]);
    }
  }
}

void LayoutCanvas::drawPlayfield(int left, int top) {
  for (int y = 0; y < playfield_.height(); ++y) {
    for (int x = 0; x < playfield_.width(); ++x) put(left + x, top + y, playfield_.pixel(x, y));
  }
}

void LayoutCanvas::clip(int left, int top, int width, int height) {
  clipLeft_ = std::max(left, 0);
  clipTop_ = std::max(top, 0);
  // The clip is clamped to the layout's 0..800 x 0..600 area, so put never writes outside the
  // surface.
  clipRight_ = std::min(left + width, 800);
  clipBottom_ = std::min(top + height, 600);
}

void LayoutCanvas::unclip() {
  clip(0, 0, 800, 600);
}
