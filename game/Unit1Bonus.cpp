// The bonus level after level 1: a target that cannot be caught, and the give-up label.
#include "Unit1.h"

void TForm1::enterBonus() {
  gameState = "bonus1";
  // Characters from the level that just ended are hidden, so only the target shows.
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
  // The position comes from the host, not from the handler's arguments.
  cursorPos = host_.cursorPos();
  if (gameState != "bonus1") return;
  Label4.Font.Color = ui::clYellow;
  const double x = cursorPos.X;
  const double y = cursorPos.Y;
  // The cursor is caught within a 110 by 130 box around the target. With the target at 400,225, a
  // cursor at x 345–455 (exclusive) and y 160–290 makes it jump to X 1–750, Y 1–500.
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
  // Giving up moves on to level 2's briefing, as if the bonus were over.
  gameState = "prelevel2";
  showMemoText(briefing2);
}
