// Round trips and damaged files for the picture-collection format.
#include "dx/dxg_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "dx/errors.h"
#include "dx/testing/make_picture.h"
#include "temp_dir.h"

namespace dx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Scrambled pixels, so a stored row or channel out of place shows.
Picture pattern(const std::string& name, int w, int h, bool transparent, Pixel key) {
  // Each pixel is its index y * w + x times an odd constant, wrapping in 32 bits, so no two pixels
  // of one picture are equal.
  Picture p = testing::makePicture(
      name, w, h, [w](int x, int y) { return static_cast<Pixel>(y * w + x) * 2654435761u; });
  p.transparent = transparent;
  p.transparentColor = key;
  return p;
}

void expectSame(const std::vector<Picture>& a, const std::vector<Picture>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].name, b[i].name);
    EXPECT_EQ(a[i].width, b[i].width);
    EXPECT_EQ(a[i].height, b[i].height);
    EXPECT_EQ(a[i].transparent, b[i].transparent);
    // Only the RGB part of the key must come back: rgb() keys carry alpha 0xFF, while a stored
    // colour may not have a top byte, as the colour top byte case shows.
    EXPECT_EQ(a[i].transparentColor & 0xFFFFFFu, b[i].transparentColor & 0xFFFFFFu);
    EXPECT_EQ(a[i].pixels, b[i].pixels);
  }
}

TEST(DxgFile, RoundTripsPicturesThroughBytesAndFiles) {
  // Names cover a multi-byte UTF-8 name and 255 bytes, the longest a one-byte length holds.
  const std::vector<Picture> pictures = {
      pattern("back", 37, 23, false, 0), pattern("čas", 1, 1, true, rgb(255, 0, 255)),
      pattern(std::string(255, 'n'), 3, 200, true, rgb(1, 2, 3))};
  expectSame(readDxg(writeDxg(pictures).data(), writeDxg(pictures).size(), "mem"), pictures);

  TempDir dir;
  writeDxgFile(dir.file("a.dxg"), pictures);
  expectSame(readDxgFile(dir.file("a.dxg")), pictures);

  // A collection of no pictures is written and reads back as an empty list.
  const Bytes empty = writeDxg({});
  EXPECT_TRUE(readDxg(empty.data(), empty.size(), "mem").empty());
}

TEST(DxgFile, WriterRefusesPicturesItCannotStore) {
  Picture ok = pattern("a", 2, 2, false, 0);
  // Each copy breaks one rule: empty name, a 256-byte name, one pixel short of width x height, and
  // width 8193, past the 8192 limit the reader also keeps.
  Picture noName = ok, longName = ok, badCount = ok, tooWide = ok;
  noName.name = "";
  longName.name = std::string(256, 'x');
  badCount.pixels.pop_back();
  tooWide.width = 8193;
  for (const Picture& bad : {noName, longName, badCount, tooWide})
    EXPECT_THROW(writeDxg({bad}), EInvalidImage) << bad.name;
  // Two pictures with one name are refused as a pair.
  EXPECT_THROW(writeDxg({ok, ok}), EInvalidImage);
}

TEST(DxgFile, MissingFileIsAnOpenError) {
  try {
    readDxgFile("no/such/back.dxg");
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + dx::shownFileName("no/such/back.dxg"));
  }
}

std::string errorOf(const Bytes& bytes) {
  // The path only names the data in messages; nothing is read from disk.
  return testing::invalidImageMessage(
      [&bytes] { readDxg(bytes.data(), bytes.size(), "images/back.dxg"); });
}

TEST(DxgFile, EveryTruncationIsRejectedWithTheFileName) {
  const Bytes good = writeDxg({pattern("one", 5, 4, true, 7), pattern("two", 3, 3, false, 0)});
  // Every strict prefix, from empty to one byte short, must throw, and rfind(prefix, 0) == 0
  // checks the message starts with the file name; an accepted prefix yields "(accepted)" and
  // fails.
  for (std::size_t n = 0; n < good.size(); ++n) {
    const std::string message = errorOf(Bytes(good.begin(), good.begin() + n));
    EXPECT_EQ(message.rfind("images/back.dxg: ", 0), 0u) << n << ": " << message;
  }
}

// Builds a file field by field, so each field can be set to a wrong value.
struct Record {
  std::string name = "pic";
  std::uint32_t width = 2, height = 2;
  std::uint8_t transparent = 0;
  std::uint32_t colour = 0;
  // 16 bytes are the 2 x 2 pixels at 4 bytes each, so changing height alone makes the data too
  // short or too long.
  Bytes raw = Bytes(16, 0xAB);  // what the zlib stream holds
  std::int64_t dataSize = -1;   // -1: the stream's real size
  bool corruptStream = false;
};

