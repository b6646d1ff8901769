// Start-up: the window's first screen, the sprite world in creation order, and start-up errors.
#include "dx/file_bytes.h"
#include "dx/open_file.h"
#include "game_fixture.h"

using StartupTest = GameTest;

// After a clean start the state is intro, and the first trace line records it. Only the splash
// image is visible, at its given bounds.
TEST_F(StartupTest, ShowsSplashAndStartsIntroTimeout) {
  startCleanly();
  TForm1& f = form();
  EXPECT_EQ(state(), "intro");
  EXPECT_EQ(game->host.traceLines.front(), "state intro");
  EXPECT_TRUE(f.Image1.Visible);
  EXPECT_EQ(f.Image1.FileName(), "images/korvalis.jpg");
  EXPECT_EQ(f.Image1.Left, 249);
  EXPECT_EQ(f.Image1.Top, 81);
  EXPECT_EQ(f.Image1.Width, 302);
  EXPECT_EQ(f.Image1.Height, 437);
  EXPECT_TRUE(menuLabelsHidden());
  EXPECT_FALSE(f.DXDraw1.Visible || f.Memo1.Visible || f.Label2.Visible || f.Label3.Visible ||
               f.Label4.Visible);
  // `Timer3` is the only timer running after start-up; the failure test reads it as the sign that
  // start-up's last step was reached.
  EXPECT_TRUE(f.Timer3.Enabled());
  EXPECT_FALSE(f.Timer1.Enabled() || f.Timer2.Enabled() || f.Timer4.Enabled() ||
               f.DXTimer1.Enabled || f.DXTimer2.Enabled);
  // `slotIndex` is 16, one past slot 15, the last slot that gets a sprite in the next test.
  EXPECT_EQ(f.slotIndex, 16);
  // The program folder became the current directory, so the relative names were found there.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder_));
}

// Checks each special sprite's picture name, position, visibility and Z order, then checks that
// slots 1 to 15 are blank.
TEST_F(StartupTest, CreatesSpecialAndSlotSpritesAsDesigned) {
  startCleanly();
  TForm1& f = form();
  struct Expect {
    dx::TSprite* sprite;
    const char* picture;
    double x, y;
    bool visible;
    int z;
  };
  const Expect expected[] = {
      {f.backSprite, "back", 0, 0, true, -2},     {f.penaltySprite, "time", 0, 0, false, 0},
      {f.bonusSprite, "zibat", 0, 0, false, 0},   {f.planeSprite, "air", -2000, 50, false, 0},
      {f.bombSprite, "bomba", 370, 85, false, 0}, {f.windowSprite, "vojak2", 686, 290, false, 0},
  };
  for (const Expect& e : expected) {
    ASSERT_NE(e.sprite, nullptr) << e.picture;
    EXPECT_EQ(e.sprite->Image->name, e.picture);
    EXPECT_EQ(e.sprite->X, e.x) << e.picture;
    EXPECT_EQ(e.sprite->Y, e.y) << e.picture;
    EXPECT_EQ(e.sprite->Visible, e.visible) << e.picture;
    EXPECT_EQ(e.sprite->Z(), e.z) << e.picture;
  }
  // The back picture is looked up in `DXImageList2`, while the slot pictures come from
  // `DXImageList1`.
  EXPECT_EQ(f.backSprite->Image, f.DXImageList2.find("back"));
  for (int i = 1; i <= 15; ++i) {
    const postav& slot = f.postavy[i];
    ASSERT_NE(slot.sprite, nullptr);
    EXPECT_EQ(slot.sprite->Image, f.DXImageList1.find("nic"));
    EXPECT_FALSE(slot.sprite->Visible);
    EXPECT_EQ(slot.sprite->X, 0);
    EXPECT_EQ(slot.speed, 0);
    EXPECT_EQ(slot.kind, 0);
    EXPECT_EQ(slot.direction, "");
  }
  // `postavy` is used from index 1; slots above 15 get no sprite at start-up.
  for (int i = 16; i <= 100; ++i) EXPECT_EQ(f.postavy[i].sprite, nullptr);
  // 6 special sprites plus 15 slots give 21 sprites in the engine.
  EXPECT_EQ(f.DXSpriteEngine1.count(), 21u);
}

