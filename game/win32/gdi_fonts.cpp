/*
 * Turns the game's font descriptions into GDI fonts, keeps one HFONT per name, height and
 * boldness, and uses them to draw and measure UTF-8 text after widening it to UTF-16. Measuring
 * runs on a private memory DC made at construction, so textWidth and lineHeight need no window;
 * every call selects the font, does its work and selects the DC's previous object back.
 */
#include "gdi_fonts.h"

#include "utf.h"

std::string gdiFaceName(const std::string& name) {
  const std::string ce = " CE";
  // The name must be longer than " CE": "Arial CE" gives "Arial", while " CE" alone is passed on
  // unchanged.
  if (name.size() > ce.size() && name.compare(name.size() - ce.size(), ce.size(), ce) == 0) {
    return name.substr(0, name.size() - ce.size());
  }
  return name;
}

GdiFonts::GdiFonts() : measureDc_(CreateCompatibleDC(nullptr)) {}

GdiFonts::~GdiFonts() {
  for (auto& entry : fonts_) DeleteObject(entry.second);
  if (measureDc_) DeleteDC(measureDc_);
}

HFONT GdiFonts::font(const ui::TFont& f) {
  const auto key = std::make_tuple(f.Name, f.Height, f.Bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // A negative height asks for the character height (the em) in pixels.
  HFONT h = CreateFontW(-f.Height, 0, 0, 0, f.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, win::widen(gdiFaceName(f.Name)).c_str());
  // When creation fails the stock GUI font is used and cached under the same key, so the failed
  // creation is not tried again.
  if (!h) h = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts_.emplace(key, h);
  return h;
}

void GdiFonts::draw(HDC dc, const std::string& text, const ui::TFont& f, int x, int y) {
  const std::wstring w = win::widen(text);
  HGDIOBJ old = SelectObject(dc, font(f));
  SetBkMode(dc, TRANSPARENT);
  // The colour is read as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
  SetTextColor(dc, RGB((f.Color >> 16) & 0xFF, (f.Color >> 8) & 0xFF, f.Color & 0xFF));
  TextOutW(dc, x, y, w.c_str(), static_cast<int>(w.size()));
  SelectObject(dc, old);
}

int GdiFonts::textWidth(const std::string& text, const ui::TFont& f) {
  const std::wstring w = win::widen(text);
  HGDIOBJ old = SelectObject(measureDc_, font(f));
  SIZE size{0, 0};
  GetTextExtentPoint32W(measureDc_, w.c_str(), static_cast<int>(w.size()), &size);
  SelectObject(measureDc_, old);
  return size.cx;
}

int GdiFonts::lineHeight(const ui::TFont& f) {
  HGDIOBJ old = SelectObject(measureDc_, font(f));
  TEXTMETRICW tm{};
  GetTextMetricsW(measureDc_, &tm);
  SelectObject(measureDc_, old);
  // The distance between lines is the cell height plus the font's recommended external leading.
  return tm.tmHeight + tm.tmExternalLeading;
}
