#pragma once
// Writes a surface to an RGB PNG file.
#include <string>

#include "dx/surface.h"

namespace preview {

// Throws std::runtime_error when the file cannot be written.
void writePng(const std::string& fileName, const dx::Surface& surface);

}  // namespace preview
