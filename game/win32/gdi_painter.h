#pragma once
// Draws the game's window with GDI into a back buffer the size of the window: the black form,
// its visible controls from bottom to top (pictures, labels, the memo, the playfield surface).
// present() copies the back buffer to the window.
#include <windows.h>

#include <vector>

#include "dx/surface.h"
#include "gdi_fonts.h"
#include "ui/form.h"

class GdiPainter {
 public:
  explicit GdiPainter(GdiFonts& fonts) : fonts_(fonts) {}
  ~GdiPainter();
  GdiPainter(const GdiPainter&) = delete;
  GdiPainter& operator=(const GdiPainter&) = delete;

  // Keeps a copy of the playfield surface's pixels for the next paint.
  void uploadPlayfield(const dx::Surface& surface);
  // Draws the whole window into the back buffer (made or remade at the given size).
  void paint(const ui::TForm* form, int width, int height);
  // Copies the back buffer to the device context at (0, 0).
  void present(HDC target) const;
  // The back buffer's pixels (0xAARRGGBB, top row first), for tests.
  const std::uint32_t* pixels() const { return bits_; }

 private:
  void resize(int width, int height);
  void drawPixels(const std::uint32_t* pixels, int left, int top, int width, int height);

  GdiFonts& fonts_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<dx::Pixel> playfield_;
};
