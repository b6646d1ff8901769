// A whole game through the real handlers: level 1, the bonus level given up, levels 2 to 5, the
// closing text, the cinema and the menu. The player shoots soldiers where the form shows them,
// shoots down the aircraft and the window soldier, and never hits a civilian on purpose.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "game_fixture.h"

// Looks at every frame the game presents: it must equal composing the whole field (on a surface
// of its own, as every frame was once drawn), and it may differ from the frame before only inside
// the areas the present names.
class FrameWatch {
 public:
  explicit FrameWatch(HeadlessGame& game) : engine_(game.form.DXSpriteEngine1) {
    game.host.onPresent = [this](const dx::Surface& s, const std::vector<dx::Rect>& changed) {
      check(s, changed);
    };
  }
  int frames = 0;
  std::string fault;  // the first fault found

 private:
  void check(const dx::Surface& s, const std::vector<dx::Rect>& changed) {
    ++frames;
    engine_.draw(whole_);
    for (int y = 0; y < s.height() && fault.empty(); ++y) {
      const std::size_t bytes = sizeof(dx::Pixel) * s.width();
      const bool same = std::memcmp(s.row(y), whole_.row(y), bytes) == 0;
      if (same && std::memcmp(s.row(y), previous_.row(y), bytes) == 0) continue;
      for (int x = 0; x < s.width() && fault.empty(); ++x) {
        const std::string at = " at " + std::to_string(x) + "," + std::to_string(y) + " in frame " +
                               std::to_string(frames);
        if (s.pixel(x, y) != whole_.pixel(x, y)) fault = "not the whole compose" + at;
        if (s.pixel(x, y) == previous_.pixel(x, y)) continue;
        bool named = false;
        for (const dx::Rect& r : changed) {
          named = named || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
        }
        if (!named) fault = "a change outside the areas named" + at;
      }
    }
    previous_ = s;
  }

  const dx::TDXSpriteEngine& engine_;
  dx::Surface whole_;
  dx::Surface previous_;
};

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
  FrameWatch watch(*game);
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
  for (int step = 0; step < 40; ++step) game->moveMouse(200 + step * 10, 100 + step * 8);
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
  // Composed by areas, every frame was the whole field's.
  EXPECT_EQ(watch.fault, "");
  EXPECT_GT(watch.frames, 1000);
}
