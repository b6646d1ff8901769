#pragma once
// A modal box on the page's canvas: a message with OK, or the password box (a prompt, an edit
// field, OK and Cancel), drawn through the window's canvas over the game.
#include <string>

#include "ui/canvas.h"
#include "ui/text_field.h"
#include "view_rect.h"

struct WebBox {
  std::string caption;
  std::string text;
  bool input = false;
  std::string prompt;
  ui::TextField entry;
  bool closed = false;
  bool accepted = false;

  // Draws the box centred on the 800 x 600 layout and notes where its parts are.
  void draw(ui::Canvas& canvas);
  // A left click at a game point (OK, Cancel, or a caret place in the field).
  void click(int x, int y, ui::TextMeasurer& measure);

 private:
  BoxRect ok_;
  BoxRect cancel_;
  BoxRect field_;
  int entryTextX_ = 0;
};
