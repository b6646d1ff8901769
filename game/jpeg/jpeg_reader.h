#pragma once
// Decodes JPEG screen pictures with libjpeg into 32-bit pictures.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../dx/picture.h"

namespace dx {

// Reads fileName (as the program gives it). Throws EFOpenError when it cannot be opened and
// EInvalidImage (naming the file) when it is not a decodable JPEG. Never exits or leaks.
// The picture is opaque: every pixel is 0xFFRRGGBB, and it is named after the file.
Picture loadJpeg(const std::string& fileName);

// Decodes a JPEG held in memory; fileName only labels the error messages.
Picture decodeJpeg(const std::uint8_t* data, std::size_t size, const std::string& fileName);

// Largest width or height accepted, so a header alone cannot make us allocate a lot.
constexpr int kJpegMaxSide = 8192;

}  // namespace dx
