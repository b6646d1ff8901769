#pragma once
// What the window's controls are drawn with. Each front end implements it over its own graphics
// and fonts; the rules of what is drawn where live in the control painter, once.
#include <memory>
#include <string>

#include "../dx/picture.h"
#include "control.h"
#include "text_measurer.h"

namespace ui {

class Canvas : public TextMeasurer {
 public:
  // Fills the whole drawing area.
  virtual void clear(TColor color) = 0;
  virtual void fillRect(int left, int top, int width, int height, TColor color) = 0;
  // One line of UTF-8 text with its top-left corner at (x, y), in the font's colour; the
  // background shows between the letters.
  virtual void drawText(const std::string& text, const TFont& font, int x, int y) = 0;
  // An opaque picture at its own size. The shared picture keeps its address while held, so a
  // front end may keep what it made from it.
  virtual void drawPicture(const std::shared_ptr<const dx::Picture>& picture, int left,
                           int top) = 0;
  // The playfield surface as last presented, at its own size.
  virtual void drawPlayfield(int left, int top) = 0;
  // Limits drawing to a rectangle until unclip().
  virtual void clip(int left, int top, int width, int height) = 0;
  virtual void unclip() = 0;
};

}  // namespace ui
