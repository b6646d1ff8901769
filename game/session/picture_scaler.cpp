#include "picture_scaler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace view {

namespace {

// a * (256 - w) + b * w, over 256, rounded; two bytes of each pixel at a time. The SSE2 loops
// below compute exactly the same, so every path gives the same pixels.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, int w) {
  const std::uint32_t wa = 256u - static_cast<std::uint32_t>(w);
  const std::uint32_t wb = static_cast<std::uint32_t>(w);
  const std::uint32_t even = ((a & 0x00FF00FFu) * wa + (b & 0x00FF00FFu) * wb + 0x00800080u) >> 8;
  const std::uint32_t odd =
      ((a >> 8) & 0x00FF00FFu) * wa + ((b >> 8) & 0x00FF00FFu) * wb + 0x00800080u;
  return (even & 0x00FF00FFu) | (odd & 0xFF00FF00u);
}

// out[i] = mix(a[i], b[i], w) for count pixels.
void mixRows(const std::uint32_t* a, const std::uint32_t* b, int w, std::uint32_t* out, int count) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - w));
  const __m128i wb = _mm_set1_epi16(static_cast<short>(w));
  const __m128i half = _mm_set1_epi16(128);
  for (; i + 4 <= count; i += 4) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), wa),
                               _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), wb));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), wa),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), wb));
    lo = _mm_srli_epi16(_mm_add_epi16(lo, half), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, half), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < count; ++i) out[i] = mix(a[i], b[i], w);
}

}  // namespace

PictureScaler::PictureScaler(int sourceWidth, int sourceHeight, const Rect& picture, Filter filter)
    : sourceWidth_(sourceWidth),
      sourceHeight_(sourceHeight),
      picture_(picture),
      filter_(filter),
      columns_(taps(sourceWidth, picture.w, filter)),
      rows_(taps(sourceHeight, picture.h, filter)) {
  for (const Tap& c : columns_) {
    const auto wa = static_cast<std::uint16_t>(256 - c.weight);
    const auto wb = static_cast<std::uint16_t>(c.weight);
    weights_.insert(weights_.end(), {wa, wa, wa, wa, wb, wb, wb, wb});
  }
}

std::vector<PictureScaler::Tap> PictureScaler::taps(int sourceLength, int destinationLength,
                                                    Filter filter) {
  std::vector<Tap> out;
  if (sourceLength <= 0 || destinationLength <= 0) return out;
  out.reserve(static_cast<std::size_t>(destinationLength));
  const std::int64_t s = sourceLength;
  const std::int64_t d = destinationLength;
  for (std::int64_t i = 0; i < d; ++i) {
    Tap t{0, 0, 0};
    if (filter == Filter::nearest || sourceLength == 1) {
      // The source pixel under the destination pixel's centre.
      t.first = static_cast<int>(std::min((2 * i + 1) * s / (2 * d), s - 1));
      t.second = t.first;
    } else {
      // The destination pixel's centre in source pixels, less half a pixel, in 1/256ths: the
      // pixel left of it and the share of the one right of it. Past the last pixel's centre
      // the last pixel alone, as the whole share of the pair that ends with it, so that the
      // two pixels mixed are always side by side in the source.
      const std::int64_t at = std::max<std::int64_t>((2 * i + 1) * s * 256 / (2 * d) - 128, 0);
      t.first = static_cast<int>(at >> 8);
      t.weight = static_cast<int>(at & 255);
      if (t.first >= sourceLength - 1) {
        t.first = sourceLength - 2;
        t.weight = 256;
      }
      t.second = t.first + 1;
    }
    out.push_back(t);
  }
  return out;
}

void PictureScaler::reach(const std::vector<Tap>& taps, int from, int to, int& begin, int& end) {
  // Both taps grow with the destination index, so the indexes touching [from, to) are a run.
  auto first = std::partition_point(taps.begin(), taps.end(),
                                    [from](const Tap& t) { return t.second < from; });
  auto last = std::partition_point(first, taps.end(), [to](const Tap& t) { return t.first < to; });
  begin = static_cast<int>(first - taps.begin());
  end = static_cast<int>(last - taps.begin());
}

