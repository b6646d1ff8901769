// Modset's program icon, drawn once for every place that shows it: the Linux window
// (fltk/icon.cpp), the Windows resource (win32/icon_file.cpp) and the desktop's small icons
// (packaging/icons/modset_icon.cmake reads this file's picture and colours).
#pragma once

#include <cstdint>

namespace modset {

// 32 x 32 pixels, one letter each, rows top to bottom: a monitor on its stand showing a double
// arrow. '.' is transparent; every other letter is one of the 16 standard colours.
extern const char* const kProgramIconPicture[32];

struct IconColour {
  char letter;
  std::uint8_t red, green, blue;
  int paletteIndex;  // in the 16 standard colours (the Windows icon's palette)
};

// The colour of a letter of the picture; nullptr for '.' and any letter without one.
const IconColour* programIconColour(char letter);

}  // namespace modset
