// Level setup: the level table, the characters' start, the order of the random draws, the
// direction rule of slot 3 and what a level start puts back after an earlier level.
#include <set>

#include "play_fixture.h"

using LevelSetupTest = PlayTest;

TEST_F(LevelSetupTest, EveryLevelStartsFromItsRowOfTheTable) {
  struct Row {
    int level;
    int target;
    int lastSlot;
    int soldiers;   // slots 1 to soldiers
    int disguised;  // the slots after them
  };
  const Row rows[] = {{1, 30, 10, 3, 0},
                      {2, 50, 15, 3, 0},
                      {3, 35, 15, 2, 2},
                      {4, 50, 15, 3, 0},
                      {5, 50, 15, 3, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    TearDown();
    SetUp();
    const std::size_t mark = traceMark();
    playLevel(r.level);
    TForm1& f = form();
    EXPECT_EQ(state(), "level" + std::to_string(r.level));
    EXPECT_EQ(
        traceSince(mark),
        (std::vector<std::string>{
            "state prelevel" + std::to_string(r.level), "state level" + std::to_string(r.level),
            "level " + std::to_string(r.level) + " soldiers " + std::to_string(r.target)}));
    EXPECT_EQ(f.soldiersLeft, r.target);
    EXPECT_EQ(f.timeLeft, 100);
    EXPECT_EQ(f.Label3.Caption, "Vojakov:" + std::to_string(r.target));
    EXPECT_EQ(f.Label2.Caption, "Čas:100");
    EXPECT_TRUE(f.planeSprite->Visible);
    EXPECT_TRUE(f.DXDraw1.Visible && f.Label2.Visible && f.Label3.Visible);
    EXPECT_FALSE(f.Memo1.Visible || f.Image1.Visible);
    EXPECT_FALSE(f.Timer4.Enabled());
    EXPECT_TRUE(f.Timer1.Enabled() && f.DXTimer2.Enabled);
    EXPECT_EQ(f.Timer1.Due(), game->host.now + 1000) << "the first clock tick a second later";
    for (int k = 1; k <= 15; ++k) {
      SCOPED_TRACE("slot " + std::to_string(k));
      const postav& p = f.postavy[k];
      EXPECT_EQ(p.sprite->Visible, k <= r.lastSlot);
      if (k > r.lastSlot) {
        EXPECT_EQ(p.kind, 0);
        continue;
      }
      if (k <= r.soldiers) {
        EXPECT_EQ(p.kind, kindSoldier);
        EXPECT_EQ(pictureOf(*p.sprite), "vojak");
      } else if (k <= r.soldiers + r.disguised) {
        EXPECT_EQ(p.kind, kindDisguised);
        EXPECT_EQ(pictureOf(*p.sprite), "arab");
      } else {
        EXPECT_EQ(p.kind, kindCivilian);
        const std::string pic = pictureOf(*p.sprite);
        EXPECT_TRUE(pic == "arabka" || pic == "arabka1" || pic == "arabka2" ||
                    (r.level > 1 && pic == "arab"))
            << pic;
      }
    }
  }
}

// Over many seeds: every character starts at Y 480 out of sight on the side it walks from,
// with one of the four speeds.
TEST_F(LevelSetupTest, CharactersStartInTheWingTheyWalkFrom) {
  std::set<int> speeds;
  std::set<std::string> directions;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    game->host.seed = seed * 7919;
    const int level = 1 + static_cast<int>(seed % 5);
    playLevel(level);
    for (int k = 1; k <= (level == 1 ? 10 : 15); ++k) {
      const postav& p = form().postavy[k];
      SCOPED_TRACE("seed " + std::to_string(seed) + " slot " + std::to_string(k));
      EXPECT_EQ(p.sprite->Y, 480);
      speeds.insert(p.speed);
      directions.insert(p.direction);
      if (p.direction == "doprava") {
        EXPECT_GE(p.sprite->X, -99);
        EXPECT_LE(p.sprite->X, -1);
      } else {
        ASSERT_EQ(p.direction, "dolava");
        EXPECT_GE(p.sprite->X, 801);
        EXPECT_LE(p.sprite->X, 899);
      }
    }
  }
  EXPECT_EQ(speeds, (std::set<int>{2, 4, 6, 8}));
  EXPECT_EQ(directions.size(), 2u);
}

