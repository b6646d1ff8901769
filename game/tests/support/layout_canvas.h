#pragma once
// The window's 800 x 600 layout painted into pixels, as a front end paints it: pictures, fills
// and the playfield as last presented. Text is measured with a fixed-width font and drawn as a
// block of its colour, enough to tell where words are.
#include <cstdint>

#include "dx/surface.h"
#include "ui/canvas.h"
#include "ui/form.h"

class LayoutCanvas : public ui::Canvas {
 public:
  explicit LayoutCanvas(const dx::Surface& playfield) : playfield_(playfield) {}

  // Paints the form's visible controls.
  void paint(const ui::TForm& form);
  // 0xRRGGBB.
  std::uint32_t pixel(int x, int y) const { return layout_.pixel(x, y) & 0xFFFFFFu; }

  int textWidth(const std::string& text, const ui::TFont& font) override;
  int lineHeight(const ui::TFont& font) override;
  void clear(ui::TColor color) override;
  void fillRect(int left, int top, int width, int height, ui::TColor color) override;
  void drawText(const std::string& text, const ui::TFont& font, int x, int y) override;
  void drawPicture(const std::shared_ptr<const dx::Picture>& picture, int left, int top) override;
  void drawPlayfield(int left, int top) override;
  void clip(int left, int top, int width, int height) override;
  void unclip() override;

 private:
  void put(int x, int y, dx::Pixel p);

  const dx::Surface& playfield_;
  dx::Surface layout_{800, 600};
  int clipLeft_ = 0;
  int clipTop_ = 0;
  int clipRight_ = 800;
  int clipBottom_ = 600;
};
