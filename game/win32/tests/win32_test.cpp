// The Windows pieces of the game: JPEG through WIC, the crosshair cursor file, the fonts.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cursor_file.h"
#include "dx/errors.h"
#include "dx/file_bytes.h"
#include "gdi_fonts.h"
#include "jpeg/jpeg_reader.h"
#include "jpeg/jpeg_writer.h"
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

TEST(CursorFile, WindowsLoadsTheCrosshairWithItsHotSpotAtTheTopLeftPixel) {
  const std::string file = tempFile("attack.cur");
  dx::writeFileBytes(file, win::encodeCursorFile(ui::makeAttackCursor()));
  HCURSOR cursor = static_cast<HCURSOR>(
      LoadImageA(nullptr, file.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
  std::remove(file.c_str());
  ASSERT_NE(cursor, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 0u);
  EXPECT_EQ(info.yHotspot, 0u);
  BITMAP mask{};
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  EXPECT_EQ(mask.bmWidth, 32);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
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

}  // namespace
