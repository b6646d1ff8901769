#pragma once
// Draws the game's window with SDL2: the controls as the control painter lays them out, over a
// canvas made of the renderer and the font cache, and an open message box on top.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dx/rect.h"
#include "dx/surface.h"
#include "dx/tdxdraw.h"
#include "font_cache.h"
#include "ui/canvas.h"
#include "ui/form.h"

// What a modal box shows: a message with OK, or (input) a prompt, an edit field with its text
// and a caret, OK and Cancel.
struct MessageBoxView {
  std::string caption;
  std::string text;
  bool input = false;
  std::string prompt;
  std::string entry;
  std::size_t caret = std::string::npos;  // byte offset of the caret in entry; npos: at the end
};

class Painter : private ui::Canvas {
 public:
  Painter(SDL_Window* window, SDL_Renderer* renderer, FontCache& fonts)
      : window_(window), renderer_(renderer), fonts_(fonts) {}
  ~Painter() override;
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Creates the streaming texture of the playfield; false if the renderer cannot.
  bool createPlayfield();
  // Takes the playfield surface's current content.
  void uploadPlayfield(const dx::Surface& surface);
  // Takes only the areas of the surface that changed.
  void uploadPlayfield(const dx::Surface& surface, const std::vector<dx::Rect>& changed);
  // Draws the whole window into the back buffer (not presented).
  void paint(const ui::TForm* form, const MessageBoxView* box);
  // Draws the window's controls only inside each area (window coordinates), leaving the rest of
  // the back buffer as it was.
  void paintAreas(const ui::TForm* form, const std::vector<SDL_Rect>& areas);
  // Measures text as the painting does.
  ui::TextMeasurer& measurer() { return *this; }
  // Where the open box's OK and Cancel buttons were drawn (Cancel only in an input box).
  SDL_Rect okButton() const { return okButton_; }
  SDL_Rect cancelButton() const { return cancelButton_; }
  // Where the input box's edit field was drawn, and the x at which its text starts (it scrolls
  // to keep the caret in view).
  SDL_Rect entryField() const { return entryField_; }
  // The font of the boxes' texts.
  static const ui::TFont& boxFont();
  int entryTextX() const { return entryTextX_; }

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

  void drawMessageBox(const MessageBoxView& box);
  void drawInputBox(const MessageBoxView& box);
  // A dialog frame with its title bar, centred on the layout; returns the frame.
  SDL_Rect drawDialogFrame(const std::string& caption, int w, int h);
  void drawButton(const SDL_Rect& r, const std::string& text);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  FontCache& fonts_;
  SDL_Texture* playfield_ = nullptr;
  // While paintAreas draws: the area all drawing stays inside.
  std::optional<SDL_Rect> area_;
  SDL_Texture* imageTexture_ = nullptr;
  // The picture imageTexture_ was made from, held so that no new picture can reuse its address.
  std::shared_ptr<const dx::Picture> imagePicture_;
  SDL_Rect okButton_{0, 0, 0, 0};
  SDL_Rect cancelButton_{0, 0, 0, 0};
  SDL_Rect entryField_{0, 0, 0, 0};
  int entryTextX_ = 0;
};
