#include "painter.h"

#include <algorithm>
#include <utility>

#include "ui/control_painter.h"

namespace {

// The layout's own size; a message box is centred on it.
constexpr int kLayoutWidth = 800;
constexpr int kLayoutHeight = 600;

void setColor(SDL_Renderer* r, ui::TColor c) {
  SDL_SetRenderDrawColor(r, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                         static_cast<Uint8>(c), 255);
}

}  // namespace

Painter::~Painter() {
  if (imageTexture_) SDL_DestroyTexture(imageTexture_);
  if (playfield_) SDL_DestroyTexture(playfield_);
}

bool Painter::createPlayfield() {
  // The playfield is opaque: without an alpha channel it is copied, not blended, which on the
  // CPU is a plain copy into a target of the same format.
  playfield_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 dx::kPlayfieldWidth, dx::kPlayfieldHeight);
  return playfield_ != nullptr;
}

void Painter::uploadPlayfield(const dx::Surface& surface) {
  if (playfield_) SDL_UpdateTexture(playfield_, nullptr, surface.data(), surface.width() * 4);
}

void Painter::uploadPlayfield(const dx::Surface& surface, const std::vector<dx::Rect>& changed) {
  if (!playfield_) return;
  for (const dx::Rect& r : changed) {
    const SDL_Rect area{r.x, r.y, r.w, r.h};
    SDL_UpdateTexture(playfield_, &area, surface.row(r.y) + r.x, surface.width() * 4);
  }
}

void Painter::paint(const ui::TForm* form, const MessageBoxView* box) {
  ui::paintControls(form, *this);
  if (box) drawMessageBox(*box);
}

void Painter::paintAreas(const ui::TForm* form, const std::vector<SDL_Rect>& areas) {
  for (const SDL_Rect& area : areas) {
    area_ = area;
    SDL_RenderSetClipRect(renderer_, &area);
    ui::paintControls(form, *this);
  }
  area_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

int Painter::textWidth(const std::string& text, const ui::TFont& font) {
  return fonts_.textWidth(text, font);
}

int Painter::lineHeight(const ui::TFont& font) {
  return fonts_.lineHeight(font);
}

void Painter::clear(ui::TColor color) {
  setColor(renderer_, color);
  // Clearing ignores the clip rectangle: within an area, the area is filled instead.
  if (area_) {
    SDL_RenderFillRect(renderer_, &*area_);
  } else {
    SDL_RenderClear(renderer_);
  }
}

void Painter::fillRect(int left, int top, int width, int height, ui::TColor color) {
  SDL_Rect box{left, top, width, height};
  setColor(renderer_, color);
  SDL_RenderFillRect(renderer_, &box);
}

void Painter::drawPicture(const std::shared_ptr<const dx::Picture>& picture, int left, int top) {
  if (picture != imagePicture_) {
    if (imageTexture_) SDL_DestroyTexture(imageTexture_);
    imageTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      picture->width, picture->height);
    if (imageTexture_) {
      SDL_UpdateTexture(imageTexture_, nullptr, picture->pixels.data(), picture->width * 4);
    }
    imagePicture_ = picture;
  }
  SDL_Rect dst{left, top, picture->width, picture->height};
  if (imageTexture_) SDL_RenderCopy(renderer_, imageTexture_, nullptr, &dst);
}

void Painter::drawText(const std::string& text, const ui::TFont& font, int x, int y) {
  int w = 0;
  int h = 0;
  if (SDL_Texture* t = fonts_.text(renderer_, text, font, &w, &h)) {
    SDL_Rect dst{x, y, w, h};
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
  }
}

void Painter::drawPlayfield(int left, int top) {
  SDL_Rect dst{left, top, dx::kPlayfieldWidth, dx::kPlayfieldHeight};
  if (playfield_) SDL_RenderCopy(renderer_, playfield_, nullptr, &dst);
}

void Painter::clip(int left, int top, int width, int height) {
  SDL_Rect box{left, top, width, height};
  SDL_Rect inside = box;
  // An empty clip rectangle would turn clipping off: an area it misses gets an empty one.
  if (area_ && !SDL_IntersectRect(&box, &*area_, &inside))
    inside = SDL_Rect{area_->x, area_->y, 0, 0};
  SDL_RenderSetClipRect(renderer_, &inside);
}

void Painter::unclip() {
  SDL_RenderSetClipRect(renderer_, area_ ? &*area_ : nullptr);
}

