// Screens and menu: the keyboard, leaving the intro, the menu's labels and highlight, and the
// operations that switch the memo, the menu and the playfield.
#include "Unit1.h"

// True only for the five exact strings "level1" to "level5". Escape and shooting act only in these
// states.
bool TForm1::isLevelState() const {
  return gameState == "level1" || gameState == "level2" || gameState == "level3" ||
         gameState == "level4" || gameState == "level5";
}

bool TForm1::isPrelevelState() const {
  return gameState == "prelevel1" || gameState == "prelevel2" || gameState == "prelevel3" ||
         gameState == "prelevel4" || gameState == "prelevel5";
}

// Sets the lead, reads it back through Memo1.Text() and appends each piece directly, with no
// separator, then shows the memo.
void TForm1::showMemoText(const std::string& lead, const std::vector<std::string>& pieces) {
  Memo1.SetText(lead);
  std::string text = Memo1.Text();
  for (const std::string& piece : pieces) text += piece;
  Memo1.SetText(text);
  Memo1.Show();
}

// Stops both timers and hides the counters and the playfield. It runs before any switch away from
// a level, whether by Escape or by a won level.
void TForm1::stopPlaying() {
  DXTimer2.Enabled = false;
  Timer1.SetEnabled(false);
  Label2.Hide();
  Label3.Hide();
  DXDraw1.Hide();
}

void TForm1::showMenu() {
  Image1.LoadFromFile("images/menu.jpg");
  Image1.Left = 0;
  Image1.Top = 0;
  Image1.Show();
  novahra.Show();
  heslo.Show();
  koniec.Show();
}

void TForm1::FormKeyPress(char& Key) {
  // Enter (13) or space (32) moves on through the text screens. Escape (27) acts only inside a
  // level.
  if (Key == 13 || Key == 32) {
    // Each test sees the state the tests before it left.
    if (gameState == "endlevel1") enterBonus();
    if (isPrelevelState()) Timer4.SetEnabled(true);
    // "cinema" is tested before "end", so one press on "end" reaches only "cinema"; a second press
    // is needed to get to the menu.
    if (gameState == "cinema") {
      gameState = "menu";
      novahra.Show();
      heslo.Show();
      koniec.Show();
      Image1.LoadFromFile("images/menu.jpg");
    }
    if (gameState == "end") {
      gameState = "cinema";
      Memo1.Hide();
      Image1.LoadFromFile("images/cinema.jpg");
      Image1.Show();
    }
    if (gameState == "lose" || gameState == "intro") {
      gameState = "menu";
      Memo1.Hide();
      Timer3.SetEnabled(false);
      showMenu();
    }
  } else if (Key == 27) {
    if (isLevelState()) {
      stopPlaying();
      gameState = "menu";
      showMenu();
    }
  }
}

// The intro ends on a click on the picture or the form, or when Timer3 fires. The guard makes any
// later click or tick do nothing outside the intro.
void TForm1::leaveIntro() {
  if (gameState != "intro") return;
  gameState = "menu";
  Timer3.SetEnabled(false);
  Image1.LoadFromFile("images/menu.jpg");
  Image1.Left = 0;
  Image1.Top = 0;
  novahra.Show();
  heslo.Show();
  koniec.Show();
}

void TForm1::Image1Click() {
  leaveIntro();
}
void TForm1::FormClick() {
  leaveIntro();
}
void TForm1::Timer3Timer() {
  leaveIntro();
}

void TForm1::novahraClick() {
  Image1.Hide();
  novahra.Hide();
  heslo.Hide();
  koniec.Hide();
  // This only sets the prelevel state. The level itself starts when Enter or space in FormKeyPress
  // enables Timer4.
  gameState = "prelevel1";
  showMemoText(briefing1);
}

void TForm1::koniecClick() {
  Close();
}

// nullptr, from Image1MouseMove, leaves all three labels white. Otherwise only the label under the
// pointer turns yellow.
void TForm1::highlight(const ui::TLabel* over) {
  for (ui::TLabel* label : {&novahra, &heslo, &koniec}) {
    label->Font.Color = label == over ? ui::clYellow : ui::clWhite;
  }
}

void TForm1::novahraMouseMove(int, int) {
  highlight(&novahra);
}
void TForm1::hesloMouseMove(int, int) {
  highlight(&heslo);
}
void TForm1::koniecMouseMove(int, int) {
  highlight(&koniec);
}
void TForm1::Image1MouseMove(int, int) {
  highlight(nullptr);
}
