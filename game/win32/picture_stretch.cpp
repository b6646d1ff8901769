#include "picture_stretch.h"

#include <algorithm>

namespace win {

namespace {

// a and b blended, b with weight w of 256, rounded; two channels at a time (0x00FF00FF and
// 0xFF00FF00), each sum below 0x10000 so it stays in its half of the word.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t rb =
      (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w + 0x00800080u) >> 8) & 0x00FF00FFu;
  const std::uint32_t ag =
      (((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w + 0x00800080u) & 0xFF00FF00u;
  return rb | ag;
}

}  // namespace

std::vector<PictureStretch::Tap> PictureStretch::taps(int source, int target) {
  std::vector<Tap> out(static_cast<std::size_t>(std::max(target, 0)));
  for (int i = 0; i < target; ++i) {
    // The output pixel's centre in source pixels, less half a pixel: (i + 0.5) * s / t - 0.5, in
    // 256ths.
    const std::int64_t at =
        ((2 * static_cast<std::int64_t>(i) + 1) * source - target) * 256 / (2 * target);
    Tap& t = out[static_cast<std::size_t>(i)];
    if (at <= 0) {
      t = Tap{0, 0, 0};
    } else if (at >= static_cast<std::int64_t>(source - 1) * 256) {
      t = Tap{source - 1, source - 1, 0};
    } else {
      t.first = static_cast<int>(at / 256);
      t.second = t.first + 1;
      t.weight = static_cast<std::uint32_t>(at % 256);
    }
  }
  return out;
}

void PictureStretch::prepare(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
  x_ = taps(sourceWidth, targetWidth);
  y_ = taps(sourceHeight, targetHeight);
  sourceWidth_ = sourceWidth;
  sourceHeight_ = sourceHeight;
  last_.clear();
}

void PictureStretch::remember(const std::uint32_t* source, int sourceStride) {
  last_.resize(static_cast<std::size_t>(sourceWidth_) * sourceHeight_);
  for (int y = 0; y < sourceHeight_; ++y) {
    const std::uint32_t* row = source + static_cast<std::ptrdiff_t>(y) * sourceStride;
    std::copy(row, row + sourceWidth_,
              last_.begin() + static_cast<std::ptrdiff_t>(y) * sourceWidth_);
  }
}

void PictureStretch::run(const std::uint32_t* source, int sourceStride, std::uint32_t* target,
                         int targetStride) {
  stretch(source, sourceStride, target, targetStride, {});
  remember(source, sourceStride);
}

void PictureStretch::update(const std::uint32_t* source, int sourceStride, std::uint32_t* target,
                            int targetStride) {
  if (last_.empty()) {
    run(source, sourceStride, target, targetStride);
    return;
  }
  changed_.assign(static_cast<std::size_t>(sourceHeight_), 0);
  bool any = false;
  for (int y = 0; y < sourceHeight_; ++y) {
    const std::uint32_t* row = source + static_cast<std::ptrdiff_t>(y) * sourceStride;
    auto kept = last_.begin() + static_cast<std::ptrdiff_t>(y) * sourceWidth_;
    if (!std::equal(row, row + sourceWidth_, kept)) {
      changed_[static_cast<std::size_t>(y)] = 1;
      std::copy(row, row + sourceWidth_, kept);
      any = true;
    }
  }
  if (any) stretch(source, sourceStride, target, targetStride, changed_);
}

void PictureStretch::stretchRow(const std::uint32_t* row, std::uint32_t* out) const {
  for (const Tap& tx : x_) *out++ = blend(row[tx.first], row[tx.second], tx.weight);
}

void PictureStretch::stretch(const std::uint32_t* source, int sourceStride, std::uint32_t* target,
                             int targetStride, const std::vector<char>& changed) {
  // Each source row is stretched across once, then each output row blends two of them; the
  // output rows go down the source, so two rows at a time suffice.
  const std::size_t width = x_.size();
  upper_.resize(width);
  lower_.resize(width);
  int upperRow = -1;
  int lowerRow = -1;
  for (const Tap& ty : y_) {
    std::uint32_t* out = target;
    target += targetStride;
    if (!changed.empty() && !changed[static_cast<std::size_t>(ty.first)] &&
        !changed[static_cast<std::size_t>(ty.second)]) {
      continue;
    }
    if (upperRow != ty.first) {
      if (lowerRow == ty.first) {
        upper_.swap(lower_);
        std::swap(upperRow, lowerRow);
      } else {
        stretchRow(source + static_cast<std::ptrdiff_t>(ty.first) * sourceStride, upper_.data());
        upperRow = ty.first;
      }
    }
    if (ty.weight == 0) {
      std::copy(upper_.begin(), upper_.end(), out);
      continue;
    }
    if (lowerRow != ty.second) {
      stretchRow(source + static_cast<std::ptrdiff_t>(ty.second) * sourceStride, lower_.data());
      lowerRow = ty.second;
    }
    // Byte by byte, the same rounded blend: a loop the compiler turns into vector operations.
    const auto* a = reinterpret_cast<const std::uint8_t*>(upper_.data());
    const auto* b = reinterpret_cast<const std::uint8_t*>(lower_.data());
    auto* o = reinterpret_cast<std::uint8_t*>(out);
    const auto w = static_cast<std::uint16_t>(ty.weight);
    const auto v = static_cast<std::uint16_t>(256 - ty.weight);
    for (std::size_t i = 0; i < 4 * width; ++i) {
      o[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * v + b[i] * w + 128) >> 8);
    }
  }
}

}  // namespace win
