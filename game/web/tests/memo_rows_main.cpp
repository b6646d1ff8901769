// Prints every memo text's rows as the Linux build lays them out (SDL2_ttf with the font
// fontconfig picks), for the web test that compares the page's rows with them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "font_cache.h"
#include "memo_rows.h"

namespace {

class FontMeasurer : public ui::TextMeasurer {
 public:
  int textWidth(const std::string& text, const ui::TFont& font) override {
    return fonts.textWidth(text, font);
  }
  int lineHeight(const ui::TFont& font) override { return fonts.lineHeight(font); }
  FontCache fonts;
};

}  // namespace

int main() {
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "memo_rows: %s\n", TTF_GetError());
    return 1;
  }
  {
    FontMeasurer measurer;
    std::fputs(memoRowsReport(measurer).c_str(), stdout);
  }
  TTF_Quit();
  return 0;
}
