// The picture collections' inflation (dx/inflate.h) in the web build: the browser's own
// decompressor, so the page carries no zlib.
#include "browser.h"
#include "dx/inflate.h"

namespace dx {

InflateStatus inflateExact(const std::uint8_t* packed, std::size_t packedSize,
                           std::vector<std::uint8_t>& out) {
  std::optional<std::vector<std::uint8_t>> bytes = web::inflate(packed, packedSize);
  if (!bytes) return InflateStatus::corrupt;
  if (bytes->size() < out.size()) return InflateStatus::shorter;
  if (bytes->size() > out.size()) return InflateStatus::longer;
  out = std::move(*bytes);
  return InflateStatus::ok;
}

}  // namespace dx