// Slots 1 and 2 share a spot, and the pixel there must be slot 1's; the penalty sprite then covers
// both.
TEST_F(StartupTest, CreationOrderPutsSlotOneOverSlotTwoAndMarkerOverAll) {
  startCleanly();
  TForm1& f = form();
  const dx::Picture* soldier = f.DXImageList1.find("vojak");
  const dx::Picture* civilian = f.DXImageList1.find("arabka");
  for (int i : {1, 2}) {
    f.postavy[i].sprite->X = 100;
    f.postavy[i].sprite->Y = 100;
    f.postavy[i].sprite->Visible = true;
  }
  f.postavy[1].sprite->Image = soldier;
  f.postavy[2].sprite->Image = civilian;
  f.drawFrame();
  // Each fixture figure is one solid colour distinct from the others, so the single pixel at the
  // sprites' corner tells which sprite is on top.
  EXPECT_EQ(game->host.lastPresented.pixel(100, 100), soldier->pixel(0, 0));
  f.penaltySprite->X = 100;
  f.penaltySprite->Y = 100;
  f.penaltySprite->Visible = true;
  f.drawFrame();
  EXPECT_EQ(game->host.lastPresented.pixel(100, 100), f.penaltySprite->Image->pixel(0, 0));
}

// Pixel indices are row * 32 + column: (row 5, col 15) lies on the vertical bar, (row 15, col 5)
// on the horizontal bar, and (15, 15) is the central gap.
TEST_F(StartupTest, InstallsCrosshairForThePlayfieldCursor) {
  startCleanly();
  const auto& cursors = form().Screen.Cursors;
  ASSERT_EQ(cursors.count(ui::crHSplit), 1u);
  const ui::CursorImage& c = cursors.at(ui::crHSplit);
  EXPECT_EQ(c.width, 32);
  EXPECT_EQ(c.height, 32);
  EXPECT_EQ(c.hotX, 0);
  EXPECT_EQ(c.hotY, 0);
  EXPECT_EQ(c.pixels[0], 0u) << "the hot spot pixel is transparent ground";
  EXPECT_EQ(c.pixels[5 * 32 + 15], 0xFF000000u) << "vertical bar";
  EXPECT_EQ(c.pixels[15 * 32 + 5], 0xFF000000u) << "horizontal bar";
  EXPECT_EQ(c.pixels[15 * 32 + 15], 0u) << "gap at the centre";
}

// `start` already activated once, so at least one frame was presented; each further activation
// presents exactly one more and leaves the state unchanged.
TEST_F(StartupTest, ActivationRedrawsThePlayfield) {
  startCleanly();
  int before = game->host.presents;
  EXPECT_GE(before, 1) << "the first activation after start-up draws a frame";
  game->activate();
  EXPECT_EQ(game->host.presents, before + 1);
  EXPECT_EQ(state(), "intro");
}

