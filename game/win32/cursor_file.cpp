#include "cursor_file.h"

#include <stdexcept>

namespace win {

namespace {

void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFFu);
  put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> encodeCursorFile(const ui::CursorImage& cursor) {
  const int w = cursor.width;
  const int h = cursor.height;
  if (w <= 0 || h <= 0 || w > 256 || h > 256 || w % 8 != 0 ||
      cursor.pixels.size() != static_cast<std::size_t>(w) * h) {
    throw std::invalid_argument("cursor size not storable");
  }
  const int rowBytes = ((w + 31) / 32) * 4;
  const std::uint32_t maskBytes = static_cast<std::uint32_t>(rowBytes * h);
  const std::uint32_t imageBytes = 40 + 8 + 2 * maskBytes;
  std::vector<std::uint8_t> out;
  // File header: reserved, type 2 (cursor), one image.
  put16(out, 0);
  put16(out, 2);
  put16(out, 1);
  // Directory entry: size (0 means 256), colours, reserved, hot spot, data size and offset.
  out.push_back(static_cast<std::uint8_t>(w & 0xFF));
  out.push_back(static_cast<std::uint8_t>(h & 0xFF));
  out.push_back(2);
  out.push_back(0);
  put16(out, static_cast<unsigned>(cursor.hotX));
  put16(out, static_cast<unsigned>(cursor.hotY));
  put32(out, imageBytes);
  put32(out, 22);
  // Bitmap header: the height counts the colour mask and the transparency mask.
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(w));
  put32(out, static_cast<std::uint32_t>(h * 2));
  put16(out, 1);
  put16(out, 1);
  put32(out, 0);
  put32(out, 2 * maskBytes);
  put32(out, 0);
  put32(out, 0);
  put32(out, 2);
  put32(out, 0);
  // Palette: black, white.
  put32(out, 0x000000);
  put32(out, 0xFFFFFF);
  // Colour mask (all black), then the transparency mask (1 = transparent); rows bottom up.
  out.insert(out.end(), maskBytes, 0);
  for (int y = h - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes), 0);
    for (int x = 0; x < w; ++x) {
      const bool opaque = (cursor.pixels[static_cast<std::size_t>(y) * w + x] >> 24) != 0;
      if (!opaque)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace win
