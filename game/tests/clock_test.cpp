// The level clock and the rising penalty marker.
#include "play_fixture.h"

// Starts each test in level 2 with the character slots quieted, so only the clock, the marker and
// what a test places can change the time.
class ClockTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    playLevel(2);
    quietSlots();
  }
};

TEST_F(ClockTest, ClockTurnsRedFromTen) {
  TForm1& f = form();
  // From 12, the first clock tick shows 11 in white and the second shows 10, the first value drawn
  // in red.
  f.timeLeft = 12;
  std::size_t mark = traceMark();
  fire(f.Timer1);
  EXPECT_EQ(f.Label2.Caption, "Čas:11");
  EXPECT_EQ(f.Label2.Font.Color, ui::clWhite);
  fire(f.Timer1);
  EXPECT_EQ(f.Label2.Caption, "Čas:10");
  EXPECT_EQ(f.Label2.Font.Color, ui::clRed);
  EXPECT_EQ(traceSince(mark), (std::vector<std::string>{"clock 11", "clock 10"}));
}

TEST_F(ClockTest, ClockAtZeroEndsTheLevelOnTheNextFrameTick) {
  TForm1& f = form();
  f.timeLeft = 1;
  fire(f.Timer1);
  EXPECT_EQ(f.Label2.Caption, "Čas:0");
  EXPECT_EQ(state(), "level2") << "the clock does not end the level itself";
  // After reaching zero, Timer1 is still armed one second ahead; only the next frame tick turns
  // the state to "lose".
  EXPECT_EQ(f.Timer1.Due(), game->host.now + 1000);
  game->ticks(1);
  EXPECT_EQ(state(), "lose");
}

// A penalty does not colour the label; the next clock tick does.
TEST_F(ClockTest, PenaltyToTenOrBelowLeavesTheLabelWhiteUntilTheNextClockTick) {
  TForm1& f = form();
  f.timeLeft = 14;
  // With the clock stopped, only the door penalty can change the time: 14 - 5 = 9.
  f.Timer1.SetEnabled(false);
  // Moving right at speed 6 from 355, the soldier lands on 361, inside the door zone of 360 < X <
  // 400.
  place(1, kindSoldier, "doprava", 355, 6, "vojak");
  game->ticks(1);
  ASSERT_EQ(f.timeLeft, 9);
  EXPECT_EQ(f.Label2.Caption, "Čas:9");
  EXPECT_EQ(f.Label2.Font.Color, ui::clWhite);
  f.Timer1.SetEnabled(true);
  fire(f.Timer1);
  EXPECT_EQ(f.Label2.Caption, "Čas:8");
  EXPECT_EQ(f.Label2.Font.Color, ui::clRed);
}

// The marker rises 2 pixels on each of 24 ticks of Timer2 and is hidden on the 25th, 48 pixels
// above where it was shown.
TEST_F(ClockTest, MarkerRisesFor24TicksAndHidesOnThe25th) {
  TForm1& f = form();
  // Showing the marker resets markerTicks to 0 and arms Timer2 10 ms ahead.
  f.showPenaltyMarker("time2", 370, 170);
  EXPECT_TRUE(f.penaltySprite->Visible);
  EXPECT_EQ(f.markerTicks, 0);
  EXPECT_EQ(f.Timer2.Due(), game->host.now + 10);
  for (int t = 1; t <= 24; ++t) {
    fire(f.Timer2);
    ASSERT_EQ(f.penaltySprite->Y, 170 - 2 * t);
    ASSERT_TRUE(f.penaltySprite->Visible);
    ASSERT_TRUE(f.Timer2.Enabled());
  }
  fire(f.Timer2);
  EXPECT_FALSE(f.penaltySprite->Visible);
  EXPECT_FALSE(f.Timer2.Enabled());
  // The 25th tick hides the marker without moving it, so Y stays at 170 - 2 * 24 = 122.
  EXPECT_EQ(f.penaltySprite->Y, 170 - 48);
  EXPECT_EQ(f.markerTicks, 25);
  // A later penalty rises the whole way again.
  f.showPenaltyMarker("time3", 686, 290);
  for (int t = 1; t <= 25; ++t) fire(f.Timer2);
  EXPECT_FALSE(f.penaltySprite->Visible);
  EXPECT_EQ(f.penaltySprite->Y, 290 - 48);
}

TEST_F(ClockTest, SecondPenaltyRestartsTheMarker) {
  TForm1& f = form();
  f.showPenaltyMarker("time", 100, 400);
  // Ten ticks raise the marker by 20 pixels, from 400 to 380.
  for (int t = 1; t <= 10; ++t) fire(f.Timer2);
  ASSERT_EQ(f.penaltySprite->Y, 380);
  f.showPenaltyMarker("time2", 370, 170);
  EXPECT_EQ(pictureOf(*f.penaltySprite), "time2");
  EXPECT_EQ(f.penaltySprite->X, 370);
  EXPECT_EQ(f.penaltySprite->Y, 170);
  EXPECT_EQ(f.markerTicks, 0);
  for (int t = 1; t <= 24; ++t) fire(f.Timer2);
  EXPECT_TRUE(f.penaltySprite->Visible);
  fire(f.Timer2);
  EXPECT_FALSE(f.penaltySprite->Visible);
  EXPECT_EQ(f.penaltySprite->Y, 170 - 48);
}

TEST_F(ClockTest, RisingMarkerFinishesAfterTheLevelEnds) {
  TForm1& f = form();
  f.showPenaltyMarker("time", 200, 400);
  fire(f.Timer2);
  game->key(kEsc);
  ASSERT_EQ(state(), "menu");
  EXPECT_TRUE(f.Timer2.Enabled());
  // Leaving for the menu does not stop Timer2; 1000 ms covers the remaining 24 ticks of 10 ms.
  game->advance(1000);
  EXPECT_FALSE(f.penaltySprite->Visible);
  EXPECT_FALSE(f.Timer2.Enabled());
  EXPECT_EQ(f.penaltySprite->Y, 400 - 48);
}
