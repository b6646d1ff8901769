/*
 * Converts a surface to 8-bit RGB and writes it as a non-interlaced PNG through libpng. It throws
 * std::runtime_error when the file cannot be opened, when the libpng structures cannot be created,
 * or when libpng reports an error while writing. The row pointers point into one packed buffer,
 * and both are filled before the error jump point is set.
 */
#include "png_out.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace preview {

void writePng(const std::string& fileName, const dx::Surface& surface) {
  // The file is closed by the deleter on every exit, including each throw below.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) throw std::runtime_error("cannot write " + fileName);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng: out of memory");
  }
  // Rows are converted before setjmp so no C++ object lives across a longjmp.
  const int w = surface.width();
  const int h = surface.height();
  // Widening to size_t before multiplying keeps the byte count out of int; an 800 x 550 surface
  // needs 1,320,000 bytes.
  std::vector<png_byte> rgb(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    const dx::Pixel* row = surface.row(y);
    png_byte* out = &rgb[static_cast<std::size_t>(y) * w * 3];
    for (int x = 0; x < w; ++x) {
      // Each shift moves one colour byte into the low byte, and the cast drops the rest;
      // 0x00FF8040 gives 255, 128, 64.
      out[3 * x] = static_cast<png_byte>(row[x] >> 16);
      out[3 * x + 1] = static_cast<png_byte>(row[x] >> 8);
      out[3 * x + 2] = static_cast<png_byte>(row[x]);
    }
  }
  std::vector<png_bytep> rows(h);
  for (int y = 0; y < h; ++y) rows[y] = &rgb[static_cast<std::size_t>(y) * w * 3];

  // libpng jumps back here with a nonzero result when a later write call fails.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed writing " + fileName);
  }
  png_init_io(png, file.get());
  // Eight bits per channel and three channels match the packed rows built above.
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace preview
