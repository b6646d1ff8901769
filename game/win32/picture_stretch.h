#pragma once
// Stretches a 32-bit picture to another size with a bilinear filter: each output pixel blends
// the four source pixels around the point it shows, so thin strokes of the letters stay readable
// at any factor. The weights are worked out once per size; the filter runs across each source
// row once and then down, with red and blue (alpha and green) blended in one 32-bit word.
#include <cstdint>
#include <vector>

namespace win {

class PictureStretch {
 public:
  // Prepares stretching a sourceWidth x sourceHeight picture to targetWidth x targetHeight.
  void prepare(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
  int targetWidth() const { return static_cast<int>(x_.size()); }
  int targetHeight() const { return static_cast<int>(y_.size()); }
  // Strides in pixels. The top byte (alpha) of the output is the blend of the source's.
  void run(const std::uint32_t* source, int sourceStride, std::uint32_t* target,
           int targetStride) const;

 private:
  // Where an output pixel's centre falls between two source pixels: the first, the second (the
  // first again at the edge) and the second one's weight, 0 to 256.
  struct Tap {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0;
  };
  static std::vector<Tap> taps(int source, int target);
  void stretchRow(const std::uint32_t* row, std::uint32_t* out) const;

  std::vector<Tap> x_;
  std::vector<Tap> y_;
  // Two source rows stretched across, reused by the output rows between them.
  mutable std::vector<std::uint32_t> upper_;
  mutable std::vector<std::uint32_t> lower_;
};

}  // namespace win
