/*
 * Serialises pictures into the .dxg layout the reader parses. Every picture is validated and
 * checked for a repeated name before any byte is produced. Then the header is appended, followed
 * by each picture's name, size, flag, 24-bit colour and zlib-compressed pixels, in list order.
 * Every error throws EInvalidImage naming the picture.
 */
#include <zlib.h>

#include <unordered_set>

#include "dxg_file.h"
#include "errors.h"
#include "file_bytes.h"

namespace dx {

namespace {

void putU8(std::vector<std::uint8_t>& out, std::uint8_t v) {
  out.push_back(v);
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Low byte first, so 0x11223344 is appended as 44 33 22 11.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

[[noreturn]] void refuse(const Picture& picture, const std::string& what) {
  throw EInvalidImage("cannot store picture '" + picture.name + "': " + what);
}

void checkStorable(const Picture& picture) {
  if (picture.name.empty()) refuse(picture, "empty name");
  if (picture.name.size() > kDxgMaxNameBytes) refuse(picture, "name longer than 255 bytes");
  if (picture.width <= 0 || picture.height <= 0 ||
      static_cast<std::uint32_t>(picture.width) > kDxgMaxSide ||
      static_cast<std::uint32_t>(picture.height) > kDxgMaxSide)
    refuse(picture, "size out of range");
  // The size range check comes first, so this product is at most 8192*8192 and is computed in
  // size_t without overflow.
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
    refuse(picture, "pixel count does not match its size");
}

std::vector<std::uint8_t> deflatePixels(const Picture& picture) {
  std::vector<std::uint8_t> raw;
  raw.reserve(picture.pixels.size() * 4);
  for (Pixel p : picture.pixels) putU32(raw, p);
  // compressBound gives the largest output compress2 can need. compress2 then overwrites
  // packedSize with the real length, which is used to trim the buffer.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    refuse(picture, "compression failed");
  packed.resize(packedSize);
  return packed;
}

}  // namespace

std::vector<std::uint8_t> writeDxg(const std::vector<Picture>& pictures) {
  if (pictures.size() > kDxgMaxPictures) throw EInvalidImage("too many pictures for one file");
  std::unordered_set<std::string> names;
  for (const Picture& picture : pictures) {
    checkStorable(picture);
    // The whole list is checked before the output is built, so a bad picture anywhere throws
    // before any bytes exist.
    if (!names.insert(picture.name).second) refuse(picture, "duplicate name");
  }

  std::vector<std::uint8_t> out(kDxgMagic, kDxgMagic + sizeof kDxgMagic);
  putU32(out, kDxgVersion);
  putU32(out, static_cast<std::uint32_t>(pictures.size()));
  for (const Picture& picture : pictures) {
    // This length fits in one byte because checkStorable rejects names over 255 bytes.
    putU8(out, static_cast<std::uint8_t>(picture.name.size()));
    out.insert(out.end(), picture.name.begin(), picture.name.end());
    putU32(out, static_cast<std::uint32_t>(picture.width));
    putU32(out, static_cast<std::uint32_t>(picture.height));
    putU8(out, picture.transparent ? 1 : 0);
    // The alpha byte is dropped here; the reader restores it as 0xFF.
    putU32(out, picture.transparentColor & 0x00FFFFFFu);
    const std::vector<std::uint8_t> packed = deflatePixels(picture);
    putU32(out, static_cast<std::uint32_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
  }
  return out;
}

void writeDxgFile(const std::string& fileName, const std::vector<Picture>& pictures) {
  writeFileBytes(fileName, writeDxg(pictures));
}

}  // namespace dx