void put32(Bytes& out, std::uint32_t v) {
  // Little-endian: 0x01020304 goes out as 04 03 02 01.
  for (int s = 0; s < 32; s += 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// Header: magic, version, picture count; then per picture a one-byte name length, the name, width,
// height, a flag byte, the colour, the stream's byte count and the zlib stream. A count below 0
// means the number of records.
Bytes build(const std::vector<Record>& records, const char* magic = "CDXG",
            std::uint32_t version = 1, std::int64_t count = -1) {
  Bytes out(magic, magic + 4);
  put32(out, version);
  put32(out,
        count < 0 ? static_cast<std::uint32_t>(records.size()) : static_cast<std::uint32_t>(count));
  for (const Record& r : records) {
    out.push_back(static_cast<std::uint8_t>(r.name.size()));
    out.insert(out.end(), r.name.begin(), r.name.end());
    put32(out, r.width);
    put32(out, r.height);
    out.push_back(r.transparent);
    put32(out, r.colour);
    // compressBound is the largest output zlib may need; compress lowers size to what it wrote,
    // and resize trims the rest.
    uLongf size = compressBound(static_cast<uLong>(r.raw.size()));
    Bytes packed(size);
    compress(packed.data(), &size, r.raw.data(), static_cast<uLong>(r.raw.size()));
    packed.resize(size);
    if (r.corruptStream)
      for (std::size_t i = 2; i < packed.size(); ++i) packed[i] ^= 0x5A;
    put32(out, r.dataSize < 0 ? static_cast<std::uint32_t>(packed.size())
                              : static_cast<std::uint32_t>(r.dataSize));
    out.insert(out.end(), packed.begin(), packed.end());
  }
  return out;
}

TEST(DxgFile, DamagedFieldsAreRejectedWithAReason) {
  Record r;
  auto with = [&](auto change) {
    Record copy;
    change(copy);
    return build({copy});
  };
  // The valid file plus one zero byte after its only picture.
  Bytes trailing = build({r});
  trailing.push_back(0);
  Bytes longer = build({r});

  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;
  };
  // Count 2 with one record runs out at the second name; 8192 x 8192 claims 256 MiB of pixels from
  // a 16-byte stream and is reported as corrupt, not as short.
  const std::vector<Case> cases = {
      {"valid", build({r}), "(accepted)"},
      {"bad magic", build({r}, "DXGC"), "images/back.dxg: not a picture collection file"},
      {"bad version", build({r}, "CDXG", 2), "images/back.dxg: unsupported version 2"},
      {"too many", build({r}, "CDXG", 1, 4097), "images/back.dxg: too many pictures (4097)"},
      {"count beyond data", build({r}, "CDXG", 1, 2), "images/back.dxg: truncated picture name"},
      {"empty name", with([](Record& c) { c.name = ""; }), "images/back.dxg: empty picture name"},
      {"zero width", with([](Record& c) { c.width = 0; }),
       "images/back.dxg: picture 'pic' has invalid size 0x2"},
      {"huge height", with([](Record& c) { c.height = 8193; }),
       "images/back.dxg: picture 'pic' has invalid size 2x8193"},
      {"flag 2", with([](Record& c) { c.transparent = 2; }),
       "images/back.dxg: picture 'pic' has invalid transparent flag 2"},
      {"colour top byte", with([](Record& c) { c.colour = 0xFF000000u; }),
       "images/back.dxg: picture 'pic' has invalid transparent colour"},
      {"data size beyond file", with([](Record& c) { c.dataSize = 1000; }),
       "images/back.dxg: truncated picture data of 'pic'"},
      {"size implausible for data", with([](Record& c) { c.width = c.height = 8192; }),
       "images/back.dxg: corrupt picture data of 'pic'"},
      {"corrupt zlib", with([](Record& c) { c.corruptStream = true; }),
       "images/back.dxg: corrupt picture data of 'pic'"},
      {"fewer pixels", with([](Record& c) { c.height = 3; }),
       "images/back.dxg: picture data of 'pic' is shorter than its size"},
      {"more pixels", with([](Record& c) { c.height = 1; }),
       "images/back.dxg: picture data of 'pic' is longer than its size"},
      {"duplicate", build({r, r}), "images/back.dxg: duplicate picture name 'pic'"},
      {"trailing byte", trailing, "images/back.dxg: unexpected data after the last picture"},
  };
  // Whole messages are compared, so any change in the reader's wording shows here.
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.bytes), c.message) << c.what;
}

}  // namespace
}  // namespace dx
