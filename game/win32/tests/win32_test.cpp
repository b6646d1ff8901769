// The Windows pieces of the game: JPEG through WIC, the crosshair cursor file and the scaled
// cursors, the fonts, the GDI painter one to one and scaled.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "cursor_file.h"
#include "dx/errors.h"
#include "dx/file_bytes.h"
#include "game_cursors.h"
#include "gdi_fonts.h"
#include "gdi_painter.h"
#include "headless/null_host.h"
#include "jpeg/jpeg_reader.h"
#include "jpeg/jpeg_writer.h"
#include "ui/timage.h"
#include "ui/tlabel.h"
#include "ui/tmemo.h"
#include "utf.h"

namespace {

std::string tempFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("cinegard-win32-" + std::to_string(GetCurrentProcessId()) + "-" + name))
      .string();
}

dx::Picture gradient(int w, int h) {
  dx::Picture p;
  p.width = w;
  p.height = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) p.pixels.push_back(dx::rgb(x * 4, y * 4, 128));
  }
  return p;
}

TEST(WicJpeg, EncodedPictureDecodesOpaqueAtItsSizeAndColours) {
  const std::string file = tempFile("round.jpg");
  dx::saveJpeg(gradient(48, 32), file, 95);
  dx::Picture back = dx::loadJpeg(file);
  std::remove(file.c_str());
  ASSERT_EQ(back.width, 48);
  ASSERT_EQ(back.height, 32);
  EXPECT_EQ(back.name, file);
  for (dx::Pixel p : back.pixels) ASSERT_EQ(p >> 24, 0xFFu);
  // JPEG is lossy: the colours come back close.
  const dx::Pixel mid = back.pixel(24, 16);
  EXPECT_NEAR(static_cast<int>((mid >> 16) & 0xFF), 96, 10);
  EXPECT_NEAR(static_cast<int>((mid >> 8) & 0xFF), 64, 10);
  EXPECT_NEAR(static_cast<int>(mid & 0xFF), 128, 10);
}

TEST(WicJpeg, MissingDamagedAndForeignFilesRaiseTheGamesErrors) {
  try {
    dx::loadJpeg("images\\missing.jpg");
    FAIL() << "no error";
  } catch (const dx::EFOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file images\\missing.jpg");
  }
  const std::string good = tempFile("good.jpg");
  dx::saveJpeg(gradient(16, 16), good);
  std::vector<std::uint8_t> bytes = dx::readFileBytes(good);
  std::remove(good.c_str());
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40),
      {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0},
  };
  for (const auto& b : bad) {
    EXPECT_THROW(dx::decodeJpeg(b.data(), b.size(), "x.jpg"), dx::EInvalidImage);
  }
}

// A Windows cursor as a hot spot and a width, its bitmaps freed.
struct CursorShape {
  bool icon;
  DWORD hotX, hotY;
  LONG width;
};

CursorShape cursorShape(HCURSOR cursor) {
  ICONINFO info{};
  if (!GetIconInfo(cursor, &info)) return {true, 0xFFFF, 0xFFFF, 0};
  BITMAP mask{};
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return {info.fIcon != FALSE, info.xHotspot, info.yHotspot, mask.bmWidth};
}

