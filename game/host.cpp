/*
 * Default JPEG loading decodes what readFile returns, so every host's file source applies.
 */
#include "host.h"

#include "jpeg/jpeg_reader.h"

dx::Picture Host::loadJpeg(const std::string& fileName) {
  const std::vector<std::uint8_t> bytes = readFile(fileName);
  return dx::decodeJpeg(bytes.data(), bytes.size(), fileName);
}
