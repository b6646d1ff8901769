// Shooting: the hit boxes, the slot scan, the effects of a hit by kind, the window soldier, the
// right button at the aircraft and the level result every left click checks.
#include "play_fixture.h"

// A click is read through the trace: a "shot x y " line ending in what was hit or "miss", then any
// penalty or state lines. clickAt marks the trace size first, so it returns only the lines from
// that one click.
class ShootTest : public PlayTest {
 protected:
  // Level n with the frame tick and the clock stopped, so a click's effects stay to be seen.
  void holdLevel(int level, bool quiet = true) {
    playLevel(level);
    form().DXTimer2.Enabled = false;
    form().Timer1.SetEnabled(false);
    // With quiet set to false, the slots stay as the level start left them.
    if (quiet) quietSlots();
  }
  std::vector<std::string> clickAt(int x, int y, bool right = false) {
    const std::size_t mark = traceMark();
    // The right button takes the aircraft path; the left button takes the window soldier and slot
    // path.
    if (right) {
      game->rightClick(x, y);
    } else {
      game->click(x, y);
    }
    return traceSince(mark);
  }
  static std::string at(int x, int y) {
    // The prefix of every shot line; the target follows after its trailing space.
    return "shot " + std::to_string(x) + " " + std::to_string(y) + " ";
  }
};

// Every bound is strict: a cursor exactly on it misses.
TEST_F(ShootTest, CursorOnABoundMisses) {
  struct Probe {
    const char* target;
    int x, y;
    bool hit;
  };
  // With slot 1 at (300, 480) a hit needs 250 < x < 350 and 455 < y < 505. The window soldier at
  // (686, 290) needs 664 < x < 708 and 261 < y < 319. The aircraft at X 400 needs 335 < x < 465
  // and 29 < y < 71.
  const Probe probes[] = {
      {"slot", 250, 480, false},   {"slot", 350, 480, false},   {"slot", 251, 480, true},
      {"slot", 349, 480, true},    {"slot", 300, 455, false},   {"slot", 300, 505, false},
      {"slot", 300, 456, true},    {"slot", 300, 504, true},    {"window", 664, 290, false},
      {"window", 708, 290, false}, {"window", 665, 290, true},  {"window", 707, 290, true},
      {"window", 686, 261, false}, {"window", 686, 319, false}, {"window", 686, 262, true},
      {"window", 686, 318, true},  {"plane", 335, 50, false},   {"plane", 465, 50, false},
      {"plane", 336, 50, true},    {"plane", 464, 50, true},    {"plane", 400, 29, false},
      {"plane", 400, 71, false},   {"plane", 400, 30, true},    {"plane", 400, 70, true},
  };
  // Level 5 is used because both the window soldier and the aircraft can be hit there.
  holdLevel(5);
  TForm1& f = form();
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::string(p.target) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    // Slot 1 is placed again on every probe because a hit turns its picture to "boom". A disguised
    // slot is used because hitting it changes no counter.
    postav& s = place(1, kindDisguised, "doprava", 300, 2, "arab");
    // The window soldier is shown only for its own probes, since a hidden one is never hit.
    f.windowSprite->Visible = std::string(p.target) == "window";
    f.windowSprite->Image = picture("vojak2");
    f.planeSprite->X = 400;
    f.planeSprite->Image = picture("air");
    // Aircraft probes use the right button, the only one that tests the aircraft.
    const bool plane = std::string(p.target) == "plane";
    const std::vector<std::string> lines = clickAt(p.x, p.y, plane);
    // A slot hit names the slot number and its kind, and the disguised kind is written as 3.
    const std::string what = std::string(p.target) == "slot" ? "slot 1 kind 3" : p.target;
    EXPECT_EQ(lines, std::vector<std::string>{at(p.x, p.y) + (p.hit ? what : "miss")});
    const dx::TSprite& sprite = plane                               ? *f.planeSprite
                                : std::string(p.target) == "window" ? *f.windowSprite
                                                                    : *s.sprite;
    EXPECT_EQ(shows(sprite, "boom"), p.hit);
  }
}

