/*
 * Implements ui::Canvas over an SDL_Renderer: paint hands itself to the control painter and the
 * modal box, which call the drawing methods below. Text goes through the FontCache. The playfield
 * is a streaming texture refreshed from the dx surface by uploadPlayfield. The last drawn picture
 * keeps one texture, matched by the shared_ptr it came from.
 */
#include "painter.h"

#include "ui/control_painter.h"

namespace {

// Drawing is always opaque: only the RGB bytes of the colour are used, and alpha is 255.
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
  // The pitch is 4 bytes per pixel: RGB888 is a 32-bit format with one unused byte.
  if (playfield_) SDL_UpdateTexture(playfield_, nullptr, surface.data(), surface.width() * 4);
}

void Painter::paint(const ui::TForm* form, const ui::ModalBox* box) {
  ui::paintControls(form, *this);
  if (box) box->paint(*this);
}

int Painter::textWidth(const std::string& text, const ui::TFont& font) {
  return fonts_.textWidth(text, font);
}

int Painter::lineHeight(const ui::TFont& font) {
  return fonts_.lineHeight(font);
}

void Painter::clear(ui::TColor color) {
  setColor(renderer_, color);
  SDL_RenderClear(renderer_);
}

void Painter::fillRect(int left, int top, int width, int height, ui::TColor color) {
  SDL_Rect box{left, top, width, height};
  setColor(renderer_, color);
  SDL_RenderFillRect(renderer_, &box);
}

void Painter::drawPicture(const std::shared_ptr<const dx::Picture>& picture, int left, int top) {
  // Only one picture texture is kept, so drawing two pictures in turn makes a new texture each
  // time. picture must be non-null, because its size is read without a check.
  if (picture != imagePicture_) {
    if (imageTexture_) SDL_DestroyTexture(imageTexture_);
    imageTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      picture->width, picture->height);
    if (imageTexture_) {
      SDL_UpdateTexture(imageTexture_, nullptr, picture->pixels.data(), picture->width * 4);
    }
    // Recorded even when the texture could not be made, so the failure is not retried until
    // another picture comes; until then nothing is drawn.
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
  // Clips do not nest: each call replaces the previous rectangle until unclip.
  SDL_RenderSetClipRect(renderer_, &box);
}

void Painter::unclip() {
  SDL_RenderSetClipRect(renderer_, nullptr);
}
