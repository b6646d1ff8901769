// The frame tick: aircraft, bomb, window soldier and the fifteen character slots move one step,
// the door penalty and the lose check, then the frame is drawn.
#include "Unit1.h"

bool TForm1::shows(const dx::TSprite* sprite, const char* picture) const {
  return sprite->Image == DXImageList1.find(picture);
}

const char* TForm1::rollCivilianPicture() {
  if (gameState == "level1") {
    rollB = Random(5) + 1;
    return rollB <= 2 ? "arabka" : rollB <= 4 ? "arabka1" : "arabka2";
  }
  rollB = Random(7) + 1;
  return rollB <= 2 ? "arab" : rollB <= 4 ? "arabka" : rollB <= 6 ? "arabka1" : "arabka2";
}

void TForm1::DXTimer2Timer(int) {
  // Window soldier, every level: gone at the deadline or once shot.
  if (planeSprite->X == -700 || shows(windowSprite, "boom")) windowSprite->Visible = false;

  // Aircraft, every level.
  if (shows(planeSprite, "boom")) {
    planeSprite->Image = DXImageList1.find("air");
    planeSprite->X = -2000;
  }
  planeSprite->X = planeSprite->X + 10;
  if (planeSprite->X > 1000) planeSprite->X = -2000;

  // Bomb, levels 4 and 5.
  if (gameState == "level4" || gameState == "level5") {
    if (planeSprite->X == 370) bombSprite->Visible = true;
    if (shows(bombSprite, "boom")) {
      bombSprite->Visible = false;
      timePenalty(20, "time2", bombSprite->X, bombSprite->Y);
      bombSprite->Image = DXImageList1.find("bomba");
      bombSprite->Y = 85;
    }
    if (bombSprite->Visible && bombSprite->Y < 170) bombSprite->Y = bombSprite->Y + 5;
    if (bombSprite->Y == 170) bombSprite->Image = DXImageList1.find("boom");
  }

  // Window soldier, level 5.
  if (gameState == "level5") {
    if (shows(windowSprite, "boom")) windowSprite->Image = DXImageList1.find("vojak2");
    if (planeSprite->X == -1000) windowSprite->Visible = true;
    if (planeSprite->X == -700 && windowSprite->Visible && shows(windowSprite, "vojak2")) {
      timePenalty(10, "time3", windowSprite->X, windowSprite->Y);
    }
  }

  for (slotIndex = 1; slotIndex <= 15; ++slotIndex) {
    postav& slot = postavy[slotIndex];
    dx::TImageSprite& s = *slot.sprite;
    // A character that was shot goes back into its wing with a new speed and picture.
    if (shows(&s, "boom")) {
      if (slot.direction == "dolava") {
        s.X = 1050;
      } else if (slot.direction == "doprava") {
        s.X = -250;
      }
      slot.speed = rollSpeed();
      if (slot.kind == kindDisguised) {
        s.Image = DXImageList1.find("arab");
      } else if (slot.kind == kindSoldier) {
        s.Image = DXImageList1.find("vojak");
      } else if (slot.kind == kindCivilian) {
        s.Image = DXImageList1.find(rollCivilianPicture());
      }
    }
    if (slot.direction == "doprava") {
      s.X = s.X + slot.speed;
    } else if (slot.direction == "dolava") {
      s.X = s.X - slot.speed;
    }
    if (slot.kind == kindDisguised && s.X > 200 && s.X < 600) s.Image = DXImageList1.find("vojak");
    if (s.X > 810 || (slot.kind == kindDisguised && s.X < -50)) slot.speed = rollSpeed();
    if (slot.kind == kindCivilian && (s.X > 810 || s.X < -50)) {
      if (s.X > 810 && slot.direction == "doprava") {
        s.X = -50;
      } else if (s.X < -50 && slot.direction == "dolava") {
        s.X = 850;
      }
      slot.speed = rollSpeed();
      s.Image = DXImageList1.find(rollCivilianPicture());
    }
    // A soldier at the cinema door costs five seconds and starts again from his edge.
    if (s.X > 360 && s.X < 400 && (slot.kind == kindSoldier || slot.kind == kindDisguised)) {
      hitSlot = slotIndex;
      timePenalty(5, "time", s.X, 400);
      drawFrame();
      if (slot.direction == "doprava") {
        s.X = -50;
      } else if (slot.direction == "dolava") {
        s.X = 850;
      }
    }
  }

  if (timeLeft <= 0) loseLevel();
  drawFrame();
}

void TForm1::loseLevel() {
  stopPlaying();
  gameState = "lose";
  showMemoText(loseText);
}
