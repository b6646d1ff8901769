#pragma once
// Encodes pictures as baseline JPEG with libjpeg (used by the tools and tests).
#include <cstdint>
#include <string>
#include <vector>

#include "../dx/picture.h"

namespace dx {

// quality 1..100. The alpha channel is dropped. Throws EInvalidImage when the picture is empty.
std::vector<std::uint8_t> encodeJpeg(const Picture& picture, int quality = 90);

// Throws EFOpenError when the file cannot be written.
void saveJpeg(const Picture& picture, const std::string& fileName, int quality = 90);

}  // namespace dx
