#pragma once
// The software way of showing the window: the 800 x 600 layout is drawn into a surface of the
// window's own pixel format, and each present puts on the window surface only what changed
// since the previous one, scaled where --scale asks for it, and sends only those rectangles to
// the display. Used when the game draws on the CPU anyway, where scaling and sending the whole
// window every frame was most of the game's work.
#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "session/frame_changes.h"
#include "session/picture_scaler.h"
#include "session/view_scale.h"

class SurfaceView {
 public:
  // Null (with SDL's error set) if the window has no surface of 32-bit pixels.
  static std::unique_ptr<SurfaceView> create(SDL_Window* window);
  ~SurfaceView();
  SurfaceView(const SurfaceView&) = delete;
  SurfaceView& operator=(const SurfaceView&) = delete;

  // Draws into the layout.
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* layout() const { return layout_; }
  // Where the layout goes in the window; smooth: a bilinear filter, else the nearest pixel.
  // The next present redraws the whole window.
  void setView(const view::ViewScale& view, bool smooth);
  // The next present redraws the whole window (it was exposed, resized or shown).
  void redrawAll() { whole_ = true; }
  // Shows the layout as drawn so far; false if the window has no surface to show it on.
  bool present();
  // The same when only these areas of the layout (layout coordinates) changed since the last
  // present: they are shown without comparing the layout with what the window shows.
  bool present(const std::vector<view::Rect>& changed);
  // Window pixels written by the last present.
  long long lastPixels() const { return lastPixels_; }

 private:
  // Shows the changed areas of the layout; whole_ shows all of it.
  bool show(SDL_Surface* shown, const std::vector<view::Rect>& changed);

  SurfaceView(SDL_Window* window, SDL_Surface* layout, SDL_Renderer* renderer)
      : window_(window), layout_(layout), renderer_(renderer) {}

  SDL_Window* window_;
  SDL_Surface* layout_;
  SDL_Renderer* renderer_;
  std::optional<view::PictureScaler> scaler_;
  view::FrameChanges changes_;
  bool whole_ = true;
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  std::vector<SDL_Rect> rects_;
  long long lastPixels_ = 0;
};
