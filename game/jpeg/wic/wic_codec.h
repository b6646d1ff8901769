#pragma once
// Picture files through the Windows Imaging Component: decoding any format WIC reads into
// 0xAARRGGBB pixels, and encoding pictures as JPEG or PNG, all in memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dx/picture.h"

namespace wic {

enum class Format { Jpeg, Png };

// Decodes the first frame. Throws dx::EInvalidImage ("<label>: <what>") when WIC cannot, or when
// a side is 0 or larger than maxSide.
dx::Picture decode(const std::uint8_t* data, std::size_t size, const std::string& label,
                   int maxSide);

// quality 1..100 applies to JPEG only. Throws dx::EInvalidImage when the picture is empty or
// WIC fails.
std::vector<std::uint8_t> encode(const dx::Picture& picture, Format format, int quality);

}  // namespace wic
