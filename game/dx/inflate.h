#pragma once
// Inflates zlib-wrapped deflate data into a buffer of the exact expected size: zlib on the
// desktop (zlib_inflate.cpp), the browser's own decompressor in the web build.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dx {

enum class InflateStatus { ok, shorter, longer, truncated, corrupt, cannotStart };

// Fills `out` (already sized to the expected length). ok only when the data ends exactly there
// with no bytes left over.
InflateStatus inflateExact(const std::uint8_t* packed, std::size_t packedSize,
                           std::vector<std::uint8_t>& out);

}  // namespace dx
