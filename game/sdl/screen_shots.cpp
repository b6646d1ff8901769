/*
 * Saves one BMP per kind of screen the first time it shows: onTrace sets the wanted name from
 * trace lines, beforePresent saves it before the frame is shown, and taken_ stops any repeat.
 */
#include "screen_shots.h"

#include <cstdio>

void ScreenShots::onTrace(const std::string& line) {
  static const std::pair<const char*, const char*> states[] = {
      {"state intro", "splash"}, {"state prelevel1", "briefing"}, {"state bonus1", "bonus"},
      {"state end", "win"},      {"state cinema", "cinema"},
  };
  for (const auto& [prefix, name] : states) {
    // Only a whole-line match counts, and a name already taken is not asked for again.
    if (line == prefix && !taken_.count(name)) wanted_ = name;
  }
  // A soldier hit in level 2 or later, where the street is busiest.
  if (line.rfind("level ", 0) == 0 && line.compare(0, 7, "level 1") != 0) busy_ = true;
  // busy_ is never cleared, so once a later level has started, any shot line with kind 1 asks for
  // this picture.
  if (busy_ && line.rfind("shot ", 0) == 0 && line.find(" kind 1") != std::string::npos &&
      !taken_.count("level")) {
    wanted_ = "level";
  }
}

void ScreenShots::beforePresent(SDL_Renderer* renderer, SDL_Texture* layout, const TForm1& form) {
  if (form.gameState == "menu" && form.novahra.Visible && form.novahra.Font.Color == ui::clYellow &&
      !taken_.count("menu")) {
    take(renderer, layout, "menu");
  }
  if (!wanted_.empty()) {
    take(renderer, layout, wanted_);
    wanted_.clear();
  }
}

void ScreenShots::take(SDL_Renderer* renderer, SDL_Texture* layout, const std::string& name) {
  taken_.insert(name);
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  // The unscaled layout is read rather than the scaled window, and the previous target is put back
  // so the present still shows the window.
  if (layout) SDL_SetRenderTarget(renderer, layout);
  save(renderer, name);
  if (layout) SDL_SetRenderTarget(renderer, target);
}

void ScreenShots::save(SDL_Renderer* renderer, const std::string& name) {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  // The read is capped at 800 x 600: a 1024 x 768 output reads 800 x 600, while 640 x 480 is read
  // whole.
  if (w > 800) w = 800;
  if (h > 600) h = 600;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  SDL_Rect area{0, 0, w, h};
  if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0) {
    std::string file = folder_ + "/game-" + name + ".bmp";
    if (SDL_SaveBMP(s, file.c_str()) != 0) {
      std::fprintf(stderr, "cinegard: cannot save %s: %s\n", file.c_str(), SDL_GetError());
    }
  }
  SDL_FreeSurface(s);
}
