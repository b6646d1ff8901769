// Feeds arbitrary bytes to the JPEG decoder.
#include <cstddef>
#include <cstdint>

#include "dx/errors.h"
#include "jpeg/jpeg_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    dx::decodeJpeg(data, size, "fuzz.jpg");
  } catch (const dx::EInvalidImage&) {
  }
  return 0;
}
