#pragma once
// Draws the game's window with GDI into a back buffer: the controls as the control painter lays
// them out, over a canvas made of the back buffer and the GDI fonts. One to one the back buffer
// is the size of the window and present() copies it to the window; scaled (a view that is not
// one to one) it is the 800 x 600 picture, which present() stretches once into its place in the
// window with black bars around it: smooth with our bilinear filter (GDI's HALFTONE took a whole
// core under Wine at 1920 x 1080), else GDI's nearest pixel.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dx/surface.h"
#include "gdi_fonts.h"
#include "session/frame_changes.h"
#include "session/picture_scaler.h"
#include "session/view_scale.h"
#include "ui/canvas.h"
#include "ui/form.h"

class GdiPainter : private ui::Canvas {
 public:
  explicit GdiPainter(GdiFonts& fonts) : fonts_(fonts) {}
  ~GdiPainter() override;
  GdiPainter(const GdiPainter&) = delete;
  GdiPainter& operator=(const GdiPainter&) = delete;

  // Keeps a copy of the playfield surface's pixels for the next paint.
  void uploadPlayfield(const dx::Surface& surface);
  // Where the picture goes in a window of the given size; smooth: a filter that keeps the letters
  // readable (else the nearest pixel, for whole multiples).
  void setView(const view::ViewScale& view, int windowWidth, int windowHeight, bool smooth);
  // Draws the whole window (one to one) or the 800 x 600 picture (scaled) into the back buffer,
  // made or remade at its size; width and height are the window's.
  void paint(const ui::TForm* form, int width, int height);
  // One to one: copies the back buffer to the device context at (0, 0). Scaled: stretches it to
  // the view's picture and fills the bars around it black.
  void present(HDC target);
  // The same for a window that shows the last present: only the tiles of the picture that
  // changed since then are copied (one to one, or smoothly stretched); the whole window after a
  // change of view or size.
  void presentChanges(HDC target);
  // The back buffer's pixels (0xAARRGGBB, top row first), for tests.
  const std::uint32_t* pixels() const { return bits_; }

 private:
  void resize(int width, int height);
  // The smoothly stretched picture at the view's size, made if it is out of date; false if
  // Windows cannot make its bitmap.
  bool stretchPicture();
  void freeStretched();
  void drawPixels(const std::uint32_t* pixels, int left, int top, int width, int height);

  // ui::Canvas.
  int textWidth(const std::string& text, const ui::TFont& font) override;
  int lineHeight(const ui::TFont& font) override;
  void clear(ui::TColor color) override;
  void fillRect(int left, int top, int width, int height, ui::TColor color) override;
  void drawText(const std::string& text, const ui::TFont& font, int x, int y) override;
  void drawPicture(const std::shared_ptr<const dx::Picture>& picture, int left, int top) override;
  void drawPlayfield(int left, int top) override;
  void clip(int left, int top, int width, int height) override;
  void unclip() override;

  GdiFonts& fonts_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<dx::Pixel> playfield_;
  int savedDc_ = 0;
  view::ViewScale view_;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  bool smooth_ = false;
  // The smooth stretch: the picture at its size in the window. After each paint only the tiles
  // that changed are stretched again (in a level most of the picture stays as it was).
  std::optional<view::PictureScaler> scaler_;
  view::FrameChanges changes_;
  HDC stretchedDc_ = nullptr;
  HBITMAP stretchedBitmap_ = nullptr;
  HGDIOBJ stretchedOld_ = nullptr;
  std::uint32_t* stretchedBits_ = nullptr;
  bool stretched_ = false;
  // The changed tiles of the picture (window coordinates) the last stretch made again.
  std::vector<view::Rect> stretchedTiles_;
  // presentChanges sent the whole window since the view last changed: from then on only what
  // changed is sent.
  bool shownWhole_ = false;
};