// Speed, direction and offset for a soldier; picture, speed, direction and offset for a
// civilian; each value lands where it belongs.
TEST_F(LevelSetupTest, RandomDrawsComeInTheOrderOfTheSteps) {
  std::vector<int> values;
  std::vector<std::pair<int, int>> expected;
  auto draw = [&](int n, int v) {
    values.push_back(v);
    expected.push_back({n, v});
  };
  for (int k = 1; k <= 10; ++k) {
    if (k > 3) draw(4, k % 4);  // civilian picture
    draw(4, (k + 1) % 4);       // speed
    draw(2, k == 3 ? 1 : k % 2);
    draw(99, 9 * k);  // offset
  }
  toBriefing(1);
  game->key(kEnter);
  script(values);
  runLevelStart();
  EXPECT_EQ(rng().Calls, expected);
  const char* civilianPictures[] = {"arabka", "arabka", "arabka1", "arabka2"};
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k));
    const postav& p = form().postavy[k];
    EXPECT_EQ(p.speed, 2 * ((k + 1) % 4 + 1));
    const bool right = (k == 3 ? 1 : k % 2) == 1;
    EXPECT_EQ(p.direction, right ? "doprava" : "dolava");
    EXPECT_EQ(p.sprite->X, right ? -(9 * k + 1) : 800 + 9 * k + 1);
    if (k > 3) {
      EXPECT_EQ(pictureOf(*p.sprite), civilianPictures[k % 4]);
    }
  }
}

TEST_F(LevelSetupTest, CivilianPictureRollsPerLevel) {
  struct Case {
    int level;
    int roll;  // Random(4) in level 1, Random(7) in the others
    const char* picture;
  };
  const Case cases[] = {
      {1, 0, "arabka"},  {1, 1, "arabka"},  {1, 2, "arabka1"}, {1, 3, "arabka2"},
      {2, 0, "arabka"},  {2, 1, "arabka"},  {2, 2, "arabka1"}, {2, 3, "arabka1"},
      {2, 4, "arabka2"}, {2, 5, "arabka2"}, {2, 6, "arab"},    {5, 6, "arab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " roll " + std::to_string(c.roll));
    toBriefing(c.level);
    game->key(kEnter);
    // Slots 1 to 3 are soldiers (three draws each); slot 4 is the first civilian.
    script({0, 0, 0, 0, 0, 0, 0, 0, 0, c.roll});
    runLevelStart();
    EXPECT_EQ(pictureOf(slot(4)), c.picture);
    EXPECT_EQ(form().postavy[4].kind, kindCivilian);
    EXPECT_EQ(rng().Calls[9].first, c.level == 1 ? 4 : 7);
  }
}

// When slots 1 and 2 walk the same way, slot 3 walks the other way and starts on that side;
// otherwise it keeps its own roll. Also in level 3, where slot 3 is a disguised soldier and the
// rule runs again after slot 4.
TEST_F(LevelSetupTest, SlotThreeWalksAgainstTwoAlikeSoldiers) {
  struct Case {
    int d1, d2, d3;  // Random(2) values: 0 "dolava", 1 "doprava"
    const char* slot3;
  };
  const Case cases[] = {{0, 0, 0, "doprava"}, {0, 0, 1, "doprava"}, {1, 1, 0, "dolava"},
                        {1, 1, 1, "dolava"},  {0, 1, 0, "dolava"},  {1, 0, 1, "doprava"},
                        {0, 1, 1, "doprava"}, {1, 0, 0, "dolava"}};
  for (int level : {1, 3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("level " + std::to_string(level) + " rolls " + std::to_string(c.d1) +
                   std::to_string(c.d2) + std::to_string(c.d3));
      toBriefing(level);
      game->key(kEnter);
      // Slot 4 (a civilian in level 1, disguised in level 3) walks against slot 3's roll.
      std::vector<int> values = {0, c.d1, 49, 0, c.d2, 49, 0, c.d3, 9};
      if (level == 1) values.push_back(0);  // the civilian's picture
      values.insert(values.end(), {0, 1 - c.d3, 49});
      script(values);
      runLevelStart();
      const postav& p3 = form().postavy[3];
      EXPECT_EQ(p3.direction, c.slot3);
      EXPECT_EQ(p3.sprite->X, std::string(c.slot3) == "doprava" ? -10 : 810);
      EXPECT_EQ(p3.kind, level == 1 ? kindSoldier : kindDisguised);
    }
  }
}

TEST_F(LevelSetupTest, RedClockLabelIsWhiteAgainAtTheNextLevel) {
  playLevel(2);
  form().timeLeft = 11;
  fire(form().Timer1);
  ASSERT_EQ(form().Label2.Font.Color, ui::clRed);
  playLevel(3);
  EXPECT_EQ(form().Label2.Font.Color, ui::clWhite);
  EXPECT_EQ(form().Label2.Caption, "Čas:100");
}

// Level 1 uses slots 1 to 10. Without the reset, the civilians of a level 5 that was left with
// Esc walk on in the next game's level 1.
TEST_F(LevelSetupTest, LevelOneAfterALaterLevelHasNoCiviliansOfThatLevel) {
  playLevel(5);
  game->ticks(20);
  game->key(kEsc);
  ASSERT_EQ(state(), "menu");
  game->click(100, 530);  // "Nová hra"
  ASSERT_EQ(state(), "prelevel1");
  game->key(kEnter);
  runLevelStart();
  for (int k = 11; k <= 15; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k));
    const postav& p = form().postavy[k];
    EXPECT_FALSE(p.sprite->Visible);
    EXPECT_EQ(pictureOf(*p.sprite), "nic");
    EXPECT_EQ(p.sprite->X, 0);
    EXPECT_EQ(p.sprite->Y, 0);
    EXPECT_EQ(p.speed, 0);
    EXPECT_EQ(p.kind, 0);
    EXPECT_EQ(p.direction, "");
  }
  game->ticks(50);
  for (int k = 11; k <= 15; ++k) EXPECT_EQ(slot(k).X, 0) << "slot " << k << " walks";
}

