// The program icon: 32 x 32 in the 16 standard colours, a monitor with a double arrow.
#pragma once

#include <FL/Fl_RGB_Image.H>

namespace modset {

// The icon image; it lives for the whole program.
const Fl_RGB_Image* programIcon();

}  // namespace modset
