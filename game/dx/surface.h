/*
 * Keeps width x height pixels in one vector, row y starting at element y * width, so pixel(x, y)
 * is element y * width + x. No accessor checks its arguments; callers keep x and y inside the
 * surface. A default surface is the 800 x 550 playfield in opaque black.
 */
#pragma once
// A 32-bit drawing surface: pixels 0xAARRGGBB, row after row, no padding.
#include <cstdint>
#include <vector>

namespace dx {

using Pixel = std::uint32_t;

constexpr int kPlayfieldWidth = 800;
constexpr int kPlayfieldHeight = 550;

// Builds an opaque pixel from its channels.
constexpr Pixel rgb(unsigned r, unsigned g, unsigned b) {
  // Each channel keeps only its low 8 bits, so rgb(256, 0, 0) is black; alpha is always 0xFF.
  return 0xFF000000u | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}

class Surface {
 public:
  Surface(int width = kPlayfieldWidth, int height = kPlayfieldHeight, Pixel fill = rgb(0, 0, 0))
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  Pixel pixel(int x, int y) const { return row(y)[x]; }
  void setPixel(int x, int y, Pixel p) { row(y)[x] = p; }
  void fill(Pixel p) { pixels_.assign(pixels_.size(), p); }
  const Pixel* data() const { return pixels_.data(); }
  Pixel* data() { return pixels_.data(); }

 private:
  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};

}  // namespace dx
