/*
 * Finds font files through fontconfig, opens one TTF_Font per name, weight and height, and renders
 * text into textures cached per font, colour and string. Failed lookups are cached as null too, so
 * a missing face is looked up and logged once per key. After that, callers get width 0 and the
 * character height as the line height. Cached textures are freed by clearTexts or the destructor.
 */
#include "font_cache.h"

#include <fontconfig/fontconfig.h>

std::string FontCache::findFontFile(const std::string& family, bool bold) {
  std::string name = family;
  const std::string ce = " CE";
  // Only a name longer than the suffix is cut: "Arial CE" becomes "Arial", while " CE" alone stays
  // as it is.
  if (name.size() > ce.size() && name.compare(name.size() - ce.size(), ce.size(), ce) == 0) {
    name.resize(name.size() - ce.size());
  }
  std::string pattern = name + (bold ? ":bold" : "");
  std::string file;
  // A fresh configuration is loaded for each lookup and destroyed below; font() caches the result,
  // so this runs once per key.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return file;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (pat) {
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pat, &result);
    if (match) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        file = reinterpret_cast<const char*>(path);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
  }
  FcConfigDestroy(config);
  return file;
}

void FontCache::clearTexts() {
  for (auto& [key, r] : texts_) {
    if (r.texture) SDL_DestroyTexture(r.texture);
  }
  texts_.clear();
}

FontCache::~FontCache() {
  clearTexts();
  for (auto& [key, f] : fonts_) {
    if (f) TTF_CloseFont(f);
  }
}

TTF_Font* FontCache::font(const ui::TFont& f) {
  FontKey key{f.Name, f.Bold, f.Height};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  std::string file = findFontFile(f.Name, f.Bold);
  if (!file.empty()) font = TTF_OpenFont(file.c_str(), f.Height);
  if (!font) SDL_Log("No font for %s at %d px: %s", f.Name.c_str(), f.Height, TTF_GetError());
  fonts_[key] = font;
  return font;
}

int FontCache::textWidth(const std::string& text, const ui::TFont& f) {
  TTF_Font* tf = font(f);
  int w = 0;
  int h = 0;
  if (tf && !text.empty()) TTF_SizeUTF8(tf, text.c_str(), &w, &h);
  return w;
}

int FontCache::lineHeight(const ui::TFont& f) {
  TTF_Font* tf = font(f);
  // Without a face, the character height stands in for the line skip.
  return tf ? TTF_FontLineSkip(tf) : f.Height;
}

SDL_Texture* FontCache::text(SDL_Renderer* renderer, const std::string& text, const ui::TFont& f,
                             int* w, int* h) {
  if (text.empty()) return nullptr;
  TextKey key{f.Name, f.Bold, f.Height, f.Color, text};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    Rendered r;
    if (TTF_Font* tf = font(f)) {
      // TColor is read as 0xRRGGBB: 0xFF8000 gives red 255, green 128 and blue 0, drawn opaque.
      SDL_Color c{static_cast<Uint8>(f.Color >> 16), static_cast<Uint8>(f.Color >> 8),
                  static_cast<Uint8>(f.Color), 255};
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(tf, text.c_str(), c)) {
        r.texture = SDL_CreateTextureFromSurface(renderer, s);
        r.w = s->w;
        r.h = s->h;
        SDL_FreeSurface(s);
      }
    }
    // Keep the cache small: the game shows few distinct texts at a time.
    if (texts_.size() > 512) clearTexts();
    it = texts_.emplace(key, r).first;
  }
  *w = it->second.w;
  *h = it->second.h;
  return it->second.texture;
}
