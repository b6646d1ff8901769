#pragma once
// The mouse cursors of the window: the platform's arrow, hand and split cursors, or the
// application's own picture where its cursor table has one for that number.
#include <SDL.h>

#include <map>

#include "session/view_scale.h"
#include "ui/screen_cursors.h"

class CursorSet {
 public:
  CursorSet() = default;
  ~CursorSet();
  CursorSet(const CursorSet&) = delete;
  CursorSet& operator=(const CursorSet&) = delete;

  // Shows the cursor of that number (made on first use).
  void show(const ui::TScreen& screen, ui::TCursor id);
  // The application's own cursors are drawn at the picture's scale (their hot spots scaled with
  // them); the ones made so far are made again.
  void setScale(const view::ViewScale& scale);

 private:
  SDL_Cursor* make(const ui::TScreen& screen, ui::TCursor id);
  std::map<ui::TCursor, SDL_Cursor*> cursors_;
  SDL_Cursor* shown_ = nullptr;
  view::ViewScale scale_;
  SDL_Cursor* pending_ = nullptr;  // the shown cursor of the previous scale, freed when replaced
};
