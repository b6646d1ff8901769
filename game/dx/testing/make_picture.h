#pragma once
// Builds pictures for the draw layer's tests, fuzz seeds and benchmarks.
#include <string>
#include <utility>

#include "dx/errors.h"
#include "dx/picture.h"

namespace dx::testing {

// A w x h opaque picture whose pixel (x, y) is pixelAt(x, y).
template <class PixelAt>
Picture makePicture(std::string name, int w, int h, PixelAt pixelAt) {
  Picture p;
  p.name = std::move(name);
  p.width = w;
  p.height = h;
  p.pixels.reserve(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.pixels.push_back(pixelAt(x, y));
  return p;
}

// A w x h picture of one colour.
inline Picture solidPicture(std::string name, int w, int h, Pixel colour) {
  return makePicture(std::move(name), w, h, [colour](int, int) { return colour; });
}

// The same picture drawn with a colour key.
inline Picture keyed(Picture p, Pixel key) {
  p.transparent = true;
  p.transparentColor = key;
  return p;
}

// The message of the EInvalidImage that read() throws, or "(accepted)" when it throws none.
template <class Read>
std::string invalidImageMessage(Read read) {
  try {
    read();
  } catch (const EInvalidImage& e) {
    return e.what();
  }
  return "(accepted)";
}

}  // namespace dx::testing
