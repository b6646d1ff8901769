#pragma once
// A started game taken to the menu, with helpers to start a level through its briefing, to fire
// one window timer, to quiet the character slots and to read pictures and trace lines.
#include <string>
#include <vector>

#include "game_fixture.h"

class PlayTest : public GameTest {
 protected:
  static constexpr char kEnter = 13;
  static constexpr char kEsc = 27;

  void SetUp() override {
    GameTest::SetUp();
    startCleanly();
    game->key(kEnter);  // the intro gives way to the menu
  }

  // Shows level n's briefing as the game leaves it, then Enter and the first tick of Timer4.
  void toBriefing(int level) {
    form().stopPlaying();
    form().Image1.Hide();
    form().novahra.Hide();
    form().heslo.Hide();
    form().koniec.Hide();
    form().gameState = "prelevel" + std::to_string(level);
    form().showMemoText(briefing1);
  }
  void playLevel(int level) {
    toBriefing(level);
    game->key(kEnter);
    runLevelStart();
  }
  // The first tick of Timer4, with no frame tick after it.
  void runLevelStart() {
    ASSERT_TRUE(form().Timer4.Enabled());
    fire(form().Timer4);
  }
  // Moves the fake clock to the timer's due time and runs the due timers once.
  void fire(ui::TTimer& timer) {
    game->host.now = timer.Due();
    game->driver.timers();
  }

  // Slots that neither move, nor roll, nor can be hit on the playfield.
  void quietSlots() {
    for (int k = 1; k <= 15; ++k) {
      postav& p = form().postavy[k];
      p.kind = 0;
      p.direction.clear();
      p.speed = 0;
      p.sprite->X = -5000;
      p.sprite->Y = 480;
      p.sprite->Image = picture("nic");
    }
  }
  // Puts slot k at (x, 480) walking the given way.
  postav& place(int k, int kind, const char* direction, double x, int speed, const char* pic) {
    postav& p = form().postavy[k];
    p.kind = kind;
    p.direction = direction;
    p.speed = speed;
    p.sprite->X = x;
    p.sprite->Y = 480;
    p.sprite->Visible = true;
    p.sprite->Image = picture(pic);
    return p;
  }

  dx::TImageSprite& slot(int k) { return *form().postavy[k].sprite; }
  const dx::Picture* picture(const char* name) { return form().DXImageList1.find(name); }
  bool shows(const dx::TSprite& s, const char* name) { return s.Image == picture(name); }
  std::string pictureOf(const dx::TSprite& s) { return s.Image ? s.Image->name : ""; }

  ui::TRandom& rng() { return form().randomGenerator(); }
  void script(const std::vector<int>& values) {
    rng().Script.assign(values.begin(), values.end());
    rng().Calls.clear();
  }

  // Trace lines written since mark (a size of traceLines taken earlier).
  std::vector<std::string> traceSince(std::size_t mark) {
    const auto& t = game->host.traceLines;
    return std::vector<std::string>(t.begin() + static_cast<std::ptrdiff_t>(mark), t.end());
  }
  std::size_t traceMark() { return game->host.traceLines.size(); }
};
