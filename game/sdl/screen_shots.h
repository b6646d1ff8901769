#pragma once
// Pictures of each kind of screen, taken the first time it shows (CINEGARD_SHOTS): the splash,
// the menu with a label lit, the first briefing, a level with an explosion, the bonus level, the
// win text and the cinema. Saved as BMP files named game-<screen>.bmp; the scripts turn them
// into PNG.
#include <SDL.h>

#include <set>
#include <string>

#include "Unit1.h"

class ScreenShots {
 public:
  explicit ScreenShots(std::string folder) : folder_(std::move(folder)) {}

  // Looks at every trace line for the moments worth a picture.
  void onTrace(const std::string& line);
  // Called with the painted frame, before it is presented. A scaled window is drawn from the
  // 800 x 600 layout in the target texture `layout`, which is what the pictures show; without
  // one, the layout is the top-left 800 x 600 of what the renderer draws on.
  void beforePresent(SDL_Renderer* renderer, SDL_Texture* layout, const TForm1& form);

 private:
  void take(SDL_Renderer* renderer, SDL_Texture* layout, const std::string& name);
  // The top-left 800 x 600 of what the renderer draws on.
  void save(SDL_Renderer* renderer, const std::string& name);

  std::string folder_;
  std::string wanted_;  // the picture the next present should be saved as
  std::set<std::string> taken_;
  bool busy_ = false;
};
