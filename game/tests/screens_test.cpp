// The chain of screens: leaving the intro, the menu, the keyboard in every state, the menu
// highlight and the failures of loading a screen picture.
#include "dx/open_file.h"
#include "game_fixture.h"

namespace {
// Key codes as the game's key handler receives them: 13 is Enter, 32 is Space and 27 is Esc.
constexpr char kEnter = 13;
constexpr char kSpace = 32;
constexpr char kEsc = 27;
}  // namespace

// Every test starts from a started game still in the intro; the helpers below reach later screens
// by setting the form's fields and state directly, so a test can begin on any screen without
// playing up to it.
class ScreensTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    startCleanly();
  }
  // The ASSERT here only returns from this helper, not from the test. Pressing Enter on the menu
  // changes nothing, so calling this while already on the menu still passes.
  void toMenu() {
    game->key(kEnter);
    ASSERT_EQ(state(), "menu");
  }
  // The menu is the menu picture at the window's top-left corner with all three of its labels.
  void expectMenuShown() {
    EXPECT_TRUE(form().Image1.Visible);
    EXPECT_EQ(form().Image1.FileName(), "images/menu.jpg");
    EXPECT_EQ(form().Image1.Left, 0);
    EXPECT_EQ(form().Image1.Top, 0);
    EXPECT_TRUE(menuLabelsVisible());
  }
  // Puts the game on a result screen as the gameplay leaves it.
  void showResult(const char* stateValue, const ScreenText& text) {
    // The state string the caller passes decides what the next key does; the memo text only
    // decides what is on screen.
    toMenu();
    form().Image1.Hide();
    form().novahra.Hide();
    form().heslo.Hide();
    form().koniec.Hide();
    form().gameState = stateValue;
    form().showMemoText(text);
  }
  // A running level as level setup leaves it.
  void playLevel(const char* stateValue) {
    // The click leads to the first briefing. Hiding the memo and overwriting the state then lets
    // any level name run without its own briefing. The clock Timer1 and the frame tick DXTimer2
    // are switched on by hand after startLevel.
    toMenu();
    game->click(100, 530);  // "Nová hra"
    form().Memo1.Hide();
    form().gameState = stateValue;
    form().startLevel(30, 10);
    form().Timer1.SetEnabled(true);
    form().DXTimer2.Enabled = true;
  }
};

TEST_F(ScreensTest, EveryIntroExitShowsTheMenu) {
  struct Exit {
    const char* name;
    std::function<void(HeadlessGame&)> act;
  };
  const Exit exits[] = {
      {"Enter", [](HeadlessGame& g) { g.key(kEnter); }},
      {"Space", [](HeadlessGame& g) { g.key(kSpace); }},
      {"click on the splash", [](HeadlessGame& g) { g.click(400, 300); }},
      {"click on the black window", [](HeadlessGame& g) { g.click(20, 20); }},
      {"click below the splash", [](HeadlessGame& g) { g.click(400, 590); }},
      {"17 seconds", [](HeadlessGame& g) { g.advance(17000); }},
  };
  // Each row rebuilds the fixture, so every exit starts from a fresh intro. The explicit TearDown
  // releases the previous game before the second SetUp; the fixture of the last row is torn down
  // by the framework as usual.
  for (const Exit& e : exits) {
    SCOPED_TRACE(e.name);
    TearDown();
    GameTest::SetUp();
    startCleanly();
    e.act(*game);
    EXPECT_EQ(state(), "menu");
    // Timer3 is the intro timeout, and every exit must stop it. If it kept running, it would fire
    // again later on the menu.
    EXPECT_FALSE(form().Timer3.Enabled());
    expectMenuShown();
    EXPECT_FALSE(form().Memo1.Visible);
  }
}

