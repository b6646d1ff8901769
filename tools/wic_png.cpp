// dxgtool's PNG files (png_io.h) on Windows, through WIC.
#include <algorithm>

#include "dx/errors.h"
#include "dx/file_bytes.h"
#include "jpeg/wic/wic_codec.h"
#include "png_io.h"

namespace tools {

dx::Picture readPng(const std::string& fileName) {
  const std::vector<std::uint8_t> bytes = dx::readFileBytes(fileName);
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // WIC can decode other formats too, so the signature check keeps anything that is not a PNG out.
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
    throw dx::EInvalidImage(fileName + ": not a PNG file");
  }
  return wic::decode(bytes.data(), bytes.size(), fileName, 1 << 14);
}

void writePng(const dx::Picture& picture, const std::string& fileName) {
  // The whole file is encoded in memory before dx::writeFileBytes writes anything.
  dx::writeFileBytes(fileName, wic::encode(picture, wic::Format::Png, 100));
}

}  // namespace tools
