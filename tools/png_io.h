#pragma once
// PNG files as pictures, through libpng.
#include <string>

#include "dx/picture.h"

namespace tools {

// Reads any PNG as 0xAARRGGBB pixels. Throws dx::EFOpenError when the file cannot be opened,
// dx::EInvalidImage ("<file>: <what>") when it is not a readable PNG.
dx::Picture readPng(const std::string& fileName);

// Writes the picture as an 8-bit RGBA PNG. Throws dx::EFOpenError when it cannot be written.
void writePng(const dx::Picture& picture, const std::string& fileName);

}  // namespace tools
