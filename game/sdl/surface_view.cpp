/*
 * Shows a fixed-size layout surface, drawn through a software renderer, on the window's own
 * surface. create builds the layout in the window surface's pixel format with a renderer over it,
 * and setView rebuilds the scaler and flags a full redraw. Each present flushes the renderer,
 * takes or finds the changed layout areas, and show scales just those into the window surface and
 * sends only their rectangles. It falls back to a black fill and a full scale when flagged or when
 * the window surface's size changed.
 */
#include "surface_view.h"

#include <algorithm>
#include <utility>

namespace {

view::ConstPixels32 pixelsOf(const SDL_Surface* s) {
  // The pitch is in bytes; dividing by 4 turns it into a row stride in 32-bit pixels.
  return view::ConstPixels32{static_cast<const std::uint32_t*>(s->pixels), s->w, s->h,
                             s->pitch / 4};
}

}  // namespace

std::unique_ptr<SurfaceView> SurfaceView::create(SDL_Window* window) {
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  if (!shown) return nullptr;
  // Surfaces that must be locked are refused, since their pixels are written here without locking.
  if (shown->format->BytesPerPixel != 4 || SDL_MUSTLOCK(shown)) {
    SDL_SetError("the window's surface is not one of plain 32-bit pixels");
    return nullptr;
  }
  SDL_Surface* layout = SDL_CreateRGBSurfaceWithFormat(
      0, view::ViewScale::kLayoutWidth, view::ViewScale::kLayoutHeight, 32, shown->format->format);
  if (!layout) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(layout);
  if (!renderer) {
    SDL_FreeSurface(layout);
    return nullptr;
  }
  std::unique_ptr<SurfaceView> v(new SurfaceView(window, layout, renderer));
  // A default view until the caller sets another; whole_ stays set for the first present.
  v->setView(view::ViewScale(), false);
  return v;
}

SurfaceView::~SurfaceView() {
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(layout_);
}

void SurfaceView::setView(const view::ViewScale& view, bool smooth) {
  scaler_.emplace(layout_->w, layout_->h, view.picture(),
                  smooth && !view.identity() ? view::PictureScaler::Filter::linear
                                             : view::PictureScaler::Filter::nearest);
  whole_ = true;
}

bool SurfaceView::present() {
  SDL_Surface* shown = SDL_GetWindowSurface(window_);
  if (!shown || shown->format->format != layout_->format->format) return false;
  // The drawing may still be queued in the renderer.
  SDL_RenderFlush(renderer_);
  // update compares the layout with its kept copy and returns the changed tiles.
  return show(shown, changes_.update(pixelsOf(layout_)));
}

bool SurfaceView::present(const std::vector<view::Rect>& changed) {
  SDL_Surface* shown = SDL_GetWindowSurface(window_);
  if (!shown || shown->format->format != layout_->format->format) return false;
  SDL_RenderFlush(renderer_);
  // The caller's areas go into the kept copy, so a later present() does not report them again.
  changes_.keep(pixelsOf(layout_), changed);
  return show(shown, changed);
}

bool SurfaceView::show(SDL_Surface* shown, const std::vector<view::Rect>& changed) {
  // A surface of another size may hold stale pixels anywhere, so any size change forces a full
  // redraw.
  if (shown->w != shownWidth_ || shown->h != shownHeight_) whole_ = true;
  shownWidth_ = shown->w;
  shownHeight_ = shown->h;
  const view::Pixels32 to{static_cast<std::uint32_t*>(shown->pixels), shown->w, shown->h,
                          shown->pitch / 4};
  if (std::exchange(whole_, false)) {
    // Black first, so the window outside the scaled picture is cleared.
    SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
    scaler_->scale(pixelsOf(layout_), to, scaler_->picture());
    lastPixels_ = static_cast<long long>(shown->w) * shown->h;
    // What the window shows is the layout now, whatever the comparison knew.
    changes_.keep(pixelsOf(layout_), {view::Rect{0, 0, layout_->w, layout_->h}});
    return SDL_UpdateWindowSurface(window_) == 0;
  }
  rects_.clear();
  lastPixels_ = 0;
  for (const view::Rect& r : changed) {
    // Only what lies in the window.
    const view::Rect a =
        dx::intersection(scaler_->affected(r), view::Rect{0, 0, shown->w, shown->h});
    if (a.empty()) continue;
    scaler_->scale(pixelsOf(layout_), to, a);
    rects_.push_back(SDL_Rect{a.x, a.y, a.w, a.h});
    lastPixels_ += static_cast<long long>(a.w) * a.h;
  }
  // Nothing visible changed: nothing is sent and the present still succeeds.
  if (rects_.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) == 0;
}
