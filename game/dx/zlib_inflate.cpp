/*
 * Inflates a zlib stream in one call into out, which is sized beforehand to the exact length
 * expected, and sorts the result: ok when the stream ends, fills out exactly and leaves no input;
 * shorter when it ends early; corrupt on trailing input or a bad stream.
 */
#include <zlib.h>

#include "inflate.h"

namespace dx {

InflateStatus inflateExact(const std::uint8_t* packed, std::size_t packedSize,
                           std::vector<std::uint8_t>& out) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return InflateStatus::cannotStart;
  zs.next_in = const_cast<Bytef*>(packed);
  zs.avail_in = static_cast<uInt>(packedSize);
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&zs, Z_FINISH);
  const uLong produced = zs.total_out;
  const uInt leftOver = zs.avail_in;
  const uInt room = zs.avail_out;
  inflateEnd(&zs);
  if (status == Z_STREAM_END) {
    if (produced != out.size()) return InflateStatus::shorter;
    if (leftOver != 0) return InflateStatus::corrupt;
    return InflateStatus::ok;
  }
  // A full buffer with input still left means more data than out was sized for.
  if (status == Z_BUF_ERROR && room == 0 && leftOver != 0) return InflateStatus::longer;
  if (status == Z_BUF_ERROR) return InflateStatus::truncated;
  return InflateStatus::corrupt;
}

}  // namespace dx
