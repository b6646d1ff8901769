// Writes a few small valid .dxg and .jpg files to start the fuzzers from.
#include <fstream>
#include <iostream>
#include <string>

#include "dx/dxg_file.h"
#include "jpeg/jpeg_writer.h"

namespace {

dx::Picture picture(const std::string& name, int w, int h, bool transparent) {
  dx::Picture p;
  p.name = name;
  p.width = w;
  p.height = h;
  p.transparent = transparent;
  p.transparentColor = dx::rgb(255, 0, 255);
  for (int i = 0; i < w * h; ++i)
    p.pixels.push_back(i % 3 ? dx::rgb(i, i * 3, i * 7) : dx::rgb(255, 0, 255));
  return p;
}

void save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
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
