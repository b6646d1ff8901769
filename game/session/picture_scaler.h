#pragma once
// Scales a picture of 32-bit pixels into a rectangle of a larger (or smaller) buffer: bilinear in
// fixed point (fit) or nearest (integer factors and one to one). Every destination pixel depends
// only on its own position, so scaling any part of the destination gives exactly the pixels that
// scaling the whole picture gives there; a front end can redraw only what changed. The four bytes
// of a pixel are filtered alike, so any 32-bit channel order works.
#include <cstdint>
#include <vector>

#include "view_scale.h"

namespace view {

// A block of 32-bit pixels; pitch is in pixels.
struct Pixels32 {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

struct ConstPixels32 {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

class PictureScaler {
 public:
  enum class Filter { nearest, linear };

  // A picture of sourceWidth x sourceHeight shown at `picture` (destination coordinates).
  PictureScaler(int sourceWidth, int sourceHeight, const Rect& picture, Filter filter);

  const Rect& picture() const { return picture_; }
  // The destination pixels whose value depends on some source pixel inside `source`: what to
  // redraw when that part of the source changed. Empty (w or h 0) if none.
  Rect affected(const Rect& source) const;
  // Writes the destination pixels of `area` (destination coordinates) that lie inside the
  // picture and inside `to`.
  void scale(const ConstPixels32& from, const Pixels32& to, const Rect& area) const;

 private:
  // For one destination column (or row): the two source pixels it mixes (side by side, or the
  // same one with the nearest filter) and the weight of the second, 0..256.
  struct Tap {
    int first;
    int second;
    int weight;
  };
  static std::vector<Tap> taps(int sourceLength, int destinationLength, Filter filter);
  // The range [begin, end) of destination indexes whose taps touch source [from, to).
  static void reach(const std::vector<Tap>& taps, int from, int to, int& begin, int& end);
  // One source row scaled across, for count destination columns from firstColumn (relative to
  // the picture).
  void scaleRow(const std::uint32_t* row, int firstColumn, int count, std::uint32_t* out) const;

  int sourceWidth_;
  int sourceHeight_;
  Rect picture_;
  Filter filter_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  std::vector<std::uint16_t> weights_;         // per column: 4 x (256 - weight), 4 x weight
  mutable std::vector<std::uint32_t> across_;  // the source rows of an area, scaled across
};

}  // namespace view
