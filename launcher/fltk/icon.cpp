/*
 * Builds the program icon once: each of the 32 x 32 picture cells is looked up in the colour table
 * and written as four RGBA bytes into a static buffer wrapped by the image.
 */
#include "icon.h"

#include "program_icon.h"

namespace modset {

namespace {

unsigned char pixels[32 * 32 * 4];

}  // namespace

const Fl_RGB_Image* programIcon() {
  static Fl_RGB_Image* icon = [] {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        unsigned char* rgba = &pixels[(y * 32 + x) * 4];
        const IconColour* c = programIconColour(kProgramIconPicture[y][x]);
        rgba[0] = c ? c->red : 0;
        rgba[1] = c ? c->green : 0;
        rgba[2] = c ? c->blue : 0;
        rgba[3] = c ? 255 : 0;  // no colour: transparent
      }
    }
    return new Fl_RGB_Image(pixels, 32, 32, 4);
  }();
  return icon;
}

}  // namespace modset