// A bomb caught in mid-fall and a window soldier on show when level 5 is left are not carried
// into the next game: its level 1 has no bomb frozen in mid-air and no soldier in the window.
TEST_F(LevelSetupTest, LevelStartPutsBackTheBombAndHidesTheWindowSoldier) {
  playLevel(5);
  TForm1& f = form();
  f.planeSprite->X = 360;
  game->ticks(5);  // released at 370, falling
  ASSERT_TRUE(f.bombSprite->Visible);
  ASSERT_GT(f.bombSprite->Y, 85);
  f.windowSprite->Visible = true;
  f.windowSprite->Image = picture("boom");
  game->key(kEsc);
  game->click(100, 530);
  game->key(kEnter);
  runLevelStart();
  EXPECT_FALSE(f.bombSprite->Visible);
  EXPECT_EQ(pictureOf(*f.bombSprite), "bomba");
  EXPECT_EQ(f.bombSprite->X, 370);
  EXPECT_EQ(f.bombSprite->Y, 85);
  EXPECT_FALSE(f.windowSprite->Visible);
  EXPECT_EQ(pictureOf(*f.windowSprite), "vojak2");
  game->ticks(30);
  EXPECT_FALSE(f.bombSprite->Visible);
  EXPECT_FALSE(f.windowSprite->Visible);
}

// The aircraft's course is not reset by a level start: it goes on from where the last level
// left it, and stands still where level 1 left it while the bonus level is shown.
TEST_F(LevelSetupTest, AircraftCourseCarriesOnIntoTheNextLevel) {
  playLevel(2);
  TForm1& f = form();
  f.planeSprite->X = -640;
  game->key(kEsc);
  game->click(100, 530);  // "Nová hra"
  game->key(kEnter);
  runLevelStart();
  EXPECT_EQ(state(), "level1");
  EXPECT_EQ(f.planeSprite->X, -640);
  EXPECT_TRUE(f.planeSprite->Visible);
  game->ticks(3);
  EXPECT_EQ(f.planeSprite->X, -640 + 3 * 10) << "on its course, 10 pixels a tick";

  f.stopPlaying();
  f.gameState = "endlevel1";
  game->key(kEnter);
  ASSERT_EQ(state(), "bonus1");
  game->advance(1000);
  EXPECT_EQ(f.planeSprite->X, -640 + 3 * 10);
  EXPECT_TRUE(f.planeSprite->Visible);
}