TEST_F(ScreensTest, IntroTimeoutWaitsSeventeenSecondsAndFiresOnce) {
  // 17 s from the end of start-up, when the timer was enabled.
  EXPECT_EQ(form().Timer3.Due(), 1000 + 17000);
  // This stops one millisecond short of the due time, so the state is still the intro. Start-up
  // ends at 1000 on the fake clock, so the total advance before the switch is 16999 ms.
  game->advance(form().Timer3.Due() - game->host.now - 1);
  EXPECT_EQ(state(), "intro");
  game->advance(1);
  EXPECT_EQ(state(), "menu");
  // This adds more than two further periods. The trace still holds a single "state menu", which
  // proves the timeout fired only once.
  game->advance(40000);
  EXPECT_EQ(game->host.traceLines,
            (std::vector<std::string>{"state intro", "activate", "state menu"}));
}

TEST_F(ScreensTest, OtherKeysAndEscDoNothingInTheIntroAndMenu) {
  // In the intro only Enter, Space, a click or the timeout move on; Esc, a letter and Tab are
  // ignored.
  for (char k : {kEsc, 'a', '\t'}) game->key(k);
  EXPECT_EQ(state(), "intro");
  toMenu();
  // On the menu the keys do nothing; only clicks on the labels act.
  for (char k : {kEsc, kEnter, kSpace}) game->key(k);
  EXPECT_EQ(state(), "menu");
  game->click(400, 300);  // the menu picture
  EXPECT_EQ(state(), "menu");
  EXPECT_EQ(game->host.messages.size(), 0u);
}

TEST_F(ScreensTest, NewGameShowsTheFirstBriefing) {
  toMenu();
  game->click(100, 530);
  EXPECT_EQ(state(), "prelevel1");
  EXPECT_FALSE(form().Image1.Visible);
  EXPECT_TRUE(menuLabelsHidden());
  EXPECT_TRUE(form().Memo1.Visible);
  // The memo text breaks lines with \r\n, so the level header is followed by a blank line.
  EXPECT_NE(form().Memo1.Text().find("LEVEL 1 \r\n\r\nV Afganistane"), std::string::npos);
  // The level start waits for Enter in the briefing.
  EXPECT_FALSE(form().Timer4.Enabled());
}

TEST_F(ScreensTest, NewGameAlsoWorksFromTheHesloState) {
  toMenu();
  form().gameState = "heslo";
  game->click(100, 530);
  EXPECT_EQ(state(), "prelevel1");
}

TEST_F(ScreensTest, EnterInABriefingArmsTheLevelStartOnce) {
  toMenu();
  game->click(100, 530);
  // Timeline: Enter at t sets the due time to t+10. Space at t+5 leaves that due time as it was.
  // Advancing 10 more reaches t+15, past the due time, so the first tick runs and turns the timer
  // off.
  game->advance(3);
  game->key(kEnter);
  ASSERT_TRUE(form().Timer4.Enabled());
  std::int64_t due = form().Timer4.Due();
  game->advance(5);
  game->key(kSpace);
  EXPECT_EQ(form().Timer4.Due(), due) << "a second key does not restart the 10 ms";
  EXPECT_EQ(state(), "prelevel1");
  game->advance(10);
  EXPECT_FALSE(form().Timer4.Enabled()) << "its first tick ran";
}

TEST_F(ScreensTest, EscDoesNothingOutsideALevel) {
  toMenu();
  game->click(100, 530);
  game->key(kEsc);
  EXPECT_EQ(state(), "prelevel1");
  EXPECT_TRUE(form().Memo1.Visible);
  // On result screens, the bonus level and the password state, Esc leaves the state as it is.
  for (const char* s : {"endlevel1", "lose", "end", "cinema", "bonus1", "heslo"}) {
    form().gameState = s;
    game->key(kEsc);
    EXPECT_EQ(state(), s);
  }
}

TEST_F(ScreensTest, EscInALevelStopsPlayAndShowsTheMenu) {
  // The loop reuses one fixture for all five levels. Each pass goes back through toMenu, which
  // holds because the previous pass ended on the menu.
  for (const char* level : {"level1", "level2", "level3", "level4", "level5"}) {
    SCOPED_TRACE(level);
    playLevel(level);
    form().Timer2.SetEnabled(true);
    game->key(kEsc);
    EXPECT_EQ(state(), "menu");
    EXPECT_FALSE(form().DXTimer2.Enabled);
    EXPECT_FALSE(form().Timer1.Enabled());
    EXPECT_TRUE(form().Timer2.Enabled()) << "a rising marker finishes on its own";
    EXPECT_FALSE(form().Label2.Visible || form().Label3.Visible || form().DXDraw1.Visible);
    expectMenuShown();
    // This puts the timer back so that the next level starts with no marker running.
    form().Timer2.SetEnabled(false);
  }
}

