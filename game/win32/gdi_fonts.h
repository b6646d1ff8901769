#pragma once
// The game's fonts in GDI: "Arial CE" is looked up as "Arial" (its Central European letters come
// with the Unicode font), bold or plain, with the character height in pixels. Measures and draws
// UTF-8 text.
#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "ui/control.h"

class GdiFonts {
 public:
  GdiFonts();
  ~GdiFonts();
  GdiFonts(const GdiFonts&) = delete;
  GdiFonts& operator=(const GdiFonts&) = delete;

  HFONT font(const ui::TFont& f);
  // Draws one line with its top-left corner at (x, y), in the font's colour, no background.
  void draw(HDC dc, const std::string& text, const ui::TFont& f, int x, int y);

  int textWidth(const std::string& text, const ui::TFont& font);
  int lineHeight(const ui::TFont& font);

 private:
  HDC measureDc_;
  std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
};

// The face GDI is asked for: the name without a trailing " CE".
std::string gdiFaceName(const std::string& name);
