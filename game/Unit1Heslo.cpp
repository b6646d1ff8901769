// The level passwords of the menu's "Heslo" label.
#include "Unit1.h"

namespace {

struct PasswordRow {
  // Only these three spellings are accepted; a mixed form such as "sTOL" matches no row.
  const char* spellings[3];
  const char* state;
  const ScreenText* text;
  bool showsAircraft;
};

}  // namespace

void TForm1::hesloClick() {
  static const PasswordRow rows[] = {
      {{"stol", "Stol", "STOL"}, "prelevel2", &briefing2p, false},
      {{"hradby", "Hradby", "HRADBY"}, "prelevel3", &briefing3, false},
      {{"kominari", "Kominari", "KOMINARI"}, "prelevel4", &briefing4, true},
      {{"krab", "Krab", "KRAB"}, "prelevel5", &briefing5p, true},
  };
  // If no row matches, the state stays "heslo" and the menu stays on screen.
  gameState = "heslo";
  const std::string entry = host_.inputBox("Zu zuvi !", "Zadaj heslo", "");
  for (const PasswordRow& row : rows) {
    bool match = false;
    for (const char* spelling : row.spellings) match = match || entry == spelling;
    if (!match) continue;
    Image1.Hide();
    novahra.Hide();
    heslo.Hide();
    koniec.Hide();
    gameState = row.state;
    // Only the passwords for the last two levels make the aircraft visible during their briefing.
    if (row.showsAircraft) planeSprite->Visible = true;
    showMemoText(*row.text);
    return;
  }
}