TEST_F(ScreensTest, EnterAndSpaceDoNothingDuringALevel) {
  playLevel("level1");
  game->key(kEnter);
  game->key(kSpace);
  EXPECT_EQ(state(), "level1");
  EXPECT_FALSE(form().Timer4.Enabled());
}

TEST_F(ScreensTest, EndShowsTheCinemaThenTheMenuThenNothing) {
  showResult("end", winText);
  game->key(kEnter);
  EXPECT_EQ(state(), "cinema");
  EXPECT_FALSE(form().Memo1.Visible);
  EXPECT_TRUE(form().Image1.Visible);
  EXPECT_EQ(form().Image1.FileName(), "images/cinema.jpg");
  EXPECT_TRUE(menuLabelsHidden());
  // In the cinema any key, Space included, returns to the menu.
  game->key(kSpace);
  EXPECT_EQ(state(), "menu");
  expectMenuShown();
  game->key(kEnter);
  EXPECT_EQ(state(), "menu");
}

TEST_F(ScreensTest, LoseReturnsToTheMenu) {
  showResult("lose", loseText);
  game->key(kSpace);
  EXPECT_EQ(state(), "menu");
  EXPECT_FALSE(form().Memo1.Visible);
  expectMenuShown();
}

TEST_F(ScreensTest, EnterAfterLevelOneEntersTheBonusLevel) {
  showResult("endlevel1", endlevel1Text);
  // The present count is taken before Enter, so the check proves that entering the bonus level
  // draws the playfield exactly once.
  int presents = game->host.presents;
  game->key(kEnter);
  EXPECT_EQ(state(), "bonus1");
  EXPECT_FALSE(form().Memo1.Visible);
  EXPECT_TRUE(form().DXDraw1.Visible && form().Label4.Visible);
  EXPECT_TRUE(form().bonusSprite->Visible);
  EXPECT_EQ(form().bonusSprite->X, 400);
  EXPECT_EQ(form().bonusSprite->Y, 225);
  EXPECT_EQ(game->host.presents, presents + 1);
  game->key(kEnter);
  game->key(kEsc);
  EXPECT_EQ(state(), "bonus1");
}

TEST_F(ScreensTest, KoniecEndsTheProgram) {
  toMenu();
  // This point lies on the koniec label, the third of the menu row.
  game->click(620, 530);
  EXPECT_TRUE(game->host.closed);
  EXPECT_TRUE(game->app.Terminated());
}

TEST_F(ScreensTest, MenuHighlightFollowsTheMouse) {
  toMenu();
  struct Row {
    int x, y;
    ui::TColor novahra, heslo, koniec;
  };
  const ui::TColor W = ui::clWhite, Y = ui::clYellow;
  // The y of 520 is above the row's 530 but still inside heslo's box. The point on the menu
  // picture leaves all three labels white.
  const Row rows[] = {
      {100, 530, Y, W, W}, {380, 530, W, Y, W}, {620, 530, W, W, Y},
      {400, 300, W, W, W}, {390, 520, W, Y, W},  // the heslo label's box
  };
  for (const Row& r : rows) {
    game->moveMouse(r.x, r.y);
    EXPECT_EQ(form().novahra.Font.Color, r.novahra) << r.x << "," << r.y;
    EXPECT_EQ(form().heslo.Font.Color, r.heslo) << r.x << "," << r.y;
    EXPECT_EQ(form().koniec.Font.Color, r.koniec) << r.x << "," << r.y;
  }
}

TEST_F(ScreensTest, HighlightStaysWhileTheMenuIsAway) {
  toMenu();
  game->moveMouse(100, 530);
  game->click(100, 530);
  // The highlight is only updated while the menu is shown.
  game->moveMouse(400, 300);  // over the briefing: the menu is hidden
  EXPECT_EQ(form().novahra.Font.Color, ui::clYellow);
  form().Memo1.Hide();
  // Setting the state skips the briefing and its Enter. Esc from the level then shows the menu
  // with the old highlight, since the mouse has not moved.
  form().gameState = "level1";
  form().startLevel(30, 10);
  game->key(kEsc);
  EXPECT_EQ(state(), "menu");
  EXPECT_EQ(form().novahra.Font.Color, ui::clYellow);
}