TEST(CursorFile, WindowsLoadsTheCrosshairWithItsHotSpotAtTheTopLeftPixel) {
  const std::string file = tempFile("attack.cur");
  dx::writeFileBytes(file, win::encodeCursorFile(ui::makeAttackCursor()));
  HCURSOR cursor = static_cast<HCURSOR>(
      LoadImageA(nullptr, file.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
  std::remove(file.c_str());
  ASSERT_NE(cursor, nullptr);
  const CursorShape shape = cursorShape(cursor);
  EXPECT_FALSE(shape.icon);
  EXPECT_EQ(shape.hotX, 0u);
  EXPECT_EQ(shape.hotY, 0u);
  EXPECT_EQ(shape.width, 32);
  DestroyCursor(cursor);
}

TEST(GdiFonts, ArialBoldHasEverySlovakLetter) {
  GdiFonts fonts;
  const ui::TFont font{"Arial CE", 20, true, ui::clWhite};
  const std::wstring letters = win::widen("áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ");
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, fonts.font(font));
  std::vector<WORD> glyphs(letters.size());
  ASSERT_NE(GetGlyphIndicesW(dc, letters.c_str(), static_cast<int>(letters.size()), glyphs.data(),
                             GGI_MARK_NONEXISTING_GLYPHS),
            GDI_ERROR);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for letter " << i;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  // Bold text is wider than plain, and measuring follows the font's height.
  EXPECT_GT(fonts.textWidth("Nová hra", font),
            fonts.textWidth("Nová hra", {"Arial CE", 20, false}));
  EXPECT_GT(fonts.lineHeight({"Arial CE", 30, true}), fonts.lineHeight(font));
}

// The GDI canvas under the control painter: an opaque label covers the picture below it with the
// window's colour, a transparent one does not, and the memo's rows stay inside its box.
TEST(GdiPainter, FillsOpaqueLabelsAndClipsTheMemo) {
  NullHost host;
  ui::TApplication app(host);
  ui::TForm form("Form1", app);
  form.Color = 0x102030;
  ui::TImage image("Image1", [](const std::string&) { return gradient(64, 64); });
  image.LoadFromFile("picture");
  ui::TLabel opaque("opaque");
  opaque.SetBounds(4, 4, 20, 10);
  ui::TLabel clear("clear");
  clear.SetBounds(40, 4, 20, 10);
  clear.Transparent = true;
  ui::TMemo memo("Memo1");
  memo.SetBounds(0, 100, 120, 30);
  memo.Color = 0x000080;
  memo.SetText("WWWW WWWW WWWW WWWW WWWW WWWW WWWW WWWW WWWW WWWW");
  for (ui::TControl* c : {static_cast<ui::TControl*>(&image), static_cast<ui::TControl*>(&opaque),
                          static_cast<ui::TControl*>(&clear), static_cast<ui::TControl*>(&memo)}) {
    form.AddControl(c);
  }
  GdiFonts fonts;
  GdiPainter painter(fonts);
  painter.paint(&form, 160, 160);
  auto pixel = [&](int x, int y) { return painter.pixels()[y * 160 + x] & 0xFFFFFFu; };

  EXPECT_EQ(pixel(10, 8), 0x102030u) << "opaque label";
  EXPECT_EQ(pixel(45, 8), gradient(64, 64).pixel(45, 8) & 0xFFFFFFu) << "transparent label";
  EXPECT_EQ(pixel(140, 110), 0x102030u) << "beside the memo";
  int white = 0;
  for (int y = 100; y < 130; ++y) {
    for (int x = 0; x < 120; ++x) white += pixel(x, y) == 0xFFFFFFu;
  }
  EXPECT_GT(white, 0) << "the memo's text is drawn";
  for (int y = 130; y < 160; ++y) {
    for (int x = 0; x < 160; ++x) ASSERT_EQ(pixel(x, y), 0x102030u) << x << "," << y;
  }
}

// The crosshair at the picture's scale: every pixel a block of the scaled size, the hot spot at
// the scaled top-left corner; Windows takes it at that size.
TEST(GameCursors, CrosshairScalesWithThePictureHotSpotAtItsTopLeft) {
  const ui::CursorImage attack = ui::makeAttackCursor();
  struct Case {
    int windowW, windowH, size;
  };
  for (const Case& c : {Case{1920, 1080, 58}, Case{1600, 1200, 64}, Case{2560, 1440, 77}}) {
    const view::ViewScale scale(view::ScaleMode::fit, c.windowW, c.windowH);
    const ui::CursorImage big = win::scaleCursorImage(attack, scale);
    ASSERT_EQ(big.width, c.size) << c.windowW;
    ASSERT_EQ(big.height, c.size);
    EXPECT_EQ(big.hotX, 0);
    EXPECT_EQ(big.hotY, 0);
    // Each scaled pixel shows the crosshair's pixel it covers.
    for (int y = 0; y < big.height; ++y) {
      for (int x = 0; x < big.width; ++x) {
        ASSERT_EQ(big.pixels[y * big.width + x],
                  attack.pixels[(y * 32 / c.size) * 32 + x * 32 / c.size])
            << x << "," << y;
      }
    }
  }
  // A hot spot inside the picture moves with it.
  ui::CursorImage dot = attack;
  dot.hotX = 10;
  dot.hotY = 5;
  const ui::CursorImage twice =
      win::scaleCursorImage(dot, view::ViewScale(view::ScaleMode::integer, 1600, 1200));
  EXPECT_EQ(twice.hotX, 20);
  EXPECT_EQ(twice.hotY, 10);

  win::GameCursors cursors;
  ui::TScreen screen;
  screen.Cursors[ui::crHSplit] = attack;
  cursors.setScale(view::ViewScale(view::ScaleMode::fit, 1920, 1080));
  HCURSOR cursor = cursors.cursor(screen, ui::crHSplit);
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursors.cursor(screen, ui::crHSplit), cursor) << "made once per scale";
  const CursorShape shape = cursorShape(cursor);
  EXPECT_FALSE(shape.icon);
  EXPECT_EQ(shape.hotX, 0u);
  EXPECT_EQ(shape.hotY, 0u);
  EXPECT_EQ(shape.width, 58);
  // Numbers without a picture of their own are the system's cursors.
  EXPECT_EQ(cursors.cursor(screen, ui::crHandPoint), LoadCursorA(nullptr, IDC_HAND));
}

