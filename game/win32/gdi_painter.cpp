#include "gdi_painter.h"

#include "dx/tdxdraw.h"
#include "ui/memo_layout.h"
#include "ui/timage.h"
#include "ui/tlabel.h"
#include "ui/tmemo.h"

namespace {

COLORREF colorRef(ui::TColor c) {
  return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

void fillRect(HDC dc, int left, int top, int width, int height, ui::TColor color) {
  RECT r{left, top, left + width, top + height};
  HBRUSH brush = CreateSolidBrush(colorRef(color));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A 32-bit top-down DIB header.
BITMAPINFO dibHeader(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

GdiPainter::~GdiPainter() {
  if (dc_) {
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
}

void GdiPainter::resize(int width, int height) {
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

void GdiPainter::paint(const ui::TForm* form, int width, int height) {
  if (width <= 0 || height <= 0) return;
  resize(width, height);
  const ui::TColor background = form ? form->Color : ui::clBlack;
  fillRect(dc_, 0, 0, width, height, background);
  if (!form) return;
  for (const ui::TControl* c : form->Controls()) {
    if (!c->Visible) continue;
    if (auto* image = dynamic_cast<const ui::TImage*>(c)) {
      const dx::Picture* p = image->Picture();
      if (p && p->width > 0)
        drawPixels(p->pixels.data(), image->Left, image->Top, p->width, p->height);
    } else if (auto* label = dynamic_cast<const ui::TLabel*>(c)) {
      if (!label->Transparent) {
        fillRect(dc_, label->Left, label->Top, label->Width, label->Height, background);
      }
      fonts_.draw(dc_, label->Caption, label->Font, label->Left, label->Top);
    } else if (auto* memo = dynamic_cast<const ui::TMemo*>(c)) {
      fillRect(dc_, memo->Left, memo->Top, memo->Width, memo->Height, memo->Color);
      const ui::MemoLayout layout = ui::layoutMemo(memo->Text(), memo->Width, memo->Font, fonts_);
      const int saved = SaveDC(dc_);
      IntersectClipRect(dc_, memo->Left, memo->Top, memo->Left + memo->Width,
                        memo->Top + memo->Height);
      for (const ui::MemoRow& row : layout.rows) {
        fonts_.draw(dc_, row.text, memo->Font, memo->Left + row.x, memo->Top + row.y);
      }
      RestoreDC(dc_, saved);
    } else if (auto* draw = dynamic_cast<const dx::TDXDraw*>(c)) {
      if (playfield_.size() ==
          static_cast<std::size_t>(dx::kPlayfieldWidth) * dx::kPlayfieldHeight) {
        drawPixels(playfield_.data(), draw->Left, draw->Top, dx::kPlayfieldWidth,
                   dx::kPlayfieldHeight);
      }
    }
  }
  GdiFlush();
}

void GdiPainter::present(HDC target) const {
  if (dc_) BitBlt(target, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY);
}
