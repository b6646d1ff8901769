#include "fonts.h"

#include <FL/Fl.H>

namespace modset {

void registerDialogFonts() {
  // A leading blank asks for the plain face, "B" for bold. Where Tahoma is not installed,
  // fontconfig falls back to Liberation Sans, whose widths are closer to Tahoma's than the
  // default DejaVu Sans, so the list lines fit as designed.
  Fl::set_font(kTahoma, " Tahoma,Liberation Sans");
  Fl::set_font(kTahomaBold, "BTahoma,Liberation Sans");
}

}  // namespace modset
