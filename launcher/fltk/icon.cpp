#include "icon.h"

namespace modset {

namespace {

// One character per pixel, each one of the 16 standard colours.
const char* const kPicture[32] = {
    "................................", "................................",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..", "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",
    "..kwssssssssssssssssssssssssgk..", "..kwsnnnnnnnnnnnnnnnnnnnnnnwgk..",
    "..kwsnbbbbbbbbbbbbbbbbbbbbnwgk..", "..kwsnbbbbbbbbbbbbbbbbbbbbnwgk..",
    "..kwsnbbbwbbbbbbbbbbbbwbbbnwgk..", "..kwsnbbwwbbbbbbbbbbbbwwbbnwgk..",
    "..kwsnbwwwwwwwwwwwwwwwwwwbnwgk..", "..kwsnwwwwwwwwwwwwwwwwwwwwnwgk..",
    "..kwsnbwwwwwwwwwwwwwwwwwwbnwgk..", "..kwsnbbwwbbbbbbbbbbbbwwbbnwgk..",
    "..kwsnbbbwbbbbbbbbbbbbwbbbnwgk..", "..kwsnbbbbbbbbbbbbbbbbbbbbnwgk..",
    "..kwsnbbbbbbbbbbbbbbbbbbbbnwgk..", "..kwsnbbbbbbbbbbbbbbbbbbbbnwgk..",
    "..kwsnbbbbbbbbbbbbbbbbbbbbnwgk..", "..kwsnnnnnnnnnnnnnnnnnnnnnnwgk..",
    "..kwswwwwwwwwwwwwwwwwwwwwwwwgk..", "..kwsssssssssssssssssssssslsgk..",
    "..kwgggggggggggggggggggggggggk..", "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "............kwsssgk.............", "............kwsssgk.............",
    "..........kkkwsssgkkk...........", ".......kkkwwwwwwwwwwgkkk........",
    ".......kwsssssssssssssgk........", ".......kgggggggggggggggk........",
    ".......kkkkkkkkkkkkkkkkk........", "................................",
};

unsigned char pixels[32 * 32 * 4];

void colourOf(char c, unsigned char* rgba) {
  unsigned char r = 0, g = 0, b = 0, a = 255;
  switch (c) {
    case 'k':
      break;  // black
    case 'w':
      r = g = b = 255;
      break;  // white
    case 's':
      r = g = b = 192;
      break;  // silver
    case 'g':
      r = g = b = 128;
      break;  // grey
    case 'n':
      b = 128;
      break;  // navy
    case 'b':
      b = 255;
      break;  // blue
    case 'l':
      g = 255;
      break;  // lime: the power light
    default:
      a = 0;
      break;  // transparent
  }
  rgba[0] = r;
  rgba[1] = g;
  rgba[2] = b;
  rgba[3] = a;
}

}  // namespace

const Fl_RGB_Image* programIcon() {
  static Fl_RGB_Image* icon = [] {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) colourOf(kPicture[y][x], &pixels[(y * 32 + x) * 4]);
    }
    return new Fl_RGB_Image(pixels, 32, 32, 4);
  }();
  return icon;
}

}  // namespace modset
