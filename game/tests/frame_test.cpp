// The frame tick: the aircraft's course, the bomb, the window soldier, and the characters'
// moves, wings, wraps, put-backs after a hit and the cinema door.
#include "play_fixture.h"

class FrameTest : public PlayTest {
 protected:
  // Level n with the clock stopped and the characters out of the way.
  void quietLevel(int level) {
    playLevel(level);
    form().Timer1.SetEnabled(false);
    form().Timer2.SetEnabled(false);
    form().penaltySprite->Visible = false;
    quietSlots();
  }
  // One frame tick; returns the trace lines it wrote.
  std::vector<std::string> tick() {
    const std::size_t mark = traceMark();
    EXPECT_EQ(game->ticks(1), 1);
    return traceSince(mark);
  }
};

TEST_F(FrameTest, AircraftCrossesIn301TicksWithoutBombOrWindowSoldierInLevelsOneToThree) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE("level " + std::to_string(level));
    quietLevel(level);
    form().planeSprite->X = -2000;
    for (int t = 1; t <= 301; ++t) {
      tick();
      ASSERT_EQ(form().planeSprite->X, t <= 300 ? -2000 + 10 * t : -2000) << "tick " << t;
      ASSERT_FALSE(form().bombSprite->Visible) << "tick " << t;
      ASSERT_FALSE(form().windowSprite->Visible) << "tick " << t;
    }
    EXPECT_EQ(form().timeLeft, 100);
    EXPECT_EQ(form().bombSprite->Y, 85);
  }
}

// Counting the tick that puts the aircraft at -2000 as tick 0: the window soldier shows on tick
// 100 for 31 ticks and costs 10 seconds on tick 130; the bomb is released on tick 237, shows
// "boom" at Y 170 on its 17th tick and costs 20 seconds on its 18th.
TEST_F(FrameTest, BombAndWindowSoldierFollowTheAircraft) {
  for (int level : {4, 5}) {
    SCOPED_TRACE("level " + std::to_string(level));
    quietLevel(level);
    TForm1& f = form();
    f.planeSprite->X = -2000;
    int windowTicks = 0;
    for (int t = 1; t <= 260; ++t) {
      SCOPED_TRACE("tick " + std::to_string(t));
      const std::vector<std::string> lines = tick();
      if (f.windowSprite->Visible) ++windowTicks;
      if (level == 5 && (t == 100 || t == 130)) {
        EXPECT_TRUE(f.windowSprite->Visible);
      }
      if (level == 5 && t == 131) {
        EXPECT_FALSE(f.windowSprite->Visible);
      }
      if (level == 5 && t == 130) {
        EXPECT_EQ(lines, std::vector<std::string>{"penalty 10 time3 90"});
        EXPECT_EQ(pictureOf(*f.penaltySprite), "time3");
        EXPECT_EQ(f.penaltySprite->X, 686);
        EXPECT_EQ(f.penaltySprite->Y, 290);
        EXPECT_EQ(f.Label2.Caption, "Čas:90");
        EXPECT_EQ(f.Label2.Font.Color, ui::clWhite);
      } else if (t == 254) {
        EXPECT_EQ(lines, std::vector<std::string>{"penalty 20 time2 " +
                                                  std::to_string(level == 5 ? 70 : 80)});
        EXPECT_EQ(pictureOf(*f.penaltySprite), "time2");
        EXPECT_EQ(f.penaltySprite->X, 370);
        EXPECT_EQ(f.penaltySprite->Y, 170);
      } else {
        EXPECT_TRUE(lines.empty()) << lines.front();
      }
      if (t < 237 || t >= 254) {
        EXPECT_FALSE(f.bombSprite->Visible);
        EXPECT_EQ(f.bombSprite->Y, 85);
        EXPECT_EQ(pictureOf(*f.bombSprite), "bomba");
      } else {
        const int j = t - 236;  // the release tick is the bomb's first
        EXPECT_TRUE(f.bombSprite->Visible);
        EXPECT_EQ(f.bombSprite->Y, 85 + 5 * j);
        EXPECT_EQ(pictureOf(*f.bombSprite), j == 17 ? "boom" : "bomba");
      }
      EXPECT_EQ(f.bombSprite->X, 370);
    }
    EXPECT_EQ(windowTicks, level == 5 ? 31 : 0);
  }
}

TEST_F(FrameTest, ShotAircraftRestartsFromItsStart) {
  quietLevel(4);
  form().planeSprite->X = 200;
  form().planeSprite->Image = picture("boom");
  tick();
  EXPECT_EQ(form().planeSprite->X, -1990);
  EXPECT_EQ(pictureOf(*form().planeSprite), "air");
  form().planeSprite->X = 1000;
  tick();
  EXPECT_EQ(form().planeSprite->X, -2000);
}

TEST_F(FrameTest, ShotWindowSoldierGoesWithoutCostingTime) {
  quietLevel(5);
  TForm1& f = form();
  f.planeSprite->X = -900;
  f.windowSprite->Visible = true;
  f.windowSprite->Image = picture("boom");
  tick();
  EXPECT_FALSE(f.windowSprite->Visible);
  EXPECT_EQ(pictureOf(*f.windowSprite), "vojak2");
  f.planeSprite->X = -710;
  EXPECT_TRUE(tick().empty());
  EXPECT_EQ(f.timeLeft, 100);
}

