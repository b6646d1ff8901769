// A whole game through the real handlers: level 1, the bonus level given up, levels 2 to 5, the
// closing text, the cinema and the menu. The player shoots soldiers where the form shows them,
// shoots down the aircraft and the window soldier, and never hits a civilian on purpose.
#include <algorithm>
#include <cmath>

#include "game_fixture.h"

class CampaignTest : public GameTest {
 protected:
  static constexpr char kEnter = 13;

  // One move of the player; returns false when there was nothing to shoot.
  bool shootSomething() {
    TForm1& f = form();
    const dx::Picture* boom = f.DXImageList1.find("boom");
    const bool rocket = state() == "level4" || state() == "level5";
    if (rocket && f.planeSprite->Image != boom && f.planeSprite->X > 0 && f.planeSprite->X < 800) {
      game->rightClick(static_cast<int>(f.planeSprite->X), 50);
      return true;
    }
    if (f.windowSprite->Visible && f.windowSprite->Image != boom) {
      game->click(686, 290);
      return true;
    }
    for (int k = 1; k <= 15; ++k) {
      const postav& p = f.postavy[k];
      const double x = p.sprite->X;
      if (p.kind != kindSoldier || p.sprite->Image == boom || x <= -49 || x >= 849) continue;
      const int cx = std::clamp(static_cast<int>(std::lround(x)), 0, 799);
      bool covered = false;
      for (int j = 1; j < k; ++j) {
        const dx::TImageSprite& s = *f.postavy[j].sprite;
        covered = covered || (s.X - 50 < cx && cx < s.X + 50 && s.Y - 25 < 480 && 480 < s.Y + 25);
      }
      if (covered) continue;
      game->click(cx, 480);
      return true;
    }
    return false;
  }
  // Plays the running level until it ends; returns the state it ends in.
  std::string playOut() {
    const std::string level = state();
    for (int step = 0; step < 100000 && state() == level; ++step) {
      if (!shootSomething()) game->ticks(1);
    }
    return state();
  }
  void startBriefedLevel(const char* level) {
    game->key(kEnter);
    game->advance(20);
    ASSERT_EQ(state(), level);
  }
};

TEST_F(CampaignTest, WholeGameFromMenuToCinema) {
  game->host.seed = 31337;
  startCleanly();
  game->key(kEnter);
  ASSERT_EQ(state(), "menu");
  game->click(100, 530);
  ASSERT_EQ(state(), "prelevel1");
  startBriefedLevel("level1");
  ASSERT_EQ(playOut(), "endlevel1");
  game->key(kEnter);
  ASSERT_EQ(state(), "bonus1");
  game->moveMouse(400, 225);
  EXPECT_NE(form().bonusSprite->X, 400) << "the target escapes";
  game->click(400, 570);  // "OK. Vzdávam sa !"
  ASSERT_EQ(state(), "prelevel2");
  const char* next[] = {"prelevel3", "prelevel4", "prelevel5", "end"};
  for (int level = 2; level <= 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    startBriefedLevel(("level" + std::to_string(level)).c_str());
    EXPECT_EQ(form().postavy[15].sprite->Visible, true);
    ASSERT_EQ(playOut(), next[level - 2]);
    EXPECT_GT(form().timeLeft, 0);
  }
  EXPECT_NE(form().Memo1.Text().find("VYHRAL SI !!!"), std::string::npos);
  game->key(kEnter);
  EXPECT_EQ(state(), "cinema");
  EXPECT_EQ(form().Image1.FileName(), "images/cinema.jpg");
  game->key(kEnter);
  EXPECT_EQ(state(), "menu");
  EXPECT_TRUE(menuLabelsVisible());
  // Every shot the player fired was handled in play and named what it hit.
  int soldiersShot = 0;
  for (const std::string& line : game->host.traceLines) {
    if (line.rfind("shot ", 0) == 0 && line.find(" kind 1") != std::string::npos) ++soldiersShot;
  }
  EXPECT_EQ(soldiersShot, 30 + 50 + 35 + 50 + 50);
}