// A 32-bit bitmap to present into, standing for the window.
struct Target {
  void* bits = nullptr;
  HBITMAP bitmap = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = nullptr;
  int w;
  Target(int width, int height) : w(width) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Target() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  std::uint32_t& at(int x, int y) { return static_cast<std::uint32_t*>(bits)[y * w + x]; }
};

// Scaled, the 800 x 600 picture is stretched once to its place in the window and the bars
// around it are black; one to one, the window's back buffer is copied as it is.
TEST(GdiPainter, StretchesThePictureIntoItsPlaceWithBlackBars) {
  NullHost host;
  ui::TApplication app(host);
  ui::TForm form("Form1", app);
  // The left half red (a picture), the right half blue (the form).
  form.Color = 0x0000FF;
  ui::TImage image("Image1", [](const std::string&) {
    dx::Picture p;
    p.width = 400;
    p.height = 600;
    p.pixels.assign(400 * 600, dx::rgb(255, 0, 0));
    return p;
  });
  image.LoadFromFile("left");
  form.AddControl(&image);
  GdiFonts fonts;

  struct Case {
    view::ScaleMode mode;
    bool smooth;
    int w, h;
    view::Rect picture;
  };
  for (const Case& c : {Case{view::ScaleMode::fit, true, 1920, 1080, {240, 0, 1440, 1080}},
                        Case{view::ScaleMode::integer, false, 1920, 1300, {160, 50, 1600, 1200}},
                        Case{view::ScaleMode::fit, true, 1000, 1000, {0, 125, 1000, 750}}}) {
    GdiPainter painter(fonts);
    const view::ViewScale view(c.mode, c.w, c.h);
    ASSERT_EQ(view.picture(), c.picture);
    painter.setView(view, c.w, c.h, c.smooth);
    painter.paint(&form, c.w, c.h);

    Target window(c.w, c.h);
    ASSERT_NE(window.bitmap, nullptr);
    HDC dc = window.dc;
    // Something other than black where the bars go, so the test sees them filled.
    RECT all{0, 0, c.w, c.h};
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(dc, &all, grey);
    DeleteObject(grey);
    painter.present(dc);
    GdiFlush();
    auto pixel = [&](int x, int y) { return window.at(x, y) & 0xFFFFFFu; };
    const view::Rect& p = c.picture;
    // The bars, up to the picture's edge pixel.
    if (p.x > 0) {
      EXPECT_EQ(pixel(0, c.h / 2), 0u);
      EXPECT_EQ(pixel(p.x - 1, c.h / 2), 0u);
      EXPECT_EQ(pixel(p.x + p.w, c.h / 2), 0u);
      EXPECT_EQ(pixel(c.w - 1, c.h - 1), 0u);
    }
    if (p.y > 0) {
      EXPECT_EQ(pixel(c.w / 2, 0), 0u);
      EXPECT_EQ(pixel(c.w / 2, p.y - 1), 0u);
      EXPECT_EQ(pixel(c.w / 2, p.y + p.h), 0u);
    }
    // The picture: red left half, blue right half, edges included (the filter may blend only
    // along the middle).
    EXPECT_EQ(pixel(p.x, p.y), 0xFF0000u) << c.w;
    EXPECT_EQ(pixel(p.x + p.w / 4, p.y + p.h / 2), 0xFF0000u);
    EXPECT_EQ(pixel(p.x + p.w / 2 - 3, p.y + p.h - 1), 0xFF0000u);
    EXPECT_EQ(pixel(p.x + p.w / 2 + 3, p.y), 0x0000FFu);
    EXPECT_EQ(pixel(p.x + p.w - 1, p.y + p.h - 1), 0x0000FFu);
  }
}