Rect PictureScaler::affected(const Rect& source) const {
  const int x0 = std::max(source.x, 0);
  const int y0 = std::max(source.y, 0);
  const int x1 = std::min(source.x + source.w, sourceWidth_);
  const int y1 = std::min(source.y + source.h, sourceHeight_);
  if (x0 >= x1 || y0 >= y1) return Rect{};
  int left = 0, right = 0, top = 0, bottom = 0;
  reach(columns_, x0, x1, left, right);
  reach(rows_, y0, y1, top, bottom);
  if (left >= right || top >= bottom) return Rect{};
  return Rect{picture_.x + left, picture_.y + top, right - left, bottom - top};
}

void PictureScaler::scaleRow(const std::uint32_t* row, int firstColumn, int count,
                             std::uint32_t* out) const {
  const Tap* columns = columns_.data() + firstColumn;
  if (filter_ == Filter::nearest) {
    for (int i = 0; i < count; ++i) out[i] = row[columns[i].first];
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  // Two destination pixels a step: each is its two neighbouring source pixels, widened to
  // 16 bits, times their weights, the halves added.
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128);
  const std::uint16_t* weights = weights_.data() + static_cast<std::size_t>(firstColumn) * 8;
  for (; i + 2 <= count; i += 2) {
    __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[i].first));
    __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + columns[i + 1].first));
    p0 = _mm_mullo_epi16(_mm_unpacklo_epi8(p0, zero),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i * 8)));
    p1 = _mm_mullo_epi16(_mm_unpacklo_epi8(p1, zero),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i * 8 + 8)));
    __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(p0, p1), _mm_unpackhi_epi64(p0, p1));
    sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(sum, sum));
  }
#endif
  for (; i < count; ++i) {
    const Tap& c = columns[i];
    out[i] = mix(row[c.first], row[c.second], c.weight);
  }
}

void PictureScaler::scale(const ConstPixels32& from, const Pixels32& to, const Rect& area) const {
  if (from.width != sourceWidth_ || from.height != sourceHeight_) return;
  const int x0 = std::max({area.x, picture_.x, 0});
  const int y0 = std::max({area.y, picture_.y, 0});
  const int x1 = std::min({area.x + area.w, picture_.x + picture_.w, to.width});
  const int y1 = std::min({area.y + area.h, picture_.y + picture_.h, to.height});
  if (x0 >= x1 || y0 >= y1) return;
  const int count = x1 - x0;
  auto sourceRow = [&](int y) { return from.pixels + static_cast<std::ptrdiff_t>(y) * from.pitch; };
  auto outRow = [&](int y) { return to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch + x0; };
  if (picture_.w == sourceWidth_ && picture_.h == sourceHeight_) {
    for (int y = y0; y < y1; ++y) {
      std::memcpy(outRow(y), sourceRow(y - picture_.y) + (x0 - picture_.x),
                  sizeof(std::uint32_t) * static_cast<std::size_t>(count));
    }
    return;
  }
  // Each source row the area reads is scaled across once, then the destination rows are mixed
  // from the two scaled rows around them.
  const int top = rows_[static_cast<std::size_t>(y0 - picture_.y)].first;
  const int bottom = rows_[static_cast<std::size_t>(y1 - 1 - picture_.y)].second;
  across_.resize(static_cast<std::size_t>(bottom - top + 1) * count);
  for (int sy = top; sy <= bottom; ++sy) {
    scaleRow(sourceRow(sy), x0 - picture_.x, count,
             across_.data() + static_cast<std::size_t>(sy - top) * count);
  }
  for (int y = y0; y < y1; ++y) {
    const Tap& r = rows_[static_cast<std::size_t>(y - picture_.y)];
    const std::uint32_t* a = across_.data() + static_cast<std::size_t>(r.first - top) * count;
    if (r.weight == 0 || r.weight == 256) {
      std::memcpy(outRow(y), r.weight ? a + count : a,
                  sizeof(std::uint32_t) * static_cast<std::size_t>(count));
    } else {
      mixRows(a, a + count, r.weight, outRow(y), count);
    }
  }
}

}  // namespace view
