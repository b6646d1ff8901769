#pragma once
// Draws the game's window with SDL2: the black form, its visible controls from bottom to top
// (pictures, labels, the memo, the playfield surface) and an open message box on top.
#include <SDL.h>

#include <memory>
#include <string>

#include "dx/surface.h"
#include "dx/tdxdraw.h"
#include "font_cache.h"
#include "ui/form.h"
#include "ui/text_measurer.h"
#include "ui/timage.h"
#include "ui/tlabel.h"
#include "ui/tmemo.h"

// What a message box shows.
struct MessageBoxView {
  std::string caption;
  std::string text;
};

class Painter {
 public:
  Painter(SDL_Window* window, SDL_Renderer* renderer, FontCache& fonts, ui::TextMeasurer& measurer)
      : window_(window), renderer_(renderer), fonts_(fonts), measurer_(measurer) {}
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Creates the streaming texture of the playfield; false if the renderer cannot.
  bool createPlayfield();
  // Takes the playfield surface's current content.
  void uploadPlayfield(const dx::Surface& surface);
  // Draws the whole window into the back buffer (not presented).
  void paint(const ui::TForm* form, const MessageBoxView* box);
  // Where the open message box's OK button was drawn.
  SDL_Rect okButton() const { return okButton_; }

 private:
  void drawText(const std::string& text, const ui::TFont& font, int x, int y);
  void drawImage(const ui::TImage& image);
  void drawLabel(const ui::TLabel& label, ui::TColor background);
  void drawMemo(const ui::TMemo& memo);
  void drawPlayfield(const dx::TDXDraw& draw);
  void drawMessageBox(const MessageBoxView& box);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  FontCache& fonts_;
  ui::TextMeasurer& measurer_;
  SDL_Texture* playfield_ = nullptr;
  SDL_Texture* imageTexture_ = nullptr;
  // The picture imageTexture_ was made from, held so that no new picture can reuse its address.
  std::shared_ptr<const dx::Picture> imagePicture_;
  SDL_Rect okButton_{0, 0, 0, 0};
};