TEST_F(ScreensTest, CursorDependsOnTheControlUnderThePointer) {
  toMenu();
  EXPECT_EQ(form().CursorAt(100, 530), ui::crHandPoint);  // novahra
  EXPECT_EQ(form().CursorAt(400, 300), ui::crDefault);    // the menu picture
  form().Label4.Show();
  EXPECT_EQ(form().CursorAt(400, 570), ui::crHandPoint);  // Label4
  form().DXDraw1.Show();
  // Once shown, the playfield lies over the menu picture and gives its own cursor; (790, 590) is
  // outside every control.
  EXPECT_EQ(form().CursorAt(400, 300), ui::crHSplit);   // the playfield, above the picture
  EXPECT_EQ(form().CursorAt(790, 590), ui::crDefault);  // the bare window
}

TEST_F(ScreensTest, ClicksOnTheMemoGoToTheWindow) {
  toMenu();
  game->click(100, 530);
  // No control is found at the memo's place, so the click goes to the window, and a window click
  // in a briefing changes nothing.
  EXPECT_EQ(form().ControlAt(400, 300), nullptr);
  game->click(400, 300);
  EXPECT_EQ(state(), "prelevel1");
}

TEST_F(ScreensTest, MissingMenuPictureLeavesTheIntroHalfDone) {
  // Erasing the entry from the host's picture table is what makes the load fail.
  game->host.jpegs.erase("images/menu.jpg");
  game->key(kEnter);
  ASSERT_EQ(game->host.messages.size(), 1u);
  EXPECT_EQ(game->host.messages[0].second,
            "Cannot open file " + dx::shownFileName("images/menu.jpg"));
  // The state and the stopped timeout were set before the failed load. The intro picture stays
  // where it was, at Left 249, and the labels stay hidden.
  EXPECT_EQ(state(), "menu");
  EXPECT_FALSE(form().Timer3.Enabled());
  EXPECT_EQ(form().Image1.FileName(), "images/korvalis.jpg");
  EXPECT_EQ(form().Image1.Left, 249);
  EXPECT_TRUE(menuLabelsHidden());
  game->advance(20000);
  EXPECT_EQ(game->host.messages.size(), 1u) << "the intro timeout is stopped";
}

TEST_F(ScreensTest, MissingMenuPictureAfterTheTimeoutAndOnLose) {
  game->host.jpegs.erase("images/menu.jpg");
  // The timeout path ends in the same single failure message.
  game->advance(17000);
  EXPECT_EQ(state(), "menu");
  EXPECT_EQ(game->host.messages.size(), 1u);
  form().gameState = "lose";
  form().showMemoText(loseText);
  game->key(kEnter);
  EXPECT_EQ(state(), "menu");
  EXPECT_FALSE(form().Memo1.Visible) << "steps before the load stand";
  EXPECT_EQ(game->host.messages.size(), 2u);
}

TEST_F(ScreensTest, MissingCinemaPictureStopsBeforeShowingIt) {
  showResult("end", winText);
  // The menu picture loaded fine inside showResult; only the cinema picture is removed, and only
  // afterwards.
  game->host.jpegs.erase("images/cinema.jpg");
  game->key(kEnter);
  ASSERT_EQ(game->host.messages.size(), 1u);
  EXPECT_EQ(game->host.messages[0].second,
            "Cannot open file " + dx::shownFileName("images/cinema.jpg"));
  // The state changes and the memo is hidden before the load. Image1 is hidden as well, so nothing
  // is shown on this screen.
  EXPECT_EQ(state(), "cinema");
  EXPECT_FALSE(form().Memo1.Visible);
  EXPECT_FALSE(form().Image1.Visible);
  game->key(kEnter);  // the next key still leads to the menu
  EXPECT_EQ(state(), "menu");
}
