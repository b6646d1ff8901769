#pragma once
// The game's window and all its state: controls, timers, picture collections, the sprite world
// and the game's globals, with the handlers that react to the window's events.
#include <array>
#include <string>
#include <vector>

#include "dx/image_list.h"
#include "dx/sprite_engine.h"
#include "dx/tdxdraw.h"
#include "dx/tdxtimer.h"
#include "host.h"
#include "texts.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/runtime_random.h"
#include "ui/timage.h"
#include "ui/tlabel.h"
#include "ui/tmemo.h"
#include "ui/tpanel.h"
#include "ui/ttimer.h"

constexpr int kindSoldier = 1;
constexpr int kindCivilian = 2;
constexpr int kindDisguised = 3;
// The key code the front ends give the keyboard's Pause key (P pauses too).
constexpr char kPauseKey = 19;

// One character slot.
struct postav {
  dx::TImageSprite* sprite = nullptr;
  int speed = 0;
  int kind = 0;
  std::string direction;  // "dolava" (walking left) or "doprava" (walking right)
};

// The game's state string. Every change is written to the host's trace as "state <value>".
class GameState {
 public:
  explicit GameState(Host& host) : host_(host) {}
  GameState& operator=(const std::string& value) {
    if (value != value_) {
      value_ = value;
      host_.trace("state " + value_);
    }
    return *this;
  }
  const std::string& str() const { return value_; }
  bool operator==(const char* other) const { return value_ == other; }
  bool operator!=(const char* other) const { return value_ != other; }

 private:
  Host& host_;
  std::string value_;
};

class TForm1 : public ui::TForm {
 public:
  explicit TForm1(ui::TApplication& application);

  // Runs FormCreate. Returns false when start-up could not create the whole sprite world (the
  // message has been shown); the game cannot be played then and the program should end.
  bool Start();
  bool SpritesCreated() const;

  // Start-up.
  void FormCreate();

  // Shared operations.
  void drawFrame();
  void showMemoText(const std::string& lead, const std::vector<std::string>& pieces);
  void showMemoText(const ScreenText& text) { showMemoText(text.lead, text.pieces); }
  void stopPlaying();
  void showMenu();
  void startLevel(int soldierTarget, int lastVisibleSlot);
  void showPenaltyMarker(const std::string& pictureName, double x, double y);
  void enterBonus();

  // The pause, during a level or the bonus level: P or the Pause key stops the frame tick and
  // the window timers and shows "PAUZA" on the playfield until pressed again; Esc ends it and
  // leaves the level as usual. Called for every key before FormKeyPress; true when the key was
  // taken (keys other than Esc do nothing while paused).
  bool PauseKey(char key);
  bool Paused() const { return Application.Paused(); }

  // Handlers of the window, its controls and timers.
  void FormClick();
  void FormKeyPress(char& Key);
  void FormMouseMove(int X, int Y);
  void FormContextPopup(ui::TPoint MousePos, bool& Handled);
  void Image1Click();
  void Image1MouseMove(int X, int Y);
  void novahraClick();
  void koniecClick();
  void hesloClick();
  void novahraMouseMove(int X, int Y);
  void hesloMouseMove(int X, int Y);
  void koniecMouseMove(int X, int Y);
  void Label4Click();
  void Label4MouseMove(int X, int Y);
  void DXDraw1Click();
  void DXDraw1MouseMove(int X, int Y);
  void DXTimer1Activate();
  void DXTimer2Timer(int LagCount);
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Timer4Timer();

  // The runtime's generator.
  int Random(int n) { return random_.Random(n); }
  void Randomize() { random_.RandSeed = host_.randomSeed(); }
  ui::TRandom& randomGenerator() { return random_; }

  // Controls, bottom to top: Image1 and the labels, then the windowed DXDraw1 and Memo1.
  ui::TImage Image1;
  ui::TLabel Label2;
  ui::TLabel Label3;
  ui::TLabel Label4;
  ui::TLabel novahra;
  ui::TLabel heslo;
  ui::TLabel koniec;
  dx::TDXDraw DXDraw1;
  ui::TMemo Memo1;
  // Over the playfield while the game is paused, so the street cannot be aimed at.
  ui::TPanel pauseCover;
  ui::TLabel pauza;  // "PAUZA" over the playfield while the game is paused

  // Components without a window.
  dx::TDXSpriteEngine DXSpriteEngine1;
  dx::TDXImageList DXImageList1;
  dx::TDXImageList DXImageList2;
  dx::TDXTimer DXTimer1;
  dx::TDXTimer DXTimer2;
  ui::TTimer Timer1;
  ui::TTimer Timer2;
  ui::TTimer Timer3;
  ui::TTimer Timer4;

  // The game's globals.
  GameState gameState;
  int timeLeft = 0;
  int soldiersLeft = 0;
  int markerTicks = 0;
  int hitSlot = 0;
  int slotIndex = 0;
  int rollA = 0;
  int rollB = 0;
  ui::TPoint cursorPos;
  dx::TBackgroundSprite* backSprite = nullptr;
  dx::TImageSprite* penaltySprite = nullptr;
  dx::TImageSprite* bonusSprite = nullptr;
  dx::TImageSprite* planeSprite = nullptr;
  dx::TImageSprite* bombSprite = nullptr;
  dx::TImageSprite* windowSprite = nullptr;
  std::array<postav, 101> postavy;  // slots 1 to 100; 1 to 15 are used, index 0 is not

 private:
  // Level setup.
  void beginLevel(const char* state, int level, int soldierTarget, int lastVisibleSlot);
  void resetLevelLeftovers(int level);
  int rollSpeed();
  void rollDirectionAndStart(postav& slot, bool soldier);
  void fillSoldier(int kind);
  void fillCivilian(int level);
  // Frame update, penalties and results.
  bool shows(const dx::TSprite* sprite, const char* picture) const;
  const char* rollCivilianPicture();
  void timePenalty(int seconds, const char* picture, double x, double y);
  void loseLevel();
  void checkResult();

  void leaveIntro();
  void setPaused(bool paused);
  void highlight(const ui::TLabel* over);
  bool isLevelState() const;
  bool isPrelevelState() const;

  Host& host_;
  ui::TRandom random_;
};
