// The level clock (Timer1), the rising penalty marker (Timer2) and time penalties.
#include "Unit1.h"

void TForm1::Timer1Timer() {
  --timeLeft;
  Label2.Caption = "Čas:" + std::to_string(timeLeft);
  // The red stays until Timer4Timer sets the clock label back to white at the next level's start.
  if (timeLeft <= 10) Label2.Font.Color = ui::clRed;
  host_.trace("clock " + std::to_string(timeLeft));
}

void TForm1::Timer2Timer() {
  // The marker rises 2 per tick for ticks 1 to 24, 48 in all, and is hidden on tick 25.
  ++markerTicks;
  if (markerTicks == 25) {
    Timer2.SetEnabled(false);
    penaltySprite->Visible = false;
    return;
  }
  penaltySprite->Y = penaltySprite->Y - 2;
}

void TForm1::showPenaltyMarker(const std::string& pictureName, double x, double y) {
  penaltySprite->Image = DXImageList1.find(pictureName);
  penaltySprite->X = x;
  penaltySprite->Y = y;
  penaltySprite->Visible = true;
  markerTicks = 0;
  Timer2.SetEnabled(true);
}

void TForm1::timePenalty(int seconds, const char* picture, double x, double y) {
  // timeLeft may go below zero here. The loss is only checked at the end of DXTimer2Timer.
  timeLeft -= seconds;
  Label2.Caption = "Čas:" + std::to_string(timeLeft);
  host_.trace("penalty " + std::to_string(seconds) + " " + picture + " " +
              std::to_string(timeLeft));
  showPenaltyMarker(picture, x, y);
}
