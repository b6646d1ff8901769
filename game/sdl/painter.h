#pragma once
// Draws the game's window with SDL2: the controls as the control painter lays them out, over a
// canvas made of the renderer and the font cache, and an open modal box on top.
#include <SDL.h>

#include <memory>
#include <string>

#include "dx/surface.h"
#include "dx/tdxdraw.h"
#include "font_cache.h"
#include "ui/canvas.h"
#include "ui/form.h"
#include "ui/modal_box.h"

class Painter : private ui::Canvas {
 public:
  Painter(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~Painter() override;
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Creates the streaming texture of the playfield; false if the renderer cannot.
  bool createPlayfield();
  // Takes the playfield surface's current content.
  void uploadPlayfield(const dx::Surface& surface);
  // Draws the whole window into the back buffer (not presented), the open box on top.
  void paint(const ui::TForm* form, const ui::ModalBox* box);
  // What the boxes measure their texts with (the window's fonts).
  ui::TextMeasurer& measurer() { return *this; }

 private:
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

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  SDL_Texture* playfield_ = nullptr;
  SDL_Texture* imageTexture_ = nullptr;
  // The picture imageTexture_ was made from, held so that no new picture can reuse its address.
  std::shared_ptr<const dx::Picture> imagePicture_;
};
