/*
 * Parses a .dxg byte buffer into pictures. DxgParser moves a ByteReader through the header and
 * then through each picture's name, header fields and zlib-packed pixels, checking every field
 * against the format limits before it is used. Any failure goes through fail, which throws
 * EInvalidImage with the file name in front, so a bad file never yields a partial result.
 * readDxgFile loads the bytes with readFileBytes and hands them to readDxg.
 */
#include <cstring>
#include <limits>
#include <unordered_set>

#include "byte_reader.h"
#include "dxg_file.h"
#include "errors.h"
#include "file_bytes.h"
#include "inflate.h"

namespace dx {

namespace {

// Deflate never expands data by more than this factor, so a picture's stated size is bounded by
// the compressed bytes actually present: a small file cannot make us allocate a lot.
constexpr std::uint64_t kMaxInflateRatio = 1032;

class DxgParser {
 public:
  DxgParser(const std::uint8_t* data, std::size_t size, const std::string& fileName)
      : in_(data, size), fileName_(fileName) {}

  std::vector<Picture> parse() {
    const std::uint8_t* magic = nullptr;
    if (!in_.bytes(sizeof kDxgMagic, magic) || std::memcmp(magic, kDxgMagic, sizeof kDxgMagic) != 0)
      fail("not a picture collection file");
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    if (!in_.u32(version)) fail("truncated header");
    if (version != kDxgVersion) fail("unsupported version " + std::to_string(version));
    if (!in_.u32(count)) fail("truncated header");
    // The count is capped before reserve, so a header cannot make the reader reserve more than
    // kDxgMaxPictures entries.
    if (count > kDxgMaxPictures) fail("too many pictures (" + std::to_string(count) + ")");

    std::vector<Picture> pictures;
    pictures.reserve(count);
    // Duplicates are found in file order. The second picture of a name fails only after it has
    // been fully read and inflated.
    std::unordered_set<std::string> names;
    for (std::uint32_t i = 0; i < count; ++i) {
      pictures.push_back(readPicture());
      if (!names.insert(pictures.back().name).second)
        fail("duplicate picture name '" + pictures.back().name + "'");
    }
    // Trailing bytes make the whole file invalid; they are not ignored.
    if (in_.remaining() != 0) fail("unexpected data after the last picture");
    return pictures;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw EInvalidImage(fileName_ + ": " + what);
  }

  Picture readPicture() {
    Picture picture;
    std::uint8_t nameLength = 0;
    const std::uint8_t* name = nullptr;
    // A zero length reads zero bytes without error, so it gets past this check and fails on the
    // next line. Names are therefore 1 to 255 bytes.
    if (!in_.u8(nameLength) || !in_.bytes(nameLength, name)) fail("truncated picture name");
    if (nameLength == 0) fail("empty picture name");
    picture.name.assign(reinterpret_cast<const char*>(name), nameLength);
    const std::string quoted = "'" + picture.name + "'";

    std::uint32_t width = 0, height = 0, colour = 0, packedSize = 0;
    std::uint8_t transparent = 0;
    if (!in_.u32(width) || !in_.u32(height) || !in_.u8(transparent) || !in_.u32(colour) ||
        !in_.u32(packedSize))
      fail("truncated picture header of " + quoted);
    // With both sides limited to 1..8192, rawSize below is at most 8192*8192*4 = 268435456 bytes,
    // and the int casts further down cannot overflow.
    if (width == 0 || height == 0 || width > kDxgMaxSide || height > kDxgMaxSide)
      fail("picture " + quoted + " has invalid size " + std::to_string(width) + "x" +
           std::to_string(height));
    if (transparent > 1)
      fail("picture " + quoted + " has invalid transparent flag " + std::to_string(transparent));
    // The stored colour must have a zero top byte. The reader then sets that byte to 0xFF when it
    // fills in transparentColor.
    if (colour > 0x00FFFFFFu) fail("picture " + quoted + " has invalid transparent colour");
    const std::uint8_t* packed = nullptr;
    // packed points into the caller's buffer and is not copied. It is used only before parse
    // returns.
    if (!in_.bytes(packedSize, packed)) fail("truncated picture data of " + quoted);

    const std::uint64_t rawSize = std::uint64_t{width} * height * 4;
    // When packedSize is 0 the limit is 16 * 1032 = 16512 bytes. A 64x64 picture (16384 bytes)
    // passes this check, but a 65x64 one (16640 bytes) does not.
    if (rawSize > (std::uint64_t{packedSize} + 16) * kMaxInflateRatio)
      fail("corrupt picture data of " + quoted);

    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.transparent = transparent == 1;
    picture.transparentColor = 0xFF000000u | colour;
    // rawSize is the exact length inflateExact must produce, so the stream has to decode to
    // exactly width * height * 4 bytes.
    picture.pixels = inflatePixels(packed, packedSize, static_cast<std::size_t>(rawSize), quoted);
    return picture;
  }

  std::vector<Pixel> inflatePixels(const std::uint8_t* packed, std::uint32_t packedSize,
                                   std::size_t rawSize, const std::string& quoted) const {
    std::vector<std::uint8_t> raw(rawSize);
    // fail is [[noreturn]], so each case other than ok ends with a throw and none falls through
    // into the next.
    switch (inflateExact(packed, packedSize, raw)) {
      case InflateStatus::ok:
        break;
      case InflateStatus::shorter:
        fail("picture data of " + quoted + " is shorter than its size");
      case InflateStatus::longer:
        fail("picture data of " + quoted + " is longer than its size");
      case InflateStatus::truncated:
        fail("truncated picture data of " + quoted);
      case InflateStatus::cannotStart:
        fail("cannot start decompressing " + quoted);
      case InflateStatus::corrupt:
        fail("corrupt picture data of " + quoted);
    }

    // Each pixel is four bytes with the low byte first, matching putU32 in the writer. Bytes 44 33
    // 22 11 give 0x11223344.
    std::vector<Pixel> pixels(rawSize / 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const std::uint8_t* p = raw.data() + i * 4;
      pixels[i] = static_cast<Pixel>(p[0]) | static_cast<Pixel>(p[1]) << 8 |
                  static_cast<Pixel>(p[2]) << 16 | static_cast<Pixel>(p[3]) << 24;
    }
    return pixels;
  }

  ByteReader in_;
  // This is a reference to the caller's string, so the parser must not outlive the fileName it was
  // given. The temporary in readDxg keeps to this.
  const std::string& fileName_;
};

}  // namespace

std::vector<Picture> readDxg(const std::uint8_t* data, std::size_t size,
                             const std::string& fileName) {
  return DxgParser(data, size, fileName).parse();
}

std::vector<Picture> readDxgFile(const std::string& fileName) {
  const std::vector<std::uint8_t> bytes = readFileBytes(fileName);
  return readDxg(bytes.data(), bytes.size(), fileName);
}

}  // namespace dx
