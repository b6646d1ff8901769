#pragma once
// Writes a two-colour cursor picture as a Windows .cur file (black where the picture is opaque,
// transparent elsewhere), so the crosshair can be built into the program's resources.
#include <cstdint>
#include <vector>

#include "ui/screen_cursors.h"

namespace win {

// Width and height must be multiples of 8 and at most 256.
std::vector<std::uint8_t> encodeCursorFile(const ui::CursorImage& cursor);

}  // namespace win