// A frame presented by its changes leaves the window as a whole present does, and writes only
// around what changed: one to one and smoothly scaled.
TEST(GdiPainter, PresentsOnlyWhatChanged) {
  NullHost host;
  ui::TApplication app(host);
  ui::TForm form("Form1", app);
  form.Color = 0x203040;
  std::uint32_t colour = dx::rgb(255, 0, 0);
  ui::TImage image("Image1", [&colour](const std::string&) {
    dx::Picture p;
    p.width = 40;
    p.height = 30;
    p.pixels.assign(40 * 30, colour);
    return p;
  });
  image.SetBounds(300, 200, 40, 30);
  image.LoadFromFile("a");
  form.AddControl(&image);
  GdiFonts fonts;
  struct Case {
    view::ScaleMode mode;
    int w, h;
    int untouchedX, untouchedY;  // a window pixel far from the change
  };
  for (const Case& c : {Case{view::ScaleMode::none, 800, 600, 700, 500},
                        Case{view::ScaleMode::fit, 1920, 1080, 1500, 900}}) {
    SCOPED_TRACE(view::scaleModeName(c.mode));
    GdiPainter shown(fonts), whole(fonts);
    const view::ViewScale view(c.mode, c.w, c.h);
    Target window(c.w, c.h), reference(c.w, c.h);
    colour = dx::rgb(255, 0, 0);
    image.LoadFromFile("a");
    shown.setView(view, c.w, c.h, true);
    shown.paint(&form, c.w, c.h);
    shown.present(window.dc);
    shown.paint(&form, c.w, c.h);
    shown.presentChanges(window.dc);  // nothing changed
    GdiFlush();
    window.at(c.untouchedX, c.untouchedY) = 0x123456;  // would be overwritten by a whole present
    colour = dx::rgb(0, 255, 0);
    image.LoadFromFile("b");
    shown.paint(&form, c.w, c.h);
    shown.presentChanges(window.dc);
    whole.setView(view, c.w, c.h, true);
    whole.paint(&form, c.w, c.h);
    whole.present(reference.dc);
    GdiFlush();
    EXPECT_EQ(window.at(c.untouchedX, c.untouchedY) & 0xFFFFFFu, 0x123456u);
    window.at(c.untouchedX, c.untouchedY) = reference.at(c.untouchedX, c.untouchedY);
    int differ = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        differ += (window.at(x, y) & 0xFFFFFFu) != (reference.at(x, y) & 0xFFFFFFu);
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
