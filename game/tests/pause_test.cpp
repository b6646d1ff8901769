// The pause: P or the Pause key during a level or the bonus level freezes the frame tick and the
// window timers, shows "PAUZA" over a covered street, takes no mouse input, and lets everything
// go on where it stopped.
#include "play_fixture.h"
#include "tests/support/layout_canvas.h"

class PauseTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    playLevel(2);
    quietSlots();
  }
  std::vector<std::string> clockLines(std::size_t mark) {
    std::vector<std::string> out;
    for (const std::string& l : traceSince(mark)) {
      if (l.rfind("clock ", 0) == 0) out.push_back(l);
    }
    return out;
  }
};

TEST_F(PauseTest, FreezesTheClockTheMarkerAndTheStreetUntilPressedAgain) {
  TForm1& f = form();
  place(1, kindSoldier, "doprava", 50, 1, "vojak");
  game->advance(1450);  // one clock tick, about half a second into the next
  f.showPenaltyMarker("time", 300, 400);
  game->advance(50);  // the marker rises
  ASSERT_EQ(f.timeLeft, 99);
  ASSERT_TRUE(f.penaltySprite->Visible);
  const double x = slot(1).X;
  const double markerY = f.penaltySprite->Y;
  const std::int64_t clockDue = f.Timer1.Due();
  const std::int64_t pausedAt = game->host.now;

  std::size_t mark = traceMark();
  game->key('p');
  EXPECT_TRUE(f.Paused());
  EXPECT_TRUE(f.pauza.Visible);
  // Centred on the playfield, in the game's bold yellow.
  EXPECT_EQ(f.pauza.Left, (800 - f.pauza.Width) / 2);
  EXPECT_EQ(f.pauza.Top, (550 - f.pauza.Height) / 2);
  EXPECT_EQ(f.pauza.Font.Color, ui::clYellow);
  EXPECT_TRUE(f.pauza.Font.Bold);

  game->advance(10000);
  game->click(static_cast<int>(slot(1).X), 480);  // no shot while paused
  game->key(13);
  EXPECT_EQ(slot(1).X, x);
  EXPECT_EQ(f.penaltySprite->Y, markerY);
  EXPECT_EQ(f.timeLeft, 99);
  EXPECT_EQ(state(), "level2");
  EXPECT_EQ(traceSince(mark), std::vector<std::string>{"pause on"});

  const std::int64_t resumedAt = game->host.now;
  game->key(kPauseKey);
  EXPECT_FALSE(f.Paused());
  EXPECT_FALSE(f.pauza.Visible);
  // The clock goes on with the time it had left.
  EXPECT_EQ(f.Timer1.Due(), clockDue + (resumedAt - pausedAt));
  game->advance(f.Timer1.Due() - game->host.now + 20);
  EXPECT_EQ(clockLines(mark), std::vector<std::string>{"clock 98"});
  EXPECT_GT(slot(1).X, x);
  EXPECT_LT(f.penaltySprite->Y, markerY);
  EXPECT_EQ(traceSince(mark).front(), "pause on");
  EXPECT_EQ(traceSince(mark)[1], "pause off");
}

TEST_F(PauseTest, EscEndsThePauseAndLeavesTheLevel) {
  game->key('P');
  ASSERT_TRUE(form().Paused());
  std::size_t mark = traceMark();
  game->key(kEsc);
  EXPECT_FALSE(form().Paused());
  EXPECT_FALSE(form().pauza.Visible);
  EXPECT_EQ(state(), "menu");
  EXPECT_EQ(traceSince(mark), (std::vector<std::string>{"pause off", "state menu"}));
  // Timers run again on the menu (none is due here, but the loop is not frozen).
  EXPECT_FALSE(game->app.Paused());
}

TEST_F(PauseTest, OnlyDuringALevelOrTheBonusLevel) {
  game->key(kEsc);  // the menu
  std::size_t mark = traceMark();
  game->key('p');
  EXPECT_FALSE(form().Paused());
  EXPECT_TRUE(traceSince(mark).empty());
  form().enterBonus();
  game->key('p');
  EXPECT_TRUE(form().Paused());
  // The bonus target does not run from a pointer that moves onto it while paused.
  const double bx = form().bonusSprite->X;
  game->moveMouse(static_cast<int>(bx), static_cast<int>(form().bonusSprite->Y));
  EXPECT_EQ(form().bonusSprite->X, bx);
  game->key('p');
  EXPECT_FALSE(form().Paused());
}

TEST_F(PauseTest, CoversTheStreetUntilResumedAndThenShowsItWhole) {
  TForm1& f = form();
  const dx::Surface& presented = game->host.lastPresented;
  game->ticks(2);
  const dx::Surface street = presented;
  LayoutCanvas before(presented);
  before.paint(f);
  int streetPixels = 0;
  for (int y = 0; y < 550; ++y) {
    for (int x = 0; x < 800; ++x) {
      ASSERT_EQ(before.pixel(x, y), street.pixel(x, y) & 0xFFFFFFu) << x << " " << y;
      streetPixels += before.pixel(x, y) != 0;
    }
  }
  ASSERT_GT(streetPixels, 800 * 550 / 2) << "the street is drawn";

  game->key('p');
  game->advance(3000);
  game->moveMouse(400, 300);
  LayoutCanvas paused(presented);
  paused.paint(f);
  // Black but for "PAUZA"; the labels below the playfield as they were.
  int yellow = 0;
  for (int y = 0; y < 550; ++y) {
    for (int x = 0; x < 800; ++x) {
      const std::uint32_t p = paused.pixel(x, y);
      if (p == ui::clYellow && f.pauza.Contains(x, y)) {
        ++yellow;
      } else {
        ASSERT_EQ(p, 0u) << "the street shows at " << x << " " << y;
      }
    }
  }
  EXPECT_GT(yellow, 0) << "PAUZA";
  for (int y = 550; y < 600; ++y) {
    for (int x = 0; x < 800; ++x)
      ASSERT_EQ(paused.pixel(x, y), before.pixel(x, y)) << x << " " << y;
  }

  // Resumed: the whole street again, in the window and in the next frame.
  game->key('p');
  game->ticks(1);
  EXPECT_FALSE(f.pauseCover.Visible);
  LayoutCanvas resumed(presented);
  resumed.paint(f);
  for (int y = 0; y < 550; ++y) {
    for (int x = 0; x < 800; ++x) {
      ASSERT_EQ(presented.pixel(x, y), street.pixel(x, y)) << x << " " << y;
      ASSERT_EQ(resumed.pixel(x, y), before.pixel(x, y)) << x << " " << y;
    }
  }
}
