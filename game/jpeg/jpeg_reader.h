#pragma once
// Decodes JPEG screen pictures with libjpeg into 32-bit pictures.
#include <string>

#include "../dx/picture.h"

namespace dx {

// Reads fileName (as the program gives it). Throws EFOpenError when it cannot be opened and
// EInvalidImage (naming the file) when it is not a decodable JPEG. Never exits or leaks.
Picture loadJpeg(const std::string& fileName);

}  // namespace dx