TEST_F(ShootTest, LowestSlotWinsAndHiddenCharactersAreHit) {
  holdLevel(2);
  // Slots 9, 3 and 6 all cover x 310. The scan takes the lowest number, 3, even though it is
  // hidden. Slot 3 is a civilian, so the time drops from 100 to 95.
  place(9, kindSoldier, "dolava", 300, 2, "vojak");
  place(3, kindCivilian, "doprava", 320, 2, "arabka").sprite->Visible = false;
  place(6, kindSoldier, "doprava", 310, 2, "vojak");
  EXPECT_EQ(clickAt(310, 480),
            (std::vector<std::string>{at(310, 480) + "slot 3 kind 2", "penalty 5 time 95"}));
  EXPECT_EQ(form().hitSlot, 3);
  EXPECT_TRUE(shows(slot(3), "boom"));
  // The hit does not make the hidden slot visible.
  EXPECT_FALSE(slot(3).Visible);
  EXPECT_TRUE(shows(slot(6), "vojak") && shows(slot(9), "vojak"));
  // A miss keeps hitSlot.
  EXPECT_EQ(clickAt(700, 100), std::vector<std::string>{at(700, 100) + "miss"});
  EXPECT_EQ(form().hitSlot, 3);
}

// In level 1 of a fresh game, slots 11 to 15 wait hidden at (0, 0) with no kind: a click near
// the top-left corner hits slot 11 and changes no counter.
TEST_F(ShootTest, UnfilledSlotNearTheCornerIsHit) {
  holdLevel(1, false);
  EXPECT_EQ(clickAt(10, 10), std::vector<std::string>{at(10, 10) + "slot 11 kind 0"});
  EXPECT_TRUE(shows(slot(11), "boom"));
  // The hit moves the slot from 0 to the row at 480.
  EXPECT_EQ(slot(11).Y, 480);
  EXPECT_FALSE(slot(11).Visible);
  // Level 1 starts at 30 soldiers and 100 seconds, and a slot of kind 0 changes neither.
  EXPECT_EQ(form().soldiersLeft, 30);
  EXPECT_EQ(form().timeLeft, 100);
}

