// Writes a few small valid .dxg and .jpg files, and recordings of the headless demo (.rec), to
// start the fuzzers from.
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

#include "autoplay/headless_autoplay.h"
#include "dx/dxg_file.h"
#include "dx/file_bytes.h"
#include "dx/testing/make_picture.h"
#include "jpeg/jpeg_writer.h"
#include "session/recorder.h"
#include "tests/support/fixtures.h"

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

// A recording of the headless demo on stand-in pictures, led by the byte with which the replay
// fuzzer chooses the same pictures (fuzz/replay_fuzzer.cpp).
struct DemoSeed {
  const char* name;
  std::uint8_t pictures;  // 0 all, 1 no "vojak2", 2 no "time2", "arabka1" or cinema, 3 no back
  long ticks;
  bool chaos;
};

void recordDemo(const std::string& dir, const DemoSeed& seed) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("cinegard-seeds-" + std::string(seed.name));
  fs::remove_all(folder);
  const std::vector<std::string> none, noVojak2{"vojak2"}, noTime2{"time2", "arabka1"};
  writeFixtureCollections(folder.string(),
                          seed.pictures == 1   ? noVojak2
                          : seed.pictures == 2 ? noTime2
                                               : none,
                          seed.pictures == 3);
  NullHost screens;
  addFixtureScreens(screens);
  for (const auto& [name, picture] : screens.jpegs) {
    if (seed.pictures == 2 && name == "images/cinema.jpg") continue;
    dx::saveJpeg(picture, (folder / name).string(), 50);
  }
  const fs::path recording = folder / "seed.rec";
  {
    Recorder recorder(recording.string());
    AutoplayOptions options;
    options.seed = 11;
    options.chaos = seed.chaos;
    options.loop = true;
    runHeadlessAutoplay(folder.string(), options, 5, seed.ticks, nullptr, &recorder);
    recorder.finish();
  }
  std::vector<std::uint8_t> bytes{seed.pictures};
  const std::vector<std::uint8_t> text = dx::readFileBytes(recording.string());
  bytes.insert(bytes.end(), text.begin(), text.end());
  save(dir + "/" + seed.name + ".rec", bytes);
  fs::remove_all(folder);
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
  const DemoSeed demos[] = {{"level", 0, 150, false},
                            {"chaos", 0, 150, true},
                            {"no-start", 1, 10, false},
                            {"boxes", 2, 150, true},
                            {"no-back", 3, 10, false}};
  for (const DemoSeed& demo : demos) recordDemo(dir, demo);
  return 0;
}
