// Feeds arbitrary bytes to the whole --replay path: the recording's parser and the game it plays.
// The game composes no frame (the replay's host wants no pixels) and an input plays at most a few
// hundred frame ticks, so the fuzzer runs hundreds of inputs a second. The first byte chooses the
// pictures the game is given (0 all of them; 1 a collection without a picture start-up needs; 2
// pictures missing that a level and the last screen need, so error boxes open during play; 3 no
// background collection); the rest is the recording. The pictures are small stand-ins, written
// once into a temporary folder (the collections) or kept in memory (the screens).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dx/errors.h"
#include "session/replay.h"
#include "tests/support/fixtures.h"

namespace {

namespace fs = std::filesystem;

struct Pictures {
  std::string folder;
  std::map<std::string, dx::Picture> screens;
};

struct Setup {
  fs::path root;
  std::string home;  // the current folder the fuzzer was started in
  std::vector<Pictures> variants;

  Setup() {
    root = fs::temp_directory_path() / ("cinegard-replay-fuzz-" + std::to_string(::getpid()));
    home = fs::current_path().string();
    // Small screens: a screen's size only decides whether a click lands on it or beside it,
    // and copying full-size ones would take most of the time of an input.
    std::map<std::string, dx::Picture> screens = {
        {"images/korvalis.jpg", solidPicture("korvalis", 30, 44, dx::rgb(200, 30, 30))},
        {"images/menu.jpg", solidPicture("menu", 80, 60, dx::rgb(30, 200, 30))},
        {"images/cinema.jpg", solidPicture("cinema", 80, 60, dx::rgb(30, 30, 200))}};
    auto variant = [&](const char* name, const std::vector<std::string>& omit, bool omitBack,
                       const std::vector<std::string>& omitScreens) {
      Pictures p;
      p.folder = (root / name).string();
      writeFixtureCollections(p.folder, omit, omitBack);
      p.screens = screens;
      for (const std::string& s : omitScreens) p.screens.erase(s);
      variants.push_back(std::move(p));
    };
    variant("all", {}, false, {});
    variant("no-vojak2", {"vojak2"}, false, {});
    variant("no-time2", {"time2", "arabka1"}, false, {"images/cinema.jpg"});
    variant("no-back", {}, true, {});
  }
  ~Setup() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

Setup* setup = nullptr;

// The game changes the current folder to its pictures' folder, so a finding would be written
// there: findings go to the folder the fuzzer was started in unless -artifact_prefix says else.
void keepFindingsHere(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    if (std::strncmp((*argv)[i], "-artifact_prefix=", 17) == 0) return;
  }
  static std::string flag = "-artifact_prefix=" + setup->home + "/";
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.push_back(flag.data());
  args.push_back(nullptr);
  *argv = args.data();
  ++*argc;
}

}  // namespace

// A small quarantine lets the allocator hand the same pages back instead of faulting in fresh ones
// for every input.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static Setup made;
  setup = &made;
  keepFindingsHere(argc, argv);
  return 0;
}

namespace {

// The frame ticks an input may play: the recording is cut after this many "idle" lines, so no
// input plays for long (the replay then ends as a recording cut short does).
constexpr int kMaxTicks = 300;

std::string boundedRecording(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  int ticks = 0;
  for (std::size_t at = text.find("idle"); at != std::string::npos;
       at = text.find("idle", at + 4)) {
    if ((at == 0 || text[at - 1] == '\n') && ++ticks > kMaxTicks) {
      text.resize(at);
      break;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Pictures& pictures = setup->variants[data[0] % setup->variants.size()];
  std::istringstream in(boundedRecording(data + 1, size - 1));
  auto loadJpeg = [&pictures](const std::string& fileName) {
    auto it = pictures.screens.find(fileName);
    if (it == pictures.screens.end()) throw dx::EFOpenError(fileName);
    return it->second;
  };
  replayRecording(in, "fuzz.rec", pictures.folder, nullptr, loadJpeg);
  if (::chdir(setup->home.c_str()) != 0) std::abort();
  return 0;
}
