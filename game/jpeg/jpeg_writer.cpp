/*
 * Encodes a Picture as JPEG bytes in memory with libjpeg. encodeJpeg checks the picture, then
 * encodeInto runs the compressor into a buffer that libjpeg grows with malloc. A libjpeg error
 * jumps back to encodeInto's setjmp, which destroys the compressor and returns false. encodeJpeg
 * copies the bytes out, frees the buffer on both paths and throws with the formatted message on
 * failure; saveJpeg writes the result to a file.
 */
#include "jpeg_writer.h"

#include <algorithm>
#include <cstdlib>

#include "../dx/errors.h"
#include "../dx/file_bytes.h"
#include "jpeg_error.h"

namespace dx {

namespace {

// Buffers live in the caller so the jump back skips no destructor.
bool encodeInto(const Picture& picture, int quality, JpegErrorManager& manager,
                std::vector<JSAMPLE>& line, unsigned char*& buffer, unsigned long& bufferSize) {
  jpeg_compress_struct info;
  info.err = jpeg_std_error(&manager.pub);
  manager.pub.error_exit = jpegOnError;
  // A nonzero return means jpegOnError jumped back here from inside a libjpeg call.
  if (setjmp(manager.jump) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &bufferSize);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // TRUE forces baseline-compatible quantization tables. Quality outside the range is clamped: 0
  // gives 1 and 150 gives 100.
  jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&info, TRUE);
  line.resize(static_cast<std::size_t>(picture.width) * 3);
  while (info.next_scanline < info.image_height) {
    const Pixel* in =
        picture.pixels.data() + static_cast<std::size_t>(info.next_scanline) * picture.width;
    for (int x = 0; x < picture.width; ++x) {
      // Pixels are 0xAARRGGBB, and each cast keeps the low 8 bits: 0xFF112233 gives 0x11, 0x22,
      // 0x33, and alpha is dropped.
      line[x * 3] = static_cast<JSAMPLE>(in[x] >> 16);
      line[x * 3 + 1] = static_cast<JSAMPLE>(in[x] >> 8);
      line[x * 3 + 2] = static_cast<JSAMPLE>(in[x]);
    }
    JSAMPROW row = line.data();
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> encodeJpeg(const Picture& picture, int quality) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    throw EInvalidImage("cannot encode picture '" + picture.name + "': no pixels");
  JpegErrorManager manager;
  std::vector<JSAMPLE> line;
  unsigned char* buffer = nullptr;
  unsigned long bufferSize = 0;
  const bool ok = encodeInto(picture, quality, manager, line, buffer, bufferSize);
  std::vector<std::uint8_t> bytes;
  // libjpeg allocated buffer with malloc, hence std::free; on failure it may still be null, which
  // free accepts.
  if (ok) bytes.assign(buffer, buffer + bufferSize);
  std::free(buffer);
  if (!ok) throw EInvalidImage("cannot encode picture '" + picture.name + "': " + manager.message);
  return bytes;
}

void saveJpeg(const Picture& picture, const std::string& fileName, int quality) {
  writeFileBytes(fileName, encodeJpeg(picture, quality));
}

}  // namespace dx
