// The game's JPEG functions (jpeg/jpeg_reader.h, jpeg/jpeg_writer.h) on Windows, through WIC.
#include "dx/errors.h"
#include "dx/file_bytes.h"
#include "jpeg/jpeg_reader.h"
#include "jpeg/jpeg_writer.h"
#include "wic_codec.h"

namespace dx {

Picture decodeJpeg(const std::uint8_t* data, std::size_t size, const std::string& fileName) {
  // Only JPEG files are screens: another format WIC could read is refused like a damaged file.
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) {
    throw EInvalidImage(fileName + ": not a JPEG file");
  }
  Picture picture = wic::decode(data, size, fileName, kJpegMaxSide);
  for (Pixel& p : picture.pixels) p |= 0xFF000000u;
  picture.name = fileName;
  return picture;
}

Picture loadJpeg(const std::string& fileName) {
  const std::vector<std::uint8_t> bytes = readFileBytes(fileName);
  return decodeJpeg(bytes.data(), bytes.size(), fileName);
}

std::vector<std::uint8_t> encodeJpeg(const Picture& picture, int quality) {
  return wic::encode(picture, wic::Format::Jpeg, quality < 1 ? 1 : quality > 100 ? 100 : quality);
}

void saveJpeg(const Picture& picture, const std::string& fileName, int quality) {
  writeFileBytes(fileName, encodeJpeg(picture, quality));
}

}  // namespace dx
