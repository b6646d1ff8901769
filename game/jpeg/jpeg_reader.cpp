#include "jpeg_reader.h"

#include <vector>

#include "../dx/errors.h"
#include "../dx/file_bytes.h"
#include "jpeg_error.h"

namespace dx {

namespace {

// Warnings (premature end of data, corrupt data skipped) mean the picture is damaged: treat them
// as errors. Trace messages (level > 0) are ignored.
void onMessage(j_common_ptr info, int level) {
  if (level < 0) jpegOnError(info);
}

Pixel fromCmyk(int c, int m, int y, int k, bool inverted) {
  if (!inverted) {
    c = 255 - c;
    m = 255 - m;
    y = 255 - y;
    k = 255 - k;
  }
  // Stored inverted (Adobe): the channel values are the amounts of each ink left out.
  return rgb(static_cast<unsigned>(c * k / 255), static_cast<unsigned>(m * k / 255),
             static_cast<unsigned>(y * k / 255));
}

// Decodes into picture; returns false with manager.message set on failure. The buffers live in
// the caller, so the jump back to setjmp skips no destructor and leaves them in a known state.
bool decodeInto(const std::uint8_t* data, std::size_t size, Picture& picture,
                JpegErrorManager& manager, std::vector<JSAMPLE>& line) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&manager.pub);
  manager.pub.error_exit = jpegOnError;
  manager.pub.emit_message = onMessage;
  manager.message[0] = '\0';

  if (setjmp(manager.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_calc_output_dimensions(&info);
  if (info.output_width == 0 || info.output_height == 0 ||
      info.output_width > static_cast<JDIMENSION>(kJpegMaxSide) ||
      info.output_height > static_cast<JDIMENSION>(kJpegMaxSide)) {
    std::snprintf(manager.message, sizeof manager.message, "picture too large (%ux%u)",
                  static_cast<unsigned>(info.output_width),
                  static_cast<unsigned>(info.output_height));
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width);
  const int height = static_cast<int>(info.output_height);
  const int channels = info.output_components;
  const bool inverted = cmyk && info.saw_Adobe_marker;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<std::size_t>(width) * height, rgb(0, 0, 0));
  line.resize(static_cast<std::size_t>(width) * channels);
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW row = line.data();
    jpeg_read_scanlines(&info, &row, 1);
    Pixel* out = picture.pixels.data() + static_cast<std::size_t>(y) * width;
    const JSAMPLE* in = line.data();
    for (int x = 0; x < width; ++x, in += channels) {
      out[x] =
          channels == 4 ? fromCmyk(in[0], in[1], in[2], in[3], inverted) : rgb(in[0], in[1], in[2]);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

Picture decodeJpeg(const std::uint8_t* data, std::size_t size, const std::string& fileName) {
  if (size == 0) throw EInvalidImage(fileName + ": empty file");
  Picture picture;
  JpegErrorManager manager;
  std::vector<JSAMPLE> line;
  if (!decodeInto(data, size, picture, manager, line))
    throw EInvalidImage(fileName + ": " + manager.message);
  picture.name = fileName;
  return picture;
}

Picture loadJpeg(const std::string& fileName) {
  const std::vector<std::uint8_t> bytes = readFileBytes(fileName);
  return decodeJpeg(bytes.data(), bytes.size(), fileName);
}

}  // namespace dx
