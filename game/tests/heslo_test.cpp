// The level passwords of the menu's "Heslo" label.
#include "play_fixture.h"

// Fixture for the menu's password box: each answer is queued on the headless host before the click
// that opens the box.
class HesloTest : public PlayTest {
 protected:
  // Clicks "Heslo" with the given answer of the box (nullptr: Cancel).
  void enter(const char* answer) {
    // Nothing is queued for nullptr, so the box returns its default, which the tests treat as
    // Cancel.
    if (answer) game->host.inputAnswers.push_back(answer);
    game->click(390, 530);
  }
};

// Only the all-lower, capitalised and all-upper forms are accepted; mixed case, a leading or
// trailing space, an empty entry and an unknown word leave the game in state "heslo".
TEST_F(HesloTest, ExactlyThreeSpellingsOpenEachBriefing) {
  struct Case {
    const char* entry;
    const char* state;  // "heslo": refused
    const char* text;
    bool aircraft;
  };
  const Case cases[] = {
      {"stol", "prelevel2", "film ! Mimochodom", false},
      {"Stol", "prelevel2", "film ! Mimochodom", false},
      {"STOL", "prelevel2", "film ! Mimochodom", false},
      {"hradby", "prelevel3", "HESLO: HRADBY", false},
      {"Hradby", "prelevel3", "HESLO: HRADBY", false},
      {"HRADBY", "prelevel3", "HESLO: HRADBY", false},
      {"kominari", "prelevel4", "HESLO: KOMINARI", true},
      {"Kominari", "prelevel4", "HESLO: KOMINARI", true},
      {"KOMINARI", "prelevel4", "HESLO: KOMINARI", true},
      {"krab", "prelevel5", "Aby si to mal", true},
      {"Krab", "prelevel5", "Aby si to mal", true},
      {"KRAB", "prelevel5", "Aby si to mal", true},
      {"sTOL", "heslo", nullptr, false},
      {"StoL", "heslo", nullptr, false},
      {"HRADBy", "heslo", nullptr, false},
      {"KomiNari", "heslo", nullptr, false},
      {" krab", "heslo", nullptr, false},
      {"krab ", "heslo", nullptr, false},
      {"STOL ", "heslo", nullptr, false},
      {"", "heslo", nullptr, false},
      {"kino", "heslo", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.entry + "'");
    // Each case restarts the fixture so that an earlier accepted password leaves no briefing or
    // visibility behind.
    TearDown();
    SetUp();
    enter(c.entry);
    // Every case, the empty one included, must use up its queued answer, which shows that the box
    // was opened exactly once.
    EXPECT_TRUE(game->host.inputAnswers.empty());
    EXPECT_EQ(state(), c.state);
    EXPECT_EQ(form().planeSprite->Visible, c.aircraft);
    if (c.text) {
      EXPECT_TRUE(menuLabelsHidden());
      EXPECT_FALSE(form().Image1.Visible);
      EXPECT_TRUE(form().Memo1.Visible);
      EXPECT_NE(form().Memo1.Text().find(c.text), std::string::npos);
    } else {
      EXPECT_TRUE(menuLabelsVisible());
      EXPECT_TRUE(form().Image1.Visible);
      EXPECT_FALSE(form().Memo1.Visible);
    }
  }
}

// The box starts empty on every click: after an accepted password, a later Cancel (which
// returns the box's default) opens nothing. The level itself starts as after a won level.
TEST_F(HesloTest, BoxStartsEmptyAndCancelDoesNothing) {
  enter("krab");
  ASSERT_EQ(state(), "prelevel5");
  game->key(kEnter);
  runLevelStart();
  EXPECT_EQ(state(), "level5");
  EXPECT_EQ(form().soldiersLeft, 50);
  game->key(kEsc);
  ASSERT_EQ(state(), "menu");
  // If the box kept "krab" from the earlier click, this Cancel would open the level 5 briefing
  // again.
  enter(nullptr);
  EXPECT_EQ(state(), "heslo");
  EXPECT_TRUE(menuLabelsVisible());
  // In state "heslo", Enter is expected to change nothing.
  game->key(kEnter);
  EXPECT_EQ(state(), "heslo");
  // "Nová hra" still works from here.
  game->click(100, 530);
  EXPECT_EQ(state(), "prelevel1");
}

TEST_F(HesloTest, PasswordAfterALostGameStartsWithAFreshClock) {
  playLevel(2);
  quietSlots();
  // One firing of Timer1 runs the clock out with soldiers still left, which turns the label red;
  // the next frame tick then finds the level lost.
  form().soldiersLeft = 7;
  form().timeLeft = 1;
  fire(form().Timer1);
  ASSERT_EQ(form().Label2.Font.Color, ui::clRed);
  game->ticks(1);
  ASSERT_EQ(state(), "lose");
  game->key(kEnter);
  ASSERT_EQ(state(), "menu");
  enter("Hradby");
  ASSERT_EQ(state(), "prelevel3");
  game->key(kEnter);
  runLevelStart();
  EXPECT_EQ(state(), "level3");
  // The level started by password gets a full clock, level 3's target of 35 and a white label,
  // whatever the lost game left behind.
  EXPECT_EQ(form().timeLeft, 100);
  EXPECT_EQ(form().soldiersLeft, 35);
  EXPECT_EQ(form().Label2.Caption, "Čas:100");
  EXPECT_EQ(form().Label3.Caption, "Vojakov:35");
  EXPECT_EQ(form().Label2.Font.Color, ui::clWhite);
  EXPECT_TRUE(form().Timer1.Enabled() && form().DXTimer2.Enabled);
}