// A start-up error is shown and stops start-up at its step; without the whole sprite world the
// game cannot be played, so Start() reports it for the program to end.
TEST_F(StartupTest, FailuresShowTheirMessageAndStopAtTheirStep) {
  // `omitFigures` are left out of `postavy.dxg`, `omitBack` skips `back.dxg`, and `omitJpeg`
  // removes a host screen picture; spritesCreated is the engine's count when start-up stops.
  struct Case {
    const char* name;
    std::vector<std::string> omitFigures;
    bool omitBack;
    const char* omitJpeg;
    const char* message;
    int spritesCreated;
  };
  // A missing file fails before any sprite exists, and a missing "nic" leaves 7 sprites, one more
  // than a missing "vojak2", so the slots come after the special sprites.
  const Case cases[] = {
      {"back.dxg", {}, true, nullptr, "Cannot open file images/back.dxg", 0},
      {"korvalis", {}, false, "images/korvalis.jpg", "Cannot open file images/korvalis.jpg", 0},
      {"vojak2", {"vojak2"}, false, nullptr, "Image 'vojak2' not found", 6},
      {"nic", {"nic"}, false, nullptr, "Image 'nic' not found", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh folder and game, so one case's omissions do not carry into the next.
    TearDown();
    SetUp();
    if (c.omitJpeg) game->host.jpegs.erase(c.omitJpeg);
    startGame(c.omitFigures, c.omitBack);
    EXPECT_FALSE(started);
    ASSERT_EQ(game->host.messages.size(), 1u);
    EXPECT_EQ(game->host.messages[0].first, "cinegard");
    // File names in messages are written as the platform writes them.
    EXPECT_EQ(game->host.messages[0].second, dx::shownFileName(c.message));
    EXPECT_EQ(state(), "intro") << "the steps before the failure stand";
    // Enabling `Timer3` is start-up's last step, so it staying off shows start-up stopped early.
    EXPECT_FALSE(form().Timer3.Enabled()) << "the last step was not reached";
    EXPECT_EQ(form().DXSpriteEngine1.count(), static_cast<std::size_t>(c.spritesCreated));
  }
}

// After one good start, `postavy.dxg` is deleted and a second game on the same folder must report
// the relative path, not the full path under the folder.
TEST_F(StartupTest, MissingCollectionFileNamesTheRelativePath) {
  startGame({}, false);
  ASSERT_TRUE(started);
  std::filesystem::remove(folder_ / "images" / "postavy.dxg");
  HeadlessGame second;
  second.host.programFolder = folder_.string();
  // The second game gets the screen pictures, so only the missing collection can make it fail.
  addFixtureScreens(second.host);
  EXPECT_FALSE(second.start());
  ASSERT_EQ(second.host.messages.size(), 1u);
  EXPECT_EQ(second.host.messages[0].second,
            "Cannot open file " + dx::shownFileName("images/postavy.dxg"));
}

// The collections are read through the host: bytes it holds are used without any file on disk,
// and a damaged one is reported under the name the game gave.
TEST_F(StartupTest, CollectionsAreTheBytesTheHostGives) {
  // Both collections are copied from disk into `host.files`, and then the images folder is
  // deleted, so a successful start proves the bytes came from the host.
  writeFixtureCollections(folder_.string());
  for (const char* name : {"images/postavy.dxg", "images/back.dxg"}) {
    game->host.files[name] = dx::readFileBytes((folder_ / name).string());
  }
  std::filesystem::remove_all(folder_ / "images");
  EXPECT_TRUE(game->start());
  EXPECT_TRUE(game->host.messages.empty());
  EXPECT_EQ(form().DXImageList1.count(), fixtureFigureNames().size());

  TearDown();
  SetUp();
  writeFixtureCollections(folder_.string());
  // The host's bytes for `back.dxg` take the place of the file on disk and must fail as a
  // truncated header.
  game->host.files["images/back.dxg"] = {'C', 'D', 'X', 'G', 1, 0};
  EXPECT_FALSE(game->start());
  ASSERT_EQ(game->host.messages.size(), 1u);
  EXPECT_EQ(game->host.messages[0].second, "images/back.dxg: truncated header");
}

// All special sprites and two slots at one spot: taking away the top one at a time shows the
// stack from the marker down to slot 15, which is the reverse of the creation order.
TEST_F(StartupTest, SpecialSpritesStackInReverseCreationOrder) {
  startCleanly();
  TForm1& f = form();
  // Slots 1 and 15 get different pictures so that each can be told apart from the other and from
  // the blank default.
  f.postavy[1].sprite->Image = f.DXImageList1.find("vojak");
  f.postavy[15].sprite->Image = f.DXImageList1.find("arabka");
  dx::TImageSprite* const topToBottom[] = {f.penaltySprite,     f.bonusSprite,  f.planeSprite,
                                           f.bombSprite,        f.windowSprite, f.postavy[1].sprite,
                                           f.postavy[15].sprite};
  for (dx::TImageSprite* s : topToBottom) {
    s->X = 100;
    s->Y = 100;
    s->Visible = true;
  }
  // Each frame shows the topmost visible sprite; hiding it uncovers the next one, and once all are
  // hidden the back shows.
  for (dx::TImageSprite* s : topToBottom) {
    f.drawFrame();
    EXPECT_EQ(game->host.lastPresented.pixel(100, 100), s->Image->pixel(0, 0)) << s->Image->name;
    s->Visible = false;
  }
  f.drawFrame();
  EXPECT_EQ(game->host.lastPresented.pixel(100, 100), f.backSprite->Image->pixel(0, 0));
}
