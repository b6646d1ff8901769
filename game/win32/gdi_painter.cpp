/*
 * Paints the game's window through GDI: paint() sizes the back buffer and runs the control painter
 * over it through the Canvas overrides, then present() or presentChanges() copies it to a window
 * DC. presentChanges compares each frame with the last one through changes_ and copies only the
 * rectangles that differ; when scaled and smooth, those rectangles are stretched again into a
 * second DIB and only those tiles are copied. setView has to run on every change of view or window
 * size, since it resets that comparison and makes the next presentChanges send the whole window.
 * uploadPlayfield copies the playfield in before a paint draws it.
 */
#include "gdi_painter.h"

#include <algorithm>

#include "ui/control_painter.h"

namespace {

COLORREF colorRef(ui::TColor c) {
  return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// A 32-bit top-down DIB header.
BITMAPINFO dibHeader(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row 0 in memory is the top row, as bits_ and the
  // uploaded pixels expect.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

GdiPainter::~GdiPainter() {
  freeStretched();
  if (dc_) {
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
}

void GdiPainter::resize(int width, int height) {
  // Same size and a live DC: the buffer and its pixels are kept.
  if (width == width_ && height == height_ && dc_) return;
  if (dc_) {
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
  }
  if (bitmap_) DeleteObject(bitmap_);
  BITMAPINFO info = dibHeader(width, height);
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = static_cast<std::uint32_t*>(bits);
  dc_ = CreateCompatibleDC(nullptr);
  // The DC's original bitmap is kept so it can be selected back before the DC is deleted; GDI does
  // not delete a bitmap still selected into a DC.
  oldBitmap_ = SelectObject(dc_, bitmap_);
  width_ = width;
  height_ = height;
}

void GdiPainter::uploadPlayfield(const dx::Surface& surface) {
  playfield_.assign(surface.data(),
                    surface.data() + static_cast<std::size_t>(surface.width()) * surface.height());
}

void GdiPainter::drawPixels(const std::uint32_t* pixels, int left, int top, int width, int height) {
  BITMAPINFO info = dibHeader(width, height);
  SetDIBitsToDevice(dc_, left, top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                    static_cast<UINT>(height), pixels, &info, DIB_RGB_COLORS);
}

void GdiPainter::setView(const view::ViewScale& view, int windowWidth, int windowHeight,
                         bool smooth) {
  view_ = view;
  stretched_ = false;
  shownWhole_ = false;
  // After this reset the next comparison has no earlier frame to go by.
  changes_.forget();
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
  smooth_ = smooth;
}

void GdiPainter::paint(const ui::TForm* form, int width, int height) {
  if (width <= 0 || height <= 0) return;
  // One to one the buffer follows the window; scaled it is always the layout size, whatever the
  // window's size.
  if (view_.identity()) {
    resize(width, height);
  } else {
    resize(view::ViewScale::kLayoutWidth, view::ViewScale::kLayoutHeight);
  }
  ui::paintControls(form, *this);
  // GDI may batch drawing calls; flushing makes bits_ hold the finished frame before it is
  // compared or stretched directly.
  GdiFlush();
  // A new frame makes the last stretch out of date.
  stretched_ = false;
}

void GdiPainter::freeStretched() {
  if (stretchedDc_) {
    SelectObject(stretchedDc_, stretchedOld_);
    DeleteDC(stretchedDc_);
    stretchedDc_ = nullptr;
  }
  if (stretchedBitmap_) DeleteObject(stretchedBitmap_);
  stretchedBitmap_ = nullptr;
  stretchedBits_ = nullptr;
}

bool GdiPainter::stretchPicture() {
  const view::Rect p = view_.picture();
  // The stretched bitmap is rebuilt when there is no scaler yet, the picture's size changed, or
  // its DC is missing.
  if (!scaler_ || scaler_->picture().w != p.w || scaler_->picture().h != p.h || !stretchedDc_) {
    freeStretched();
    BITMAPINFO info = dibHeader(p.w, p.h);
    void* bits = nullptr;
    stretchedBitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!stretchedBitmap_) return false;
    stretchedBits_ = static_cast<std::uint32_t*>(bits);
    stretchedDc_ = CreateCompatibleDC(nullptr);
    stretchedOld_ = SelectObject(stretchedDc_, stretchedBitmap_);
    scaler_.emplace(view::ViewScale::kLayoutWidth, view::ViewScale::kLayoutHeight,
                    view::Rect{0, 0, p.w, p.h}, view::PictureScaler::Filter::linear);
    changes_.forget();
    stretched_ = false;
  }
  // A buffer still the window's size (painted before the view changed) waits for the next paint.
  if (!stretched_ && width_ >= view::ViewScale::kLayoutWidth &&
      height_ >= view::ViewScale::kLayoutHeight) {
    // The stretched bitmap keeps the last stretch: only what changed is made again.
    const view::ConstPixels32 from{bits_, view::ViewScale::kLayoutWidth,
                                   view::ViewScale::kLayoutHeight, width_};
    const view::Pixels32 to{stretchedBits_, p.w, p.h, p.w};
    // Each changed rectangle of the layout becomes the rectangle of the stretched picture it
    // affects, which is scaled again and noted for presentChanges.
    for (const view::Rect& changed : changes_.update(from)) {
      const view::Rect a = scaler_->affected(changed);
      scaler_->scale(from, to, a);
      stretchedTiles_.push_back(a);
    }
    // A second call before the next paint then does no work.
    stretched_ = true;
  }
  return true;
}

int GdiPainter::textWidth(const std::string& text, const ui::TFont& font) {
  return fonts_.textWidth(text, font);
}

int GdiPainter::lineHeight(const ui::TFont& font) {
  return fonts_.lineHeight(font);
}

void GdiPainter::clear(ui::TColor color) {
  fillRect(0, 0, width_, height_, color);
}

void GdiPainter::fillRect(int left, int top, int width, int height, ui::TColor color) {
  RECT r{left, top, left + width, top + height};
  // One brush per fill, deleted right after use.
  HBRUSH brush = CreateSolidBrush(colorRef(color));
  FillRect(dc_, &r, brush);
  DeleteObject(brush);
}

void GdiPainter::drawText(const std::string& text, const ui::TFont& font, int x, int y) {
  fonts_.draw(dc_, text, font, x, y);
}

void GdiPainter::drawPicture(const std::shared_ptr<const dx::Picture>& picture, int left, int top) {
  drawPixels(picture->pixels.data(), left, top, picture->width, picture->height);
}

void GdiPainter::drawPlayfield(int left, int top) {
  // Drawn only when the uploaded copy has exactly the playfield's size; otherwise that area keeps
  // what was painted there.
  if (playfield_.size() == static_cast<std::size_t>(dx::kPlayfieldWidth) * dx::kPlayfieldHeight) {
    drawPixels(playfield_.data(), left, top, dx::kPlayfieldWidth, dx::kPlayfieldHeight);
  }
}

void GdiPainter::clip(int left, int top, int width, int height) {
  // savedDc_ holds a single saved state, so each clip must be followed by its unclip before the
  // next clip.
  savedDc_ = SaveDC(dc_);
  IntersectClipRect(dc_, left, top, left + width, top + height);
}

void GdiPainter::unclip() {
  RestoreDC(dc_, savedDc_);
}

void GdiPainter::presentChanges(HDC target) {
  if (!dc_) return;
  // Whole window when nothing has been shown since setView, or when scaled without smoothing,
  // where the nearest-pixel stretch is always redone in full.
  if (!shownWhole_ || (!view_.identity() && !smooth_)) {
    // What the window shows from now on, for the comparisons that follow.
    if (view_.identity()) changes_.update(view::ConstPixels32{bits_, width_, height_, width_});
    present(target);
    stretchedTiles_.clear();
    shownWhole_ = true;
    return;
  }
  if (view_.identity()) {
    for (const view::Rect& r : changes_.update(view::ConstPixels32{bits_, width_, height_, width_}))
      BitBlt(target, r.x, r.y, r.w, r.h, dc_, r.x, r.y, SRCCOPY);
    return;
  }
  const view::Rect p = view_.picture();
  // When the stretched bitmap cannot be made, present() sends the whole window with the
  // nearest-pixel stretch.
  if (!stretchPicture()) {
    present(target);
    return;
  }
  // Every tile stretched again since the last present here (a WM_PAINT may have stretched some
  // and shown them only in the part it repainted).
  for (const view::Rect& r : stretchedTiles_) {
    // Tiles are cut to the picture's bounds and moved by the picture's offset in the window.
    const view::Rect a = dx::intersection(r, view::Rect{0, 0, p.w, p.h});
    if (!a.empty()) BitBlt(target, p.x + a.x, p.y + a.y, a.w, a.h, stretchedDc_, a.x, a.y, SRCCOPY);
  }
  stretchedTiles_.clear();
}

void GdiPainter::present(HDC target) {
  if (!dc_) return;
  if (view_.identity()) {
    BitBlt(target, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
    return;
  }
  // Only the bars are filled: the picture covers the rest.
  const view::Rect p = view_.picture();
  // For a 1440 x 1080 picture at (240, 0) in a 1920 x 1080 window the top and bottom bars are
  // empty and the side bars cover x 0 to 240 and 1680 to 1920.
  const RECT bars[] = {{0, 0, windowWidth_, p.y},
                       {0, p.y + p.h, windowWidth_, windowHeight_},
                       {0, p.y, p.x, p.y + p.h},
                       {p.x + p.w, p.y, windowWidth_, p.y + p.h}};
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  for (const RECT& bar : bars) {
    // Empty bars are skipped.
    if (bar.right > bar.left && bar.bottom > bar.top) FillRect(target, &bar, black);
  }
  // The bilinear filter keeps the thin strokes of the letters at any factor; whole multiples
  // take the nearest pixel and stay sharp.
  if (smooth_ && stretchPicture()) {
    BitBlt(target, p.x, p.y, p.w, p.h, stretchedDc_, 0, 0, SRCCOPY);
    return;
  }
  // COLORONCOLOR takes the nearest pixel; the window DC's earlier mode is put back after the
  // stretch.
  const int oldMode = SetStretchBltMode(target, COLORONCOLOR);
  // A buffer still the window's size (painted before the view changed) has the picture at its
  // top-left corner.
  StretchBlt(target, p.x, p.y, p.w, p.h, dc_, 0, 0,
             std::min(width_, static_cast<int>(view::ViewScale::kLayoutWidth)),
             std::min(height_, static_cast<int>(view::ViewScale::kLayoutHeight)), SRCCOPY);
  SetStretchBltMode(target, oldMode);
}