TEST_F(ShootTest, HitEffectsByKind) {
  struct Case {
    const char* name;
    int kind;
    int soldiers;
    int time;
    int presents;
    std::vector<std::string> lines;
  };
  // Level 3 starts at 35 soldiers. A soldier hit takes one off. A civilian hit costs 5 seconds and
  // starts the penalty marker, which adds a second present.
  const Case cases[] = {
      {"soldier", kindSoldier, 34, 100, 1, {"slot 2 kind 1"}},
      {"civilian", kindCivilian, 35, 95, 2, {"slot 2 kind 2", "penalty 5 time 95"}},
      {"disguised", kindDisguised, 35, 100, 1, {"slot 2 kind 3"}},
      {"no kind", 0, 35, 100, 1, {"slot 2 kind 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holdLevel(3);
    TForm1& f = form();
    // holdLevel reuses the fixture, so the marker and the captions are cleared by hand. That shows
    // that Label3 is rewritten on every hit but Label2 only on a civilian hit.
    f.Timer2.SetEnabled(false);
    f.penaltySprite->Visible = false;
    f.Label3.Caption = "";
    f.Label2.Caption = "";
    postav& p = place(2, c.kind, "doprava", 300, 2, "arabka");
    // The slot starts off the row; the hit puts it back at 480.
    p.sprite->Y = 470;
    const int presents = game->host.presents;
    std::vector<std::string> lines = clickAt(300, 480);
    // The shot prefix is cut off the first line so each case lists only the target.
    lines[0] = lines[0].substr(at(300, 480).size());
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(f.hitSlot, 2);
    EXPECT_TRUE(shows(*p.sprite, "boom"));
    EXPECT_EQ(p.sprite->Y, 480);
    EXPECT_EQ(p.sprite->X, 300);
    EXPECT_EQ(f.soldiersLeft, c.soldiers);
    EXPECT_EQ(f.timeLeft, c.time);
    EXPECT_EQ(f.Label3.Caption, "Vojakov:" + std::to_string(c.soldiers));
    EXPECT_EQ(f.Label2.Caption, c.kind == kindCivilian ? "Čas:95" : "");
    EXPECT_EQ(f.penaltySprite->Visible, c.kind == kindCivilian);
    if (c.kind == kindCivilian) {
      EXPECT_EQ(pictureOf(*f.penaltySprite), "time");
      EXPECT_EQ(f.penaltySprite->X, 300);
      // The loop pass after the click may already have run one marker tick.
      EXPECT_LE(f.markerTicks, 1);
      // The marker starts at Y 400 and rises 2 per tick, so after one tick it is at 398.
      EXPECT_EQ(f.penaltySprite->Y, 400 - 2 * f.markerTicks);
      EXPECT_TRUE(f.Timer2.Enabled());
    }
    EXPECT_EQ(game->host.presents, presents + c.presents);
    EXPECT_EQ(state(), "level3");
  }
}

// The window-soldier test runs in every state and the click goes on: a click on him and on a
// slot gives both hits.
TEST_F(ShootTest, WindowSoldierIsTestedInEveryStateAndDoesNotEndTheClick) {
  holdLevel(5);
  TForm1& f = form();
  f.windowSprite->Visible = true;
  // The slot stands at the window soldier's point, so one click hits both, and each hit draws one
  // present.
  place(1, kindSoldier, "doprava", 686, 2, "vojak").sprite->Y = 290;
  const int presents = game->host.presents;
  EXPECT_EQ(clickAt(686, 290),
            (std::vector<std::string>{at(686, 290) + "window", at(686, 290) + "slot 1 kind 1"}));
  EXPECT_EQ(game->host.presents, presents + 2);
  EXPECT_TRUE(shows(*f.windowSprite, "boom"));
  EXPECT_EQ(f.soldiersLeft, 49);
  EXPECT_EQ(f.timeLeft, 100) << "the window soldier changes no counter";

  // Hidden, he is not hit.
  f.windowSprite->Image = picture("vojak2");
  f.windowSprite->Visible = false;
  EXPECT_EQ(clickAt(686, 300), std::vector<std::string>{at(686, 300) + "miss"});
  // A hidden window soldier keeps his picture.
  EXPECT_TRUE(shows(*f.windowSprite, "vojak2"));

  for (const char* other : {"bonus1", "prelevel3", "menu", "lose"}) {
    SCOPED_TRACE(other);
    f.gameState = other;
    f.windowSprite->Visible = true;
    f.windowSprite->Image = picture("vojak2");
    slot(1).Image = picture("vojak");
    // DXDraw1Click is called directly, so the host pointer is set first.
    game->host.pointer = {686, 290};
    f.DXDraw1Click();
    EXPECT_TRUE(shows(*f.windowSprite, "boom"));
    EXPECT_TRUE(shows(slot(1), "vojak")) << "no slot scan outside a level";
    EXPECT_EQ(state(), other);
  }
}

TEST_F(ShootTest, RightClickHitsTheAircraftInLevelsFourAndFiveOnly) {
  for (int level : {1, 2, 3, 4, 5}) {
    for (bool visible : {true, false}) {
      SCOPED_TRACE("level " + std::to_string(level) + (visible ? " visible" : " hidden"));
      // holdLevel runs for every pair. Visibility is not tested, so a hidden aircraft is still hit
      // in levels 4 and 5, and below level 4 not even a shot line is written.
      holdLevel(level);
      TForm1& f = form();
      f.planeSprite->X = 400;
      f.planeSprite->Visible = visible;
      f.planeSprite->Image = picture("air");
      const int presents = game->host.presents;
      const std::vector<std::string> lines = clickAt(400, 50, true);
      const bool hits = level >= 4;
      EXPECT_EQ(shows(*f.planeSprite, "boom"), hits);
      EXPECT_EQ(lines, hits ? std::vector<std::string>{at(400, 50) + "plane"}
                            : std::vector<std::string>{});
      EXPECT_EQ(game->host.presents, presents + (hits ? 1 : 0));
      EXPECT_EQ(f.timeLeft, 100);
      // Starting soldiers: 30 in level 1, 35 in level 3 and 50 in the others.
      EXPECT_EQ(f.soldiersLeft, level == 1 ? 30 : level == 3 ? 35 : 50);
      EXPECT_EQ(f.planeSprite->Visible, visible);
    }
  }
  // Outside play: the bonus level and the menu.
  for (const char* other : {"bonus1", "menu"}) {
    form().gameState = other;
    form().planeSprite->Image = picture("air");
    game->host.pointer = {400, 50};
    bool handled = false;
    // Calling the context-popup handler directly checks the state test itself, without the button
    // path.
    form().FormContextPopup({400, 50}, handled);
    EXPECT_TRUE(shows(*form().planeSprite, "air")) << other;
  }
}

TEST_F(ShootTest, ClockTurnsRedOnAClickFromTen) {
  holdLevel(2);
  // The clock stays white at 11 seconds and turns red at 10 and below.
  form().timeLeft = 11;
  clickAt(100, 100);
  EXPECT_EQ(form().Label2.Font.Color, ui::clWhite);
  form().timeLeft = 10;
  clickAt(100, 100);
  EXPECT_EQ(form().Label2.Font.Color, ui::clRed);
  EXPECT_EQ(state(), "level2");
}

// The last soldier ends the level; the next screen depends on the level.
TEST_F(ShootTest, LastSoldierShowsTheNextScreen) {
  struct Row {
    int level;
    const char* next;
    const char* text;
  };
  // Each row pairs a level with the state after its last soldier and a phrase of the memo that
  // follows.
  const Row rows[] = {{1, "endlevel1", "VÝBORNE ! "},
                      {2, "prelevel3", "HESLO: HRADBY"},
                      {3, "prelevel4", "HESLO: KOMINARI"},
                      {4, "prelevel5", "Pozor ! Nasleduje posledný level"},
                      {5, "end", "VYHRAL SI !!!"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.next);
    playLevel(r.level);
    quietSlots();
    // One soldier is left, so the hit brings the count to 0 and a state line follows the shot
    // line.
    form().soldiersLeft = 1;
    place(1, kindSoldier, "doprava", 300, 2, "vojak");
    const std::vector<std::string> lines = clickAt(300, 480);
    EXPECT_EQ(lines, (std::vector<std::string>{at(300, 480) + "slot 1 kind 1",
                                               std::string("state ") + r.next}));
    EXPECT_EQ(state(), r.next);
    EXPECT_EQ(form().Label3.Caption, "Vojakov:0");
    EXPECT_FALSE(form().DXTimer2.Enabled || form().Timer1.Enabled());
    EXPECT_FALSE(form().DXDraw1.Visible || form().Label2.Visible || form().Label3.Visible);
    EXPECT_TRUE(form().Memo1.Visible);
    EXPECT_NE(form().Memo1.Text().find(r.text), std::string::npos);
  }
}

// Time goes before soldiers: the clock at 0 loses, even on the click that hits the last soldier;
// a civilian hit at 5 seconds loses at once.
TEST_F(ShootTest, ClockAtZeroLosesBeforeTheSoldiersCount) {
  struct Case {
    const char* name;
    int kind;
    int time;
    int soldiers;
  };
  // The civilian's 5-second penalty takes the clock from 5 to 0. The last case hits nothing,
  // because no slot is placed and the others are quiet.
  const Case cases[] = {{"last soldier at 0", kindSoldier, 0, 1},
                        {"civilian at 5", kindCivilian, 5, 20},
                        {"miss below 0", 0, -3, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holdLevel(4);
    form().timeLeft = c.time;
    form().soldiersLeft = c.soldiers;
    if (c.kind != 0) place(1, c.kind, "doprava", 300, 2, "vojak");
    const std::vector<std::string> lines = clickAt(300, 480);
    // Whatever else the click wrote, its last line is the loss.
    EXPECT_EQ(lines.back(), "state lose");
    EXPECT_EQ(state(), "lose");
    EXPECT_NE(form().Memo1.Text().find("PREHRAL SI ! "), std::string::npos);
    EXPECT_FALSE(form().DXDraw1.Visible);
  }
}

// In the bonus level a click only tests the window soldier and colours the clock.
TEST_F(ShootTest, BonusLevelClickNeitherHitsNorEnds) {
  holdLevel(1);
  // The level's end is set by hand, and Enter then opens the bonus level.
  form().gameState = "endlevel1";
  form().stopPlaying();
  game->key(kEnter);
  ASSERT_EQ(state(), "bonus1");
  TForm1& f = form();
  // Counters that would end a level at zero have no effect here.
  f.timeLeft = 0;
  f.soldiersLeft = 0;
  postav& p = place(1, kindSoldier, "doprava", 300, 2, "vojak");
  // The bonus sprite appears at X 400 and is moved aside.
  f.bonusSprite->X = 600;  // out of the way of the click
  const std::vector<std::string> lines = clickAt(300, 480);
  // No trace line at all, not even a shot line, because the slot scan is skipped.
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(state(), "bonus1");
  EXPECT_TRUE(shows(*p.sprite, "vojak"));
  // The clock colour still follows timeLeft, and 0 is at most 10.
  EXPECT_EQ(f.Label2.Font.Color, ui::clRed);
  EXPECT_TRUE(f.DXDraw1.Visible && f.Label4.Visible);
}
