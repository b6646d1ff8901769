// The dialog's fonts: "Tahoma" 8 pt (11 pixels at 96 dots per inch), plain and bold, via Xft.
#pragma once

#include <FL/Enumerations.H>

namespace modset {

inline constexpr Fl_Font kTahoma = FL_FREE_FONT;
inline constexpr Fl_Font kTahomaBold = FL_FREE_FONT + 1;
inline constexpr Fl_Fontsize kDialogFontSize = 11;

// Registers the two fonts; call once before any window is drawn.
void registerDialogFonts();

}  // namespace modset
