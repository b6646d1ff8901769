// The pause: P or the Pause key during a level or the bonus level.
#include "Unit1.h"

bool TForm1::PauseKey(char key) {
  const bool pauseKey = key == 'p' || key == 'P' || key == kPauseKey;
  if (Paused()) {
    if (pauseKey || key == 27) setPaused(false);
    return key != 27;
  }
  if (!pauseKey || !(isLevelState() || gameState == "bonus1")) return false;
  setPaused(true);
  return true;
}

void TForm1::setPaused(bool paused) {
  if (paused) {
    Application.Pause();
    pauseCover.Show();
    pauza.Show();
  } else {
    Application.Resume();
    pauseCover.Hide();
    pauza.Hide();
  }
  host_.trace(paused ? "pause on" : "pause off");
}
