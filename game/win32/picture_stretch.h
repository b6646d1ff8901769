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
  void run(const std::uint32_t* source, int sourceStride, std::uint32_t* target, int targetStride);
  // As run(), into a target that holds the last run's or update's output: only the output rows
  // that show source rows changed since then are made again (in a level most of the picture
  // stays as it was from one frame to the next).
  void update(const std::uint32_t* source, int sourceStride, std::uint32_t* target,
              int targetStride);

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
  // Makes the output rows whose source rows are marked (all with an empty mark list).
  void stretch(const std::uint32_t* source, int sourceStride, std::uint32_t* target,
               int targetStride, const std::vector<char>& changed);
  // Keeps a copy of the source for the next update.
  void remember(const std::uint32_t* source, int sourceStride);

  std::vector<Tap> x_;
  std::vector<Tap> y_;
  // Two source rows stretched across, reused by the output rows between them.
  std::vector<std::uint32_t> upper_;
  std::vector<std::uint32_t> lower_;
  // The source last stretched, row by row, and which rows changed since.
  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
  std::vector<std::uint32_t> last_;
  std::vector<char> changed_;
};

}  // namespace win
