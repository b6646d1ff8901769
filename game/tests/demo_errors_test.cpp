// The headless demo on a damaged picture collection: it shows the message and ends with status 1,
// as start-up does, instead of letting the error escape.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "jpeg/jpeg_writer.h"
#include "session/launch_options.h"
#include "tests/support/fixtures.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> readLines(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// A fresh folder of stand-in pictures: the collections without the pictures named in missing,
// the splash, and the menu picture when withMenu.
fs::path pictureFolder(const char* name, const std::vector<std::string>& missing, bool withMenu) {
  const fs::path folder = fs::temp_directory_path() / name;
  fs::remove_all(folder);
  writeFixtureCollections(folder.string(), missing);
  dx::saveJpeg(solidPicture("korvalis", 302, 437, dx::rgb(200, 30, 30)),
               (folder / "images/korvalis.jpg").string());
  if (withMenu) {
    dx::saveJpeg(solidPicture("menu", 800, 600, dx::rgb(30, 200, 30)),
                 (folder / "images/menu.jpg").string());
  }
  return folder;
}

TEST(DemoErrors, APictureTheDemoLooksForIsMissing) {
  // "vojak" is not needed to start: the game and the demo first look for it in a level.
  const fs::path folder = pictureFolder("cinegard-demo-errors", {"vojak"}, true);

  struct Case {
    const char* what;
    long ticks;
    bool chaos;
  };
  const Case cases[] = {{"the campaign", 0, false}, {"the soak run", 100000, true}};
  for (const Case& c : cases) {
    LaunchOptions options;
    options.autoplay = options.headless = true;
    options.fixedSeed = true;
    options.seed = 7;
    options.ticks = c.ticks;
    options.chaos = c.chaos;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(runHeadlessDemo(options, folder.string(), out), 1) << c.what;
    const std::vector<std::string> trace = readLines(out);
    std::fclose(out);
    ASSERT_GE(trace.size(), 2u) << c.what;
    EXPECT_EQ(trace[trace.size() - 2], "message Image 'vojak' not found") << c.what;
    EXPECT_EQ(trace.back(), "exit 1") << c.what;
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace

namespace {

// Without the menu picture the game never leaves the splash for a level, so no frame tick runs:
// the demo still ends, bounded by its fake clock.
TEST(DemoErrors, AGameStuckOutsideALevelEnds) {
  const fs::path folder = pictureFolder("cinegard-demo-stuck", {}, false);
  LaunchOptions options;
  options.autoplay = options.headless = true;
  options.fixedSeed = true;
  options.ticks = 100;
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(runHeadlessDemo(options, folder.string(), out), 1);
  const std::vector<std::string> trace = readLines(out);
  std::fclose(out);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), "exit 1");
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace

namespace {

// The trace's last line is the program's exit status: a soak run that plays all its ticks ends
// with 0 in both, whether or not a campaign was won within them.
TEST(DemoErrors, TheTraceEndsWithTheExitStatus) {
  const fs::path folder = pictureFolder("cinegard-demo-status", {}, true);
  for (const bool chaos : {false, true}) {
    LaunchOptions options;
    options.autoplay = options.headless = true;
    options.fixedSeed = true;
    options.seed = 3;
    options.ticks = 300;
    options.chaos = chaos;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(runHeadlessDemo(options, folder.string(), out), 0) << chaos;
    const std::vector<std::string> trace = readLines(out);
    std::fclose(out);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "exit 0") << chaos;
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
