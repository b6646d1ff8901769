#pragma once
// Fonts for labels, the memo and message boxes: the face is found through fontconfig, opened
// once per size, and rendered text is kept as textures.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "ui/control.h"

class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font file fontconfig picks for a family and weight. "Arial CE" is looked up as "Arial"
  // (fontconfig knows no CE variants), which gives a metric-compatible face.
  static std::string findFontFile(const std::string& family, bool bold);

  // The font for a character height in pixels (ttf size = pixels). Null if no face was found.
  TTF_Font* font(const ui::TFont& f);
  // Frees the rendered texts (before their renderer goes away).
  void clearTexts();
  int textWidth(const std::string& text, const ui::TFont& f);
  int lineHeight(const ui::TFont& f);
  // A texture of the text in the font's colour, cached; null for empty text.
  SDL_Texture* text(SDL_Renderer* renderer, const std::string& text, const ui::TFont& f, int* w,
                    int* h);

 private:
  using FontKey = std::tuple<std::string, bool, int>;
  using TextKey = std::tuple<std::string, bool, int, ui::TColor, std::string>;
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
  };
  std::map<FontKey, TTF_Font*> fonts_;
  std::map<TextKey, Rendered> texts_;
};
