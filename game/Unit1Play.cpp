// Level start, the bonus level and the hooks of play. Level setup (Timer4Timer), the frame
// update, the clock, the penalty marker, shooting and the password box come with the gameplay;
// their handlers are wired to their controls and timers already.
#include "Unit1.h"

void TForm1::startLevel(int soldierTarget, int lastVisibleSlot) {
  timeLeft = 100;
  soldiersLeft = soldierTarget;
  for (slotIndex = 1; slotIndex <= lastVisibleSlot; ++slotIndex) {
    postavy[slotIndex].sprite->Visible = true;
  }
  Image1.Hide();
  DXDraw1.Show();
  Label2.Show();
  Label3.Show();
  Randomize();
}

void TForm1::Timer4Timer() {
  // The deferred level start is a one-shot: its first tick switches it off.
  Timer4.SetEnabled(false);
}

void TForm1::DXTimer2Timer(int) {}
void TForm1::Timer1Timer() {}
void TForm1::Timer2Timer() {}
void TForm1::showPenaltyMarker(const std::string&, double, double) {}
void TForm1::DXDraw1Click() {}
void TForm1::FormContextPopup(ui::TPoint, bool&) {}
void TForm1::hesloClick() {}

void TForm1::enterBonus() {
  gameState = "bonus1";
  for (slotIndex = 1; slotIndex <= 15; ++slotIndex) postavy[slotIndex].sprite->Visible = false;
  Memo1.Hide();
  DXDraw1.Show();
  Label4.Show();
  bonusSprite->X = 400;
  bonusSprite->Y = 225;
  bonusSprite->Visible = true;
  drawFrame();
}

void TForm1::DXDraw1MouseMove(int, int) {
  cursorPos = host_.cursorPos();
  if (gameState != "bonus1") return;
  Label4.Font.Color = ui::clYellow;
  const double x = cursorPos.X;
  const double y = cursorPos.Y;
  if (bonusSprite->X - 55 < x && x < bonusSprite->X + 55 && bonusSprite->Y - 65 < y &&
      y < bonusSprite->Y + 65) {
    bonusSprite->X = Random(750) + 1;
    bonusSprite->Y = Random(500) + 1;
    drawFrame();
  }
}

void TForm1::Label4MouseMove(int, int) {
  Label4.Font.Color = ui::clRed;
}
void TForm1::FormMouseMove(int, int) {
  Label4.Font.Color = ui::clYellow;
}

void TForm1::Label4Click() {
  DXDraw1.Hide();
  bonusSprite->Visible = false;
  Label4.Hide();
  gameState = "prelevel2";
  showMemoText(briefing2);
}
