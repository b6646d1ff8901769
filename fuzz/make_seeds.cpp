// Writes a few small valid .dxg and .jpg files to start the fuzzers from.
#include <iostream>
#include <string>

#include "dx/dxg_file.h"
#include "dx/file_bytes.h"
#include "dx/testing/make_picture.h"
#include "jpeg/jpeg_writer.h"

namespace {

constexpr dx::Pixel kKey = dx::rgb(255, 0, 255);

// Every third pixel is the key colour, so keyed pictures mix drawn and skipped pixels.
dx::Picture picture(const std::string& name, int w, int h, bool transparent) {
  dx::Picture p = dx::testing::makePicture(name, w, h, [w](int x, int y) {
    const int i = y * w + x;
    return i % 3 ? dx::rgb(i, i * 3, i * 7) : kKey;
  });
  return transparent ? dx::testing::keyed(std::move(p), kKey) : p;
}

void save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  dx::writeFileBytes(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_fuzz_seeds DIR\n";
    return 1;
  }
  const std::string dir = argv[1];
  save(dir + "/empty.dxg", dx::writeDxg({}));
  save(dir + "/one.dxg", dx::writeDxg({picture("a", 1, 1, false)}));
  save(dir + "/keyed.dxg", dx::writeDxg({picture("vojak", 5, 9, true)}));
  save(dir + "/three.dxg", dx::writeDxg({picture("back", 8, 6, false), picture("air", 13, 4, true),
                                         picture("čas", 3, 3, true)}));
  save(dir + "/small.jpg", dx::encodeJpeg(picture("j", 16, 8, false), 75));
  save(dir + "/odd.jpg", dx::encodeJpeg(picture("j", 17, 3, false), 30));
  return 0;
}
