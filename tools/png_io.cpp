/*
 * Reads and writes PNG files through libpng's simplified png_image interface, converting between
 * its R,G,B,A byte order and 0xAARRGGBB pixels. Reading happens in two steps: the header is read
 * first, so the size can be checked before any pixel memory is allocated, and the pixels are then
 * decoded into an RGBA buffer. Each failure after the header has been read frees the png_image
 * before throwing.
 */
#include "png_io.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "dx/errors.h"

namespace tools {

namespace {

// Limit on each side: a largest picture of 8192 by 8192 needs 256 MiB of RGBA bytes.
constexpr png_uint_32 kMaxSide = 8192;

}  // namespace

dx::Picture readPng(const std::string& fileName) {
  // Opening the file first means a missing or unreadable file gives EFOpenError rather than an
  // EInvalidImage from libpng.
  if (std::FILE* probe = std::fopen(fileName.c_str(), "rb")) {
    std::fclose(probe);
  } else {
    throw dx::EFOpenError(fileName);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, fileName.c_str())) {
    // The message is copied before png_image_free and used in the exception.
    const std::string message = image.message;
    png_image_free(&image);
    throw dx::EInvalidImage(fileName + ": " + message);
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    throw dx::EInvalidImage(fileName + ": picture size out of range");
  }
  // Asking for RGBA makes libpng convert grey, palette and 16-bit input to four 8-bit channels.
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    const std::string message = image.message;
    png_image_free(&image);
    throw dx::EInvalidImage(fileName + ": " + message);
  }
  dx::Picture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const png_byte* p = rgba.data() + i * 4;
    // Bytes R=0x12, G=0x34, B=0x56, A=0x80 become 0x80123456.
    picture.pixels[i] = static_cast<dx::Pixel>(p[3]) << 24 | static_cast<dx::Pixel>(p[0]) << 16 |
                        static_cast<dx::Pixel>(p[1]) << 8 | p[2];
  }
  return picture;
}

void writePng(const dx::Picture& picture, const std::string& fileName) {
  std::vector<png_byte> rgba(picture.pixels.size() * 4);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const dx::Pixel p = picture.pixels[i];
    rgba[i * 4] = static_cast<png_byte>(p >> 16);
    rgba[i * 4 + 1] = static_cast<png_byte>(p >> 8);
    rgba[i * 4 + 2] = static_cast<png_byte>(p);
    rgba[i * 4 + 3] = static_cast<png_byte>(p >> 24);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng the rows are packed with no padding, matching the buffer built
  // above.
  const bool ok = png_image_write_to_file(&image, fileName.c_str(), 0, rgba.data(), 0, nullptr);
  png_image_free(&image);
  if (!ok) throw dx::EFOpenError(fileName);
}

}  // namespace tools
