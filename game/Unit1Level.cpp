// Level setup: the deferred level start (Timer4Timer) and the common start of every level.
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

void TForm1::beginLevel(const char* state, int level, int soldierTarget, int lastVisibleSlot) {
  Memo1.Hide();
  gameState = state;
  resetLevelLeftovers(level);
  startLevel(soldierTarget, lastVisibleSlot);
  host_.trace("level " + std::to_string(level) + " soldiers " + std::to_string(soldierTarget));
}

// What an earlier level may have left behind. Level 1 uses slots 1 to 10 only: slots 11 to 15
// go back to their start-up state, so civilians of a later level do not walk on in it. Every
// level starts with the window soldier hidden and the bomb back on the aircraft, so a bomb
// caught in mid-fall is not drawn frozen in a level without bombs.
void TForm1::resetLevelLeftovers(int level) {
  if (level == 1) {
    for (int i = 11; i <= 15; ++i) {
      postav& slot = postavy[i];
      slot.sprite->Image = DXImageList1.find("nic");
      slot.sprite->X = 0;
      slot.sprite->Y = 0;
      slot.sprite->Visible = false;
      slot.speed = 0;
      slot.kind = 0;
      slot.direction.clear();
    }
  }
  windowSprite->Visible = false;
  windowSprite->Image = DXImageList1.find("vojak2");
  bombSprite->Visible = false;
  bombSprite->Image = DXImageList1.find("bomba");
  bombSprite->X = 370;
  bombSprite->Y = 85;
}

int TForm1::rollSpeed() {
  rollB = Random(4) + 1;
  return 2 * rollB;
}

void TForm1::rollDirectionAndStart(postav& slot, bool soldier) {
  rollA = Random(2) + 1;
  slot.direction = rollA == 1 ? "dolava" : "doprava";
  if (soldier) {
    // When slots 1 and 2 walk the same way, slot 3 walks the other way.
    if (postavy[1].direction == "dolava" && postavy[2].direction == "dolava") {
      postavy[3].direction = "doprava";
    } else if (postavy[1].direction == "doprava" && postavy[2].direction == "doprava") {
      postavy[3].direction = "dolava";
    }
  }
  rollB = Random(99) + 1;
  slot.sprite->X = slot.direction == "doprava" ? -rollB : 800 + rollB;
  slot.sprite->Y = 480;
}

void TForm1::fillSoldier(int kind) {
  postav& slot = postavy[slotIndex];
  slot.sprite->Image = DXImageList1.find(kind == kindSoldier ? "vojak" : "arab");
  slot.kind = kind;
  slot.speed = rollSpeed();
  rollDirectionAndStart(slot, true);
}

void TForm1::fillCivilian(int level) {
  postav& slot = postavy[slotIndex];
  const char* picture;
  if (level == 1) {
    rollA = Random(4) + 1;
    picture = rollA <= 2 ? "arabka" : rollA == 3 ? "arabka1" : "arabka2";
  } else {
    rollA = Random(7) + 1;
    picture = rollA <= 2 ? "arabka" : rollA <= 4 ? "arabka1" : rollA <= 6 ? "arabka2" : "arab";
  }
  slot.sprite->Image = DXImageList1.find(picture);
  slot.kind = kindCivilian;
  slot.speed = rollSpeed();
  rollDirectionAndStart(slot, false);
}

void TForm1::Timer4Timer() {
  int level = 0;
  int soldiers = 0;
  int disguised = 0;
  int lastSlot = 15;
  if (gameState == "prelevel1") {
    level = 1;
    soldiers = 3;
    lastSlot = 10;
    beginLevel("level1", 1, 30, 10);
  } else if (gameState == "prelevel2" || gameState == "prelevel4") {
    level = gameState == "prelevel2" ? 2 : 4;
    soldiers = 3;
    beginLevel(level == 2 ? "level2" : "level4", level, 50, 15);
  } else if (gameState == "prelevel5") {
    level = 5;
    soldiers = 3;
    beginLevel("level5", 5, 50, 15);
  } else if (gameState == "prelevel3") {
    level = 3;
    soldiers = 2;
    disguised = 2;
    beginLevel("level3", 3, 35, 15);
  }
  if (level != 0) {
    planeSprite->Visible = true;
    for (slotIndex = 1; slotIndex <= lastSlot; ++slotIndex) {
      if (slotIndex <= soldiers) {
        fillSoldier(kindSoldier);
      } else if (slotIndex <= soldiers + disguised) {
        fillSoldier(kindDisguised);
      } else {
        fillCivilian(level);
      }
    }
  }
  Label2.Font.Color = ui::clWhite;
  Label3.Caption = "Vojakov:" + std::to_string(soldiersLeft);
  Label2.Caption = "Čas:" + std::to_string(timeLeft);
  drawFrame();
  Timer4.SetEnabled(false);
  Timer1.SetEnabled(true);
  DXTimer2.Enabled = true;
}
