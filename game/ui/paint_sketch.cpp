/*
 * Records each Canvas call that paintControls makes as a Call entry instead of drawing it, so two
 * sketches are equal only when the same calls came in the same order with the same arguments. take
 * empties the list and lends the measurer just for that run, so textWidth and lineHeight work only
 * inside take.
 */
#include "paint_sketch.h"

#include "control_painter.h"

namespace ui {

namespace {

enum Kind { kClear, kFill, kText, kPicture, kPlayfield, kClip, kUnclip };

}  // namespace

void PaintSketch::take(const TForm* form, TextMeasurer& measurer) {
  measurer_ = &measurer;
  calls_.clear();
  paintControls(form, *this);
  measurer_ = nullptr;
}

void PaintSketch::add(int kind, int a, int b, int c, int d, unsigned colour, std::string text,
                      const void* picture) {
  calls_.push_back(Call{kind, a, b, c, d, colour, std::move(text), picture});
}

int PaintSketch::textWidth(const std::string& text, const TFont& font) {
  return measurer_->textWidth(text, font);
}

int PaintSketch::lineHeight(const TFont& font) {
  return measurer_->lineHeight(font);
}

void PaintSketch::clear(TColor color) {
  add(kClear, 0, 0, 0, 0, color);
}

void PaintSketch::fillRect(int left, int top, int width, int height, TColor color) {
  add(kFill, left, top, width, height, color);
}

void PaintSketch::drawText(const std::string& text, const TFont& font, int x, int y) {
  // Height and Bold fill c and d, and the font name and text are joined by a newline, so a change
  // to either one changes the Call.
  add(kText, x, y, font.Height, font.Bold, font.Color, font.Name + '\n' + text);
}

void PaintSketch::drawPicture(const std::shared_ptr<const dx::Picture>& picture, int left,
                              int top) {
  held_ = picture;
  add(kPicture, left, top, 0, 0, 0, {}, picture.get());
}

void PaintSketch::drawPlayfield(int left, int top) {
  add(kPlayfield, left, top, 0, 0);
}

void PaintSketch::clip(int left, int top, int width, int height) {
  add(kClip, left, top, width, height);
}

void PaintSketch::unclip() {
  add(kUnclip, 0, 0, 0, 0);
}

}  // namespace ui
