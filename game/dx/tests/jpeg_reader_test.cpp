// JPEG decoding: colour, grey and CMYK files made here, and files that must be refused.
#include <gtest/gtest.h>

#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <cstring>
#include <functional>

#include "dx/errors.h"
#include "dx/testing/make_picture.h"
#include "jpeg/jpeg_reader.h"
#include "jpeg/jpeg_writer.h"
#include "temp_dir.h"

namespace dx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Left half red, right half blue.
Picture twoColours() {
  // 32 by 16; pixels with x below 16 are red, so the colour edge runs down the middle.
  return testing::makePicture("test", 32, 16,
                              [](int x, int) { return x < 16 ? rgb(255, 0, 0) : rgb(0, 0, 255); });
}

// Encodes a 16x16 picture of one colour in the given colour space (samples per pixel given).
Bytes encodeRaw(J_COLOR_SPACE space, int components, const std::vector<JSAMPLE>& sample) {
  // Compresses with libjpeg into a memory buffer that jpeg_mem_dest allocates; the bytes are
  // copied out and the buffer is freed with std::free.
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = info.image_height = 16;
  info.input_components = components;
  info.in_color_space = space;
  // jpeg_set_defaults reads in_color_space, so the space must be set first; quality 100 keeps the
  // single colour close to the samples.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> line;
  // One row repeats the sample 16 times (64 bytes for CMYK), and that same row is written for all
  // 16 lines.
  for (int x = 0; x < 16; ++x) line.insert(line.end(), sample.begin(), sample.end());
  while (info.next_scanline < 16) {
    JSAMPROW row = line.data();
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// Alpha must be exactly 0xFF; each colour byte may differ by up to 6 to allow for lossy
// compression.
void expectNear(Pixel actual, Pixel expected) {
  EXPECT_EQ(actual >> 24, 0xFFu);
  for (int shift : {16, 8, 0}) {
    const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
    EXPECT_NEAR(a, e, 6) << std::hex << actual << " vs " << expected;
  }
}

TEST(Jpeg, DecodesColourFileToOpaquePixels) {
  TempDir dir;
  const std::string path = dir.write("menu.jpg", encodeJpeg(twoColours(), 95));
  const Picture p = loadJpeg(path);
  EXPECT_EQ(p.name, path);
  ASSERT_EQ(p.width, 32);
  ASSERT_EQ(p.height, 16);
  ASSERT_EQ(p.pixels.size(), 32u * 16u);
  // Both samples lie away from the edge at x = 16, where compression blurs the two colours
  // together.
  expectNear(p.pixel(2, 8), rgb(255, 0, 0));
  expectNear(p.pixel(29, 8), rgb(0, 0, 255));
  EXPECT_FALSE(p.transparent);
}

TEST(Jpeg, DecodesGreyAndCmykFiles) {
  const Bytes grey = encodeRaw(JCS_GRAYSCALE, 1, {100});
  expectNear(decodeJpeg(grey.data(), grey.size(), "grey.jpg").pixel(5, 5), rgb(100, 100, 100));
  // libjpeg writes CMYK with the Adobe marker, which stores the channels inverted.
  const Bytes cmyk = encodeRaw(JCS_CMYK, 4, {255, 0, 255, 255});
  // Read back inverted, the samples mean C 0, M 255, Y 0 and K 0, which is magenta.
  expectNear(decodeJpeg(cmyk.data(), cmyk.size(), "cmyk.jpg").pixel(5, 5), rgb(255, 0, 255));
}

// Decodes under the fixed name images/menu.jpg and returns the invalid-image message, or
// "(accepted)" when the bytes decode, as the first check below expects.
std::string errorOf(const Bytes& bytes) {
  return testing::invalidImageMessage(
      [&bytes] { decodeJpeg(bytes.data(), bytes.size(), "images/menu.jpg"); });
}

TEST(Jpeg, RefusesDamagedFilesNamingThem) {
  const Bytes good = encodeJpeg(twoColours(), 90);
  ASSERT_EQ(errorOf(good), "(accepted)");
  // Cut at every length: header, tables, scan data, before the end marker.
  for (std::size_t n = 0; n < good.size(); ++n) {
    const std::string message = errorOf(Bytes(good.begin(), good.begin() + n));
    // rfind at position 0 matches only at the start, so this checks the prefix.
    EXPECT_EQ(message.rfind("images/menu.jpg: ", 0), 0u) << n << ": " << message;
  }
  EXPECT_EQ(errorOf(Bytes(good.begin(), good.begin() + good.size() / 2)),
            "images/menu.jpg: Premature end of JPEG file");
  // 300 bytes of 0x42 do not start with a JPEG marker.
  EXPECT_EQ(errorOf(Bytes(300, 0x42)).rfind("images/menu.jpg: Not a JPEG file", 0), 0u);
  EXPECT_EQ(errorOf({}), "images/menu.jpg: empty file");

  Bytes huge = good;  // claim 60000 x 60000 in the frame header
  // Finds the first baseline frame marker FF C0: the height is at i+5..i+6 and the width at
  // i+7..i+8, big-endian, and 0xEA60 = 234 * 256 + 96 = 60000. The bound keeps i + 8 inside the
  // buffer.
  for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = huge[i + 7] = 0xEA;
      huge[i + 6] = huge[i + 8] = 0x60;
      break;
    }
  }
  // Refused on the header's claimed size alone, with both dimensions in the message.
  EXPECT_EQ(errorOf(huge), "images/menu.jpg: picture too large (60000x60000)");
}

TEST(Jpeg, MissingFileIsAnOpenError) {
  // FAIL runs only if loadJpeg returns; an exception of any other type fails the test as well.
  try {
    loadJpeg("images/nothere.jpg");
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file images/nothere.jpg");
  }
}

}  // namespace
}  // namespace dx
