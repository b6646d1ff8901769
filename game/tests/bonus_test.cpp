// The bonus level's pieces that come with the screens: entering it, the target's escape box, the
// give-up label's colours and giving up.
#include "game_fixture.h"

// Each test starts in "bonus1", reached by showing the end-of-level-1 screen directly and pressing
// Enter on it.
class BonusTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    startCleanly();
    game->key(13);
    form().Image1.Hide();
    form().novahra.Hide();
    form().heslo.Hide();
    form().koniec.Hide();
    form().gameState = "endlevel1";
    form().showMemoText(endlevel1Text);
    game->key(13);
    ASSERT_EQ(state(), "bonus1");
  }
  dx::TImageSprite& target() { return *form().bonusSprite; }
};

TEST_F(BonusTest, TargetJumpsOnlyFromInsideItsStrictBox) {
  struct Probe {
    int x, y;
    bool jumps;
  };
  // With the target at (400, 225), points 55 off sideways or 65 off vertically leave it in place,
  // while 54 and 64 make it jump, so both bounds of the box are strict.
  const Probe probes[] = {
      {400 - 55, 225, false}, {400 + 55, 225, false},     {400, 225 - 65, false},
      {400, 225 + 65, false}, {400 - 54, 225 + 64, true}, {400, 225, true},
  };
  for (const Probe& p : probes) {
    target().X = 400;
    target().Y = 225;
    int presents = game->host.presents;
    game->moveMouse(p.x, p.y);
    bool jumped = target().X != 400 || target().Y != 225;
    EXPECT_EQ(jumped, p.jumps) << p.x << "," << p.y;
    // A jump presents exactly one frame; a move without a jump presents none.
    EXPECT_EQ(game->host.presents, presents + (p.jumps ? 1 : 0));
    EXPECT_EQ(form().cursorPos.X, p.x);
    if (jumped) {
      // A target that jumped lands within 1..750 by 1..500.
      EXPECT_GE(target().X, 1);
      EXPECT_LE(target().X, 750);
      EXPECT_GE(target().Y, 1);
      EXPECT_LE(target().Y, 500);
    }
  }
}

TEST_F(BonusTest, GiveUpLabelIsRedUnderTheMouseAndYellowElsewhere) {
  game->moveMouse(400, 570);  // Label4
  EXPECT_EQ(form().Label4.Font.Color, ui::clRed);
  game->moveMouse(20, 20);  // the playfield
  EXPECT_EQ(form().Label4.Font.Color, ui::clYellow);
  game->moveMouse(400, 570);
  // Leaving the label for the bare window, off every control, turns it yellow again as well.
  game->moveMouse(780, 590);  // the bare window
  EXPECT_EQ(form().Label4.Font.Color, ui::clYellow);
}

TEST_F(BonusTest, GivingUpShowsTheSecondBriefing) {
  game->click(400, 570);
  EXPECT_EQ(state(), "prelevel2");
  EXPECT_FALSE(form().DXDraw1.Visible || form().Label4.Visible || target().Visible);
  EXPECT_TRUE(form().Memo1.Visible);
  EXPECT_NE(form().Memo1.Text().find("film !  Mimochodom"), std::string::npos) << "briefing2";
  for (int i = 1; i <= 15; ++i) EXPECT_FALSE(form().postavy[i].sprite->Visible);
  // Level 2 then starts with all fifteen slots.
  game->key(13);
  // Moving the host clock to Timer4's due time and firing the timers starts level 2.
  game->host.now = form().Timer4.Due();
  game->driver.timers();
  EXPECT_EQ(state(), "level2");
  for (int i = 1; i <= 15; ++i) EXPECT_TRUE(form().postavy[i].sprite->Visible) << i;
}

TEST_F(BonusTest, NewPlaceTakesXFromTheGeneratorFirst) {
  // The scripted 299 and 199 become 300 and 200: each coordinate is the drawn value plus one. X is
  // drawn first with 750, then Y with 500, matching the bounds checked above.
  form().randomGenerator().Script = {299, 199};
  const int presents = game->host.presents;
  game->moveMouse(410, 230);
  EXPECT_EQ(target().X, 300);
  EXPECT_EQ(target().Y, 200);
  EXPECT_EQ(form().randomGenerator().Calls,
            (std::vector<std::pair<int, int>>{{750, 299}, {500, 199}}));
  EXPECT_EQ(game->host.presents, presents + 1);
  // Landing under the cursor again, it jumps off on the next move.
  form().randomGenerator().Script = {409, 229, 0, 0};
  game->moveMouse(300, 200);
  EXPECT_EQ(target().X, 410);
  EXPECT_EQ(target().Y, 230);
  game->moveMouse(406, 235);
  EXPECT_EQ(target().X, 1);
  EXPECT_EQ(target().Y, 1);
}

TEST_F(BonusTest, LevelStartSeedsTheGeneratorFromTheHost) {
  // The seed is read from the host when startLevel runs; its first argument becomes soldiersLeft.
  game->host.seed = 777;
  form().startLevel(50, 15);
  EXPECT_EQ(form().randomGenerator().RandSeed, 777u);
  EXPECT_EQ(form().timeLeft, 100);
  EXPECT_EQ(form().soldiersLeft, 50);
  for (int i = 1; i <= 15; ++i) EXPECT_TRUE(form().postavy[i].sprite->Visible);
  EXPECT_TRUE(form().DXDraw1.Visible && form().Label2.Visible && form().Label3.Visible);
  EXPECT_FALSE(form().Image1.Visible);
}