namespace {

const ui::TFont kCaptionFont{"Arial", 15, true, ui::clWhite};
const ui::TFont kBoxFont{"Arial", 15, false, ui::clBlack};

}  // namespace

const ui::TFont& Painter::boxFont() {
  return kBoxFont;
}

SDL_Rect Painter::drawDialogFrame(const std::string& caption, int w, int h) {
  int winW = 0;
  int winH = 0;
  if (window_) {
    SDL_GetWindowSize(window_, &winW, &winH);
  } else {
    SDL_GetRendererOutputSize(renderer_, &winW, &winH);
  }
  int areaW = std::min(winW, kLayoutWidth);
  int areaH = std::min(winH, kLayoutHeight);
  SDL_Rect frame{(areaW - w) / 2, (areaH - h) / 2, w, h};
  setColor(renderer_, 0x404040);
  SDL_RenderFillRect(renderer_, &frame);
  SDL_Rect body{frame.x + 1, frame.y + 1, w - 2, h - 2};
  setColor(renderer_, 0xD4D0C8);
  SDL_RenderFillRect(renderer_, &body);
  SDL_Rect bar{body.x, body.y, body.w, 24};
  setColor(renderer_, 0x0A246A);
  SDL_RenderFillRect(renderer_, &bar);
  drawText(caption, kCaptionFont, bar.x + 8, bar.y + 3);
  return frame;
}

void Painter::drawButton(const SDL_Rect& r, const std::string& text) {
  setColor(renderer_, 0x404040);
  SDL_RenderDrawRect(renderer_, &r);
  SDL_Rect inner{r.x + 1, r.y + 1, r.w - 2, r.h - 2};
  setColor(renderer_, 0xFFFFFF);
  SDL_RenderDrawRect(renderer_, &inner);
  int textW = fonts_.textWidth(text, kBoxFont);
  drawText(text, kBoxFont, r.x + (r.w - textW) / 2, r.y + 4);
}

void Painter::drawMessageBox(const MessageBoxView& box) {
  if (box.input) {
    drawInputBox(box);
    return;
  }
  int textW = fonts_.textWidth(box.text, kBoxFont);
  int w = std::max(textW + 60, 260);
  int h = 128;
  SDL_Rect frame = drawDialogFrame(box.caption, w, h);
  drawText(box.text, kBoxFont, frame.x + (w - textW) / 2, frame.y + 45);
  okButton_ = SDL_Rect{frame.x + (w - 80) / 2, frame.y + h - 38, 80, 26};
  cancelButton_ = SDL_Rect{0, 0, 0, 0};
  entryField_ = SDL_Rect{0, 0, 0, 0};
  drawButton(okButton_, "OK");
}

void Painter::drawInputBox(const MessageBoxView& box) {
  const int w = 340;
  const int h = 140;
  SDL_Rect frame = drawDialogFrame(box.caption, w, h);
  drawText(box.prompt, kBoxFont, frame.x + 14, frame.y + 36);
  SDL_Rect field{frame.x + 14, frame.y + 60, w - 28, 26};
  setColor(renderer_, 0xFFFFFF);
  SDL_RenderFillRect(renderer_, &field);
  setColor(renderer_, 0x808080);
  SDL_RenderDrawRect(renderer_, &field);
  // The caret stays in view, as in an edit field that scrolls with it.
  const std::size_t caret = std::min(box.caret, box.entry.size());
  int caretW = fonts_.textWidth(box.entry.substr(0, caret), kBoxFont);
  int textX = field.x + 4 + std::min(0, field.w - 12 - caretW);
  entryField_ = field;
  entryTextX_ = textX;
  SDL_Rect inside{field.x + 2, field.y + 2, field.w - 4, field.h - 4};
  SDL_RenderSetClipRect(renderer_, &inside);
  drawText(box.entry, kBoxFont, textX, field.y + 4);
  setColor(renderer_, 0x000000);
  SDL_RenderDrawLine(renderer_, textX + caretW + 1, field.y + 5, textX + caretW + 1,
                     field.y + field.h - 6);
  SDL_RenderSetClipRect(renderer_, nullptr);
  okButton_ = SDL_Rect{frame.x + w / 2 - 90, frame.y + h - 38, 80, 26};
  cancelButton_ = SDL_Rect{frame.x + w / 2 + 10, frame.y + h - 38, 80, 26};
  drawButton(okButton_, "OK");
  drawButton(cancelButton_, "Cancel");
}
