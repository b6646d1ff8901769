// The program icon: one 32 x 32 picture in the 16 standard colours, written as a .ico file for
// the resources.
#pragma once

#include <cstdint>
#include <vector>

namespace modset {

std::vector<std::uint8_t> programIconFile();

}  // namespace modset
