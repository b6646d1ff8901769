/*
 * Builds a game on a NullHost that shows nothing and drives it at construction to level 5 through
 * the password box: Enter, a click on "Heslo", the answer "krab", then Enter. After that, each
 * tick runs one frame timer call. Parts keeps the host, session, form and driver together behind
 * one pointer. error_ stays empty only if level 5 was reached.
 */
#include "frame_tick_game.h"

#include "headless/null_host.h"
#include "sdl/program_folder.h"
#include "session/game_session.h"

struct FrameTickGame::Parts {
  NullHost host;
  // The session is built from host, so host has to be declared above it and is constructed first.
  GameSession session{host};
  TForm1& form = session.form();
  GameDriver& driver = session.driver();
};

FrameTickGame::FrameTickGame(bool compose) : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  // The real pictures; the trace and the presented frames are not kept.
  p.host.realPictures = true;
  p.host.keepTrace = false;
  p.host.keepFrames = false;
  p.host.composeFrames = compose;
  p.host.programFolder = programFolder();
  // The queued answer the password box receives when it asks.
  p.host.inputAnswers.push_back("krab");
  if (!p.driver.start()) {
    error_ = "the game did not start: are images/ beside the benchmark?";
    return;
  }
  p.driver.key(13);  // the menu
  p.driver.mouseDown(394, 534, ui::TMouseButton::mbLeft);
  p.driver.mouseUp(394, 534, ui::TMouseButton::mbLeft);  // "Heslo": the level-5 password
  p.driver.key(13);                                      // the briefing: Timer4 starts
  // Moves the fake clock on in 10 ms steps, at most 100 times (1 s in all), running the timers
  // until Timer4 starts level 5.
  for (int i = 0; i < 100 && p.form.gameState != "level5"; ++i) {
    p.host.now += 10;
    p.driver.timers();
  }
  if (p.form.gameState != "level5") error_ = "level 5 did not start";
}

FrameTickGame::~FrameTickGame() = default;

bool FrameTickGame::ready() const {
  return error_.empty();
}

void FrameTickGame::tick() {
  // timeLeft is reset to 100 before every tick, so any number of ticks can run without the clock
  // running out.
  parts_->form.timeLeft = 100;
  parts_->form.DXTimer2Timer(0);
}

const void* FrameTickGame::surfaceData() const {
  return parts_->form.DXDraw1.surface().data();
}
