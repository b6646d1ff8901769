/*
 * Builds a complete .ico file in memory for the 32 x 32 program icon. It writes a 6-byte header,
 * one 16-byte directory entry pointing at offset 22, a 40-byte bitmap header, the 16-colour
 * palette, 4-bit colour pixels and a 1-bit transparency mask. Pixels come from
 * kProgramIconPicture, each character mapped to a palette index through programIconColour. Every
 * number is written little-endian by put16 and put32.
 */
#include "icon_file.h"

#include <string>

#include "program_icon.h"

namespace modset {

namespace {

// The 16 standard colours as R, G, B, in palette order.
const std::uint8_t kPalette[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Black under transparent pixels.
int paletteIndex(char c) {
  const IconColour* colour = programIconColour(c);
  return colour ? colour->paletteIndex : 0;
}

void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFFu);
  put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> programIconFile() {
  constexpr int kSize = 32;
  constexpr std::uint32_t kColourBytes = kSize * kSize / 2;
  constexpr std::uint32_t kMaskBytes = kSize * 4;
  // 40 + 64 + 512 + 128 = 744 bytes for the one image.
  constexpr std::uint32_t kImageBytes = 40 + 16 * 4 + kColourBytes + kMaskBytes;
  std::vector<std::uint8_t> out;
  put16(out, 0);
  put16(out, 1);  // icon
  put16(out, 1);  // one picture
  out.push_back(kSize);
  out.push_back(kSize);
  out.push_back(16);  // colours
  out.push_back(0);
  put16(out, 1);  // planes
  put16(out, 4);  // bits per pixel
  put32(out, kImageBytes);
  // Offset 22 is the 6-byte header plus the 16-byte directory entry.
  put32(out, 22);
  put32(out, 40);
  put32(out, kSize);
  // The height is doubled because an icon's bitmap holds the colour image and the mask stacked.
  put32(out, kSize * 2);  // colour and transparency masks
  put16(out, 1);
  put16(out, 4);
  put32(out, 0);
  put32(out, kColourBytes + kMaskBytes);
  put32(out, 0);
  put32(out, 0);
  put32(out, 16);
  put32(out, 0);
  // Palette entries are stored blue, green, red, then a zero byte.
  for (const auto& rgb : kPalette) {
    out.push_back(rgb[2]);
    out.push_back(rgb[1]);
    out.push_back(rgb[0]);
    out.push_back(0);
  }
  // Rows go bottom-up as bitmaps store them, two pixels per byte with the left one in the high
  // nibble.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 2) {
      out.push_back(static_cast<std::uint8_t>((paletteIndex(kProgramIconPicture[y][x]) << 4) |
                                              paletteIndex(kProgramIconPicture[y][x + 1])));
    }
  }
  // One bit per pixel, leftmost in the top bit; a set bit ('.') marks the pixel transparent. 32
  // pixels fill exactly four bytes, so rows need no padding.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int byte = 0; byte < 4; ++byte) {
      std::uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (kProgramIconPicture[y][byte * 8 + bit] == '.')
          bits |= static_cast<std::uint8_t>(0x80 >> bit);
      }
      out.push_back(bits);
    }
  }
  return out;
}

}  // namespace modset
