/*
 * Caches one SDL cursor per cursor number, made on first show either from the screen's own cursor
 * picture scaled by the current view scale or from a system cursor. setScale drops the cache so
 * that cursors are made again at the new scale. It keeps the cursor on screen alive in pending_
 * until show sets a different one.
 */
#include "cursors.h"

CursorSet::~CursorSet() {
  for (auto& [id, c] : cursors_) {
    if (c) SDL_FreeCursor(c);
  }
  // shown_ is not freed separately, because it is either in cursors_ or is pending_.
  if (pending_) SDL_FreeCursor(pending_);
}

void CursorSet::setScale(const view::ViewScale& scale) {
  scale_ = scale;
  // The one shown stays until another is set, so it is freed only after that.
  SDL_Cursor* old = shown_;
  for (auto& [id, c] : cursors_) {
    if (c && c != old) SDL_FreeCursor(c);
  }
  cursors_.clear();
  pending_ = old;
  shown_ = nullptr;
}

SDL_Cursor* CursorSet::make(const ui::TScreen& screen, ui::TCursor id) {
  auto own = screen.Cursors.find(id);
  if (own == screen.Cursors.end()) {
    // Without an own picture, hand point and horizontal split map to system cursors, and every
    // other number gets the arrow.
    SDL_SystemCursor sys = id == ui::crHandPoint ? SDL_SYSTEM_CURSOR_HAND
                           : id == ui::crHSplit  ? SDL_SYSTEM_CURSOR_SIZEWE
                                                 : SDL_SYSTEM_CURSOR_ARROW;
    return SDL_CreateSystemCursor(sys);
  }
  const ui::CursorImage& img = own->second;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(img.pixels.data()), img.width,
                                         img.height, 32, img.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  if (!scale_.identity()) {
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, scale_.scaleLength(img.width),
                                                      scale_.scaleLength(img.height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (big) {
      // Without blending, the scaled copy carries the source's alpha into the empty target instead
      // of mixing with it.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitScaled(s, nullptr, big, nullptr);
    }
    SDL_FreeSurface(s);
    if (!big) return nullptr;
    SDL_Cursor* cursor =
        SDL_CreateColorCursor(big, scale_.scaleLength(img.hotX), scale_.scaleLength(img.hotY));
    SDL_FreeSurface(big);
    return cursor;
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(s, img.hotX, img.hotY);
  SDL_FreeSurface(s);
  return cursor;
}

void CursorSet::show(const ui::TScreen& screen, ui::TCursor id) {
  auto it = cursors_.find(id);
  // A null result from make is cached too, so a cursor that cannot be made is not retried until
  // setScale, and show keeps the current cursor.
  if (it == cursors_.end()) it = cursors_.emplace(id, make(screen, id)).first;
  if (it->second && it->second != shown_) {
    SDL_SetCursor(it->second);
    shown_ = it->second;
    if (pending_) SDL_FreeCursor(pending_);
    pending_ = nullptr;
  }
}
