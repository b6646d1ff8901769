// Shooting: the left button at the characters and the window soldier, the right button at the
// aircraft, and the level result that every left click checks.
#include "Unit1.h"

namespace {

// Formats the point for trace lines; for example, (120, 45) becomes "120 45".
std::string at(ui::TPoint p) {
  return std::to_string(p.X) + " " + std::to_string(p.Y);
}

}  // namespace

void TForm1::DXDraw1Click() {
  cursorPos = host_.cursorPos();
  const double x = cursorPos.X;
  const double y = cursorPos.Y;
  bool windowHit = false;
  // The window box spans x 664 to 708 and y 261 to 319, both exclusive. It is tested in every
  // state, before the level test. windowHit keeps a window shot from also being traced as a miss.
  if (664 < x && x < 708 && 261 < y && y < 319 && windowSprite->Visible) {
    windowSprite->Image = DXImageList1.find("boom");
    windowHit = true;
    host_.trace("shot " + at(cursorPos) + " window");
    drawFrame();
  }
  if (isLevelState()) {
    int hit = 0;
    // Slots are tried in order 1 to 15, and the first whose box of ±50 by ±25 holds the point is
    // hit. Where figures overlap, the lower slot takes the shot.
    for (int k = 1; k <= 15; ++k) {
      const dx::TImageSprite& s = *postavy[k].sprite;
      if (s.X - 50 < x && x < s.X + 50 && s.Y - 25 < y && y < s.Y + 25) {
        hit = k;
        break;
      }
    }
    if (hit != 0) {
      hitSlot = hit;
      postav& slot = postavy[hitSlot];
      slot.sprite->Image = DXImageList1.find("boom");
      host_.trace("shot " + at(cursorPos) + " slot " + std::to_string(hitSlot) + " kind " +
                  std::to_string(slot.kind));
      // Only a soldier lowers the count, but the label is rewritten on any hit. A civilian costs 5
      // through timePenalty, with the marker placed at the sprite's X and y 400.
      if (slot.kind == kindSoldier) --soldiersLeft;
      Label3.Caption = "Vojakov:" + std::to_string(soldiersLeft);
      if (slot.kind == kindCivilian) {
        timePenalty(5, "time", slot.sprite->X, 400);
        drawFrame();
      }
      slot.sprite->Y = 480;
      drawFrame();
    } else if (!windowHit) {
      host_.trace("shot " + at(cursorPos) + " miss");
    }
  }
  checkResult();
}

// Order of checks: the clock turns red at 10 or less, the level is lost at 0 or less, then a level
// is won once no soldiers are left. The last two checks skip "bonus1".
void TForm1::checkResult() {
  if (timeLeft <= 10) Label2.Font.Color = ui::clRed;
  if (timeLeft <= 0 && gameState != "bonus1") loseLevel();
  if (soldiersLeft <= 0 && gameState != "bonus1") {
    stopPlaying();
    // Only level 1 ends in "endlevel1", which leads to the bonus through Enter. Levels 2 to 4 go
    // straight to the next briefing, and level 5 goes to "end".
    if (gameState == "level1") {
      gameState = "endlevel1";
      showMemoText(endlevel1Text);
    } else if (gameState == "level2") {
      gameState = "prelevel3";
      showMemoText(briefing3);
    } else if (gameState == "level3") {
      gameState = "prelevel4";
      showMemoText(briefing4);
    } else if (gameState == "level4") {
      gameState = "prelevel5";
      showMemoText(briefing5);
    } else if (gameState == "level5") {
      gameState = "end";
      showMemoText(winText);
    }
  }
}

void TForm1::FormContextPopup(ui::TPoint, bool&) {
  cursorPos = host_.cursorPos();
  // cursorPos is updated in every state. Planes can be hit only in levels 4 and 5.
  if (gameState != "level4" && gameState != "level5") return;
  const double x = cursorPos.X;
  const double y = cursorPos.Y;
  // The plane's box reaches ±65 across and ±21 down from its position, both exclusive.
  if (planeSprite->X - 65 < x && x < planeSprite->X + 65 && planeSprite->Y - 21 < y &&
      y < planeSprite->Y + 21) {
    planeSprite->Image = DXImageList1.find("boom");
    host_.trace("shot " + at(cursorPos) + " plane");
    drawFrame();
  } else {
    host_.trace("shot " + at(cursorPos) + " miss");
  }
}
