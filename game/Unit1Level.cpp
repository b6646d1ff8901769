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

namespace {

// The level table: the briefing's state, the level's state, the soldier target, the last
// visible slot, and how many of the first slots are soldiers and disguised soldiers (the rest
// are civilians).
struct LevelRow {
  const char* prelevel;
  const char* state;
  int level;
  int soldierTarget;
  int lastSlot;
  int soldiers;
  int disguised;
};

constexpr LevelRow kLevels[] = {
    {"prelevel1", "level1", 1, 30, 10, 3, 0}, {"prelevel2", "level2", 2, 50, 15, 3, 0},
    {"prelevel3", "level3", 3, 35, 15, 2, 2}, {"prelevel4", "level4", 4, 50, 15, 3, 0},
    {"prelevel5", "level5", 5, 50, 15, 3, 0},
};

}  // namespace

void TForm1::Timer4Timer() {
  // Only one row can match: a branch changes the state before any other test could see it.
  for (const LevelRow& row : kLevels) {
    if (gameState != row.prelevel) continue;
    beginLevel(row.state, row.level, row.soldierTarget, row.lastSlot);
    planeSprite->Visible = true;
    for (slotIndex = 1; slotIndex <= row.lastSlot; ++slotIndex) {
      if (slotIndex <= row.soldiers) {
        fillSoldier(kindSoldier);
      } else if (slotIndex <= row.soldiers + row.disguised) {
        fillSoldier(kindDisguised);
      } else {
        fillCivilian(row.level);
      }
    }
    break;
  }
  Label2.Font.Color = ui::clWhite;
  Label3.Caption = "Vojakov:" + std::to_string(soldiersLeft);
  Label2.Caption = "Čas:" + std::to_string(timeLeft);
  drawFrame();
  Timer4.SetEnabled(false);
  Timer1.SetEnabled(true);
  DXTimer2.Enabled = true;
}
