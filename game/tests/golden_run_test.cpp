// A seeded level 1 played with no input: its trace and the slots it ends with are kept in
// golden/level1_run.txt and compared at test time. After an intended change of the game's
// rules, regenerate the file with
//   CINEGARD_UPDATE_GOLDEN=1 build/bin/cinegard_game_tests --gtest_filter='GoldenRun*'
// and review the difference before committing it.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "play_fixture.h"

namespace {

const std::string kGoldenFile = std::string(CINEGARD_GOLDEN_DIR) + "/level1_run.txt";

std::string readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

class GoldenRunTest : public PlayTest {
 protected:
  static constexpr int kTicks = 700;

  // Level 1 from its briefing with the host's seed fixed, then kTicks frame ticks.
  std::string run() {
    game->host.seed = 20240611;
    const std::size_t mark = traceMark();
    playLevel(1);
    const int ran = game->ticks(kTicks);
    std::ostringstream out;
    for (const std::string& line : traceSince(mark)) out << line << "\n";
    TForm1& f = form();
    out << "ticks " << ran << "\n";
    out << "time " << f.timeLeft << " soldiers " << f.soldiersLeft << " state " << state() << "\n";
    out << "plane " << f.planeSprite->X << " " << pictureOf(*f.planeSprite) << "\n";
    for (int k = 1; k <= 15; ++k) {
      const postav& p = f.postavy[k];
      out << "slot " << k << " kind " << p.kind << " " << (p.direction.empty() ? "-" : p.direction)
          << " speed " << p.speed << " at " << p.sprite->X << " " << p.sprite->Y << " "
          << pictureOf(*p.sprite) << (p.sprite->Visible ? " visible" : " hidden") << "\n";
    }
    return out.str();
  }
};

TEST_F(GoldenRunTest, SeededLevelOneMatchesTheKeptRun) {
  const std::string text = run();
  if (std::getenv("CINEGARD_UPDATE_GOLDEN")) {
    std::ofstream(kGoldenFile, std::ios::binary) << text;
  }
  const std::string golden = readFile(kGoldenFile);
  ASSERT_FALSE(golden.empty()) << "missing " << kGoldenFile;
  EXPECT_EQ(text, golden);
}

TEST_F(GoldenRunTest, SameSeedGivesTheSameRun) {
  const std::string first = run();
  TearDown();
  SetUp();
  EXPECT_EQ(run(), first);
  EXPECT_NE(first.find("penalty 5 time"), std::string::npos) << "the run reaches the door";
}
