// The game's JPEG decoding (jpeg/jpeg_reader.h) in the web build: the browser decodes.
#include "browser.h"
#include "dx/errors.h"
#include "jpeg/jpeg_reader.h"

namespace dx {

Picture decodeJpeg(const std::uint8_t* data, std::size_t size, const std::string& fileName) {
  // Only JPEG files are screens: another format the browser could read is refused like a
  // damaged file.
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) {
    throw EInvalidImage(fileName + ": not a JPEG file");
  }
  Picture picture;
  std::vector<std::uint8_t> bytes(data, data + size);
  if (!web::decodePicture(bytes, picture.width, picture.height, picture.pixels)) {
    throw EInvalidImage(fileName + ": damaged JPEG file");
  }
  if (picture.width > kJpegMaxSide || picture.height > kJpegMaxSide) {
    throw EInvalidImage(fileName + ": picture too large");
  }
  picture.name = fileName;
  return picture;
}

}  // namespace dx