// A shot character goes back into the wing it came from with a new speed and its kind's
// picture; the draws come in the order of the steps.
TEST_F(FrameTest, ShotCharactersArePutBackIntoTheirWing) {
  struct Case {
    const char* name;
    int level;
    int kind;
    const char* direction;
    std::vector<int> script;
    double x;  // after the tick
    const char* picture;
    std::vector<int> draws;  // the N of each Random(N)
  };
  const Case cases[] = {
      // Speed 4, moved to 1046, then rolled again in the right wing.
      {"soldier left", 1, kindSoldier, "dolava", {1, 3}, 1046, "vojak", {4, 4}},
      {"soldier right", 1, kindSoldier, "doprava", {1}, -246, "vojak", {4}},
      {"disguised right", 3, kindDisguised, "doprava", {2, 0}, -244, "arab", {4, 4}},
      // The civilian's picture is rolled once more in the wing: the last roll counts.
      {"civilian left, level 1",
       1,
       kindCivilian,
       "dolava",
       {3, 4, 0, 0, 2},
       1042,
       "arabka1",
       {4, 5, 4, 4, 5}},
      {"civilian right, level 2",
       2,
       kindCivilian,
       "doprava",
       {0, 0, 0, 0},
       -248,
       "arab",
       {4, 7, 4, 7}},
      {"no kind", 1, 0, "doprava", {1}, -246, "boom", {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quietLevel(c.level);
    postav& p = place(5, c.kind, c.direction, 300, 8, "boom");
    p.sprite->Y = 470;
    script(c.script);
    tick();
    EXPECT_EQ(p.sprite->X, c.x);
    EXPECT_EQ(p.sprite->Y, 470);
    EXPECT_EQ(p.direction, c.direction);
    EXPECT_EQ(pictureOf(*p.sprite), c.picture);
    std::vector<int> draws;
    for (const auto& call : rng().Calls) draws.push_back(call.first);
    EXPECT_EQ(draws, c.draws);
    EXPECT_TRUE(rng().Script.empty());
  }
}

// The picture a shot civilian comes back with, by roll; a level-1 civilian never gets "arab".
// (A slot without a direction stays where it is, so only the put-back rolls.)
TEST_F(FrameTest, ShotCivilianPictureRolls) {
  const char* level1[] = {"arabka", "arabka", "arabka1", "arabka1", "arabka2"};
  const char* later[] = {"arab", "arab", "arabka", "arabka", "arabka1", "arabka1", "arabka2"};
  for (int level : {1, 4}) {
    const int n = level == 1 ? 5 : 7;
    for (int r = 0; r < n; ++r) {
      SCOPED_TRACE("level " + std::to_string(level) + " roll " + std::to_string(r));
      quietLevel(level);
      postav& p = place(2, kindCivilian, "", 100, 2, "boom");
      script({3, r});
      tick();
      EXPECT_EQ(pictureOf(*p.sprite), level == 1 ? level1[r] : later[r]);
      EXPECT_EQ(p.speed, 8);
      EXPECT_EQ(p.sprite->X, 100);
      EXPECT_EQ(rng().Calls.back().first, n);
    }
  }
}

TEST_F(FrameTest, TwoCharactersShotBeforeOneTickBothGoBack) {
  quietLevel(2);
  place(1, kindSoldier, "dolava", 300, 2, "boom");
  place(2, kindSoldier, "doprava", 320, 2, "boom");
  script({0, 0, 0});
  tick();
  EXPECT_EQ(slot(1).X, 1048);
  EXPECT_EQ(slot(2).X, -248);
}

// Wings: a speed roll beyond 810 (any kind) and below -50 (disguised); civilians wrap to the
// other wing and get a new speed and picture.
TEST_F(FrameTest, WingsAndCivilianWraps) {
  struct Case {
    const char* name;
    int kind;
    const char* direction;
    double x;  // before the tick; speed 2
    double after;
    std::vector<int> draws;
  };
  const Case cases[] = {
      {"soldier in the right wing", kindSoldier, "dolava", 900, 898, {4}},
      {"soldier in the left wing", kindSoldier, "doprava", -100, -98, {}},
      {"disguised in the left wing", kindDisguised, "doprava", -100, -98, {4}},
      {"disguised on stage", kindDisguised, "doprava", -50, -48, {}},
      {"soldier at 810", kindSoldier, "doprava", 808, 810, {}},
      {"civilian leaving right", kindCivilian, "doprava", 810, -50, {4, 4, 5}},
      {"civilian leaving left", kindCivilian, "dolava", -50, 850, {4, 5}},
      {"civilian walking in from the left", kindCivilian, "doprava", -100, -98, {4, 5}},
      {"civilian walking in from the right", kindCivilian, "dolava", 900, 898, {4, 4, 5}},
      {"civilian on stage", kindCivilian, "doprava", 700, 702, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quietLevel(1);
    const char* pic = c.kind == kindSoldier ? "vojak" : c.kind == kindDisguised ? "arab" : "nic";
    postav& p = place(6, c.kind, c.direction, c.x, 2, pic);
    rng().Calls.clear();
    rng().Logging = true;
    tick();
    rng().Logging = false;
    EXPECT_EQ(p.sprite->X, c.after);
    std::vector<int> draws;
    for (const auto& call : rng().Calls) draws.push_back(call.first);
    EXPECT_EQ(draws, c.draws);
    if (c.kind == kindCivilian && !c.draws.empty()) {
      EXPECT_NE(pictureOf(*p.sprite), "nic") << "a new picture";
      EXPECT_EQ(p.speed, 2 * (rng().Calls[c.draws.size() - 2].second + 1));
    }
  }
}

TEST_F(FrameTest, DisguisedSoldierRevealsHimselfInTheMiddle) {
  struct Case {
    double after;
    const char* picture;
  };
  const Case cases[] = {{200, "arab"}, {201, "vojak"}, {599, "vojak"}, {600, "arab"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    quietLevel(3);
    postav& p = place(3, kindDisguised, "doprava", c.after - 2, 2, "arab");
    tick();
    EXPECT_EQ(pictureOf(*p.sprite), c.picture);
  }
}

// The door zone is 360 < X < 400 for soldiers and disguised soldiers: five seconds, the marker
// at (X, 400), one frame drawn at once, and back to the edge the soldier came from.
TEST_F(FrameTest, CinemaDoorCostsFiveSecondsPerSoldier) {
  struct Case {
    const char* name;
    int kind;
    const char* direction;
    double after;  // X after the move
    bool penalty;
    double back;
  };
  const Case cases[] = {
      {"soldier right at 361", kindSoldier, "doprava", 361, true, -50},
      {"soldier right at 360", kindSoldier, "doprava", 360, false, 360},
      {"soldier left at 399", kindSoldier, "dolava", 399, true, 850},
      {"soldier left at 400", kindSoldier, "dolava", 400, false, 400},
      {"disguised left at 380", kindDisguised, "dolava", 380, true, 850},
      {"civilian at 380", kindCivilian, "doprava", 380, false, 380},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quietLevel(2);
    const double before = c.after + (std::string(c.direction) == "doprava" ? -4 : 4);
    postav& p = place(7, c.kind, c.direction, before, 4, "vojak");
    form().hitSlot = 0;
    const int presents = game->host.presents;
    const std::vector<std::string> lines = tick();
    EXPECT_EQ(p.sprite->X, c.back);
    EXPECT_EQ(p.sprite->Y, 480);
    EXPECT_EQ(p.speed, 4);
    if (c.penalty) {
      EXPECT_EQ(lines, std::vector<std::string>{"penalty 5 time 95"});
      EXPECT_EQ(form().timeLeft, 95);
      EXPECT_EQ(form().Label2.Caption, "Čas:95");
      EXPECT_EQ(form().hitSlot, 7);
      EXPECT_TRUE(form().penaltySprite->Visible);
      EXPECT_EQ(pictureOf(*form().penaltySprite), "time");
      EXPECT_EQ(form().penaltySprite->X, c.after);
      EXPECT_EQ(form().penaltySprite->Y, 400);
      EXPECT_TRUE(form().Timer2.Enabled());
      EXPECT_EQ(game->host.presents, presents + 2) << "a frame at once, then the tick's own";
    } else {
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(form().timeLeft, 100);
      EXPECT_EQ(form().hitSlot, 0);
      EXPECT_FALSE(form().penaltySprite->Visible);
      EXPECT_EQ(game->host.presents, presents + 1);
    }
  }
}

TEST_F(FrameTest, RevealedSoldierStaysRevealedAfterTheDoor) {
  quietLevel(3);
  postav& p = place(4, kindDisguised, "doprava", 355, 6, "arab");
  tick();
  ASSERT_EQ(p.sprite->X, -50);
  EXPECT_EQ(pictureOf(*p.sprite), "vojak");
  for (int i = 0; i < 20; ++i) tick();
  EXPECT_EQ(pictureOf(*p.sprite), "vojak");
}

TEST_F(FrameTest, DoorPenaltyBelowZeroLosesTheLevelOnTheSameTick) {
  quietLevel(2);
  form().timeLeft = 3;
  place(1, kindSoldier, "doprava", 355, 6, "vojak");
  const std::size_t mark = traceMark();
  EXPECT_EQ(game->ticks(5), 1);
  EXPECT_EQ(traceSince(mark), (std::vector<std::string>{"penalty 5 time -2", "state lose"}));
  EXPECT_EQ(state(), "lose");
  EXPECT_FALSE(form().DXTimer2.Enabled || form().Timer1.Enabled());
  EXPECT_FALSE(form().DXDraw1.Visible || form().Label2.Visible || form().Label3.Visible);
  EXPECT_TRUE(form().Memo1.Visible);
  EXPECT_NE(form().Memo1.Text().find("PREHRAL SI"), std::string::npos);
}
