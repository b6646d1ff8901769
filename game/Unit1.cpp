// The window's design (controls, timers and their settings), start-up and drawing.
#include "Unit1.h"

#include "ui/screen_cursors.h"

namespace {

// Every label set up here starts hidden.
void setupLabel(ui::TLabel& label, int left, int top, int width, int height,
                const std::string& caption, ui::TColor color, int fontHeight) {
  label.SetBounds(left, top, width, height);
  label.Caption = caption;
  label.Font.Color = color;
  label.Font.Height = fontHeight;
  label.Visible = false;
}

}  // namespace

// The loaders capture application by reference, so the application must outlive the form.
TForm1::TForm1(ui::TApplication& application)
    : ui::TForm("Form1", application),
      Image1("Image1",
             [&application](const std::string& f) { return application.host().loadJpeg(f); }),
      Label2("Label2"),
      Label3("Label3"),
      Label4("Label4"),
      novahra("novahra"),
      heslo("heslo"),
      koniec("koniec"),
      DXDraw1("DXDraw1"),
      Memo1("Memo1"),
      pauseCover("pauseCover"),
      pauza("pauza"),
      DXImageList1([&application](const std::string& f) { return application.host().readFile(f); }),
      DXImageList2([&application](const std::string& f) { return application.host().readFile(f); }),
      DXTimer1("DXTimer1"),
      DXTimer2("DXTimer2"),
      Timer1("Timer1", 1000, application.clock),
      Timer2("Timer2", 10, application.clock),
      Timer3("Timer3", 17000, application.clock),
      Timer4("Timer4", 10, application.clock),
      gameState(application.host()),
      host_(application.host()) {
  Color = ui::clBlack;
  Caption = "Form1";

  Image1.SetBounds(0, 0, 302, 437);
  Image1.Visible = true;

  setupLabel(Label2, 16, 560, 90, 27, "Čas:100", ui::clWhite, 24);
  setupLabel(Label3, 590, 560, 126, 27, "Vojakov:30", ui::clWhite, 24);
  setupLabel(Label4, 312, 560, 198, 27, "OK. Vzdávam sa !", ui::clYellow, 24);
  setupLabel(novahra, 80, 518, 125, 32, "Nová hra", ui::clWhite, 29);
  setupLabel(heslo, 355, 518, 79, 32, "Heslo", ui::clWhite, 29);
  setupLabel(koniec, 605, 518, 97, 32, "Koniec", ui::clWhite, 29);
  // These four labels are the ones that take clicks, so they get the hand cursor.
  for (ui::TLabel* label : {&Label4, &novahra, &heslo, &koniec}) {
    label->Transparent = true;
    label->Cursor = ui::crHandPoint;
  }

  DXDraw1.Visible = false;  // its cursor is crHSplit, the crosshair once start-up installs it

  Memo1.SetBounds(56, 40, 689, 497);
  Memo1.Font.Height = 20;
  Memo1.Font.Color = ui::clWhite;
  Memo1.Color = ui::clBlack;
  Memo1.Enabled = false;
  Memo1.Visible = false;

  // Topmost, drawn over the playfield on black like the clock's label; it takes no mouse input.
  // A fixed box centred on the 800 x 550 playfield; the word is centred in it when drawn.
  // The street is hidden while paused (below "PAUZA"; the labels under it stay in view).
  pauseCover.SetBounds(0, 0, dx::kPlayfieldWidth, dx::kPlayfieldHeight);
  pauseCover.Color = ui::clBlack;
  pauseCover.Enabled = false;
  pauseCover.Visible = false;
  setupLabel(pauza, 280, 240, 240, 70, "PAUZA", ui::clYellow, 48);
  pauza.Centred = true;
  pauza.Enabled = false;

  // The order follows the header's bottom-to-top list. pauseCover and pauza come last, so they lie
  // over everything else.
  for (ui::TControl* c :
       std::initializer_list<ui::TControl*>{&Image1, &Label2, &Label3, &Label4, &novahra, &heslo,
                                            &koniec, &DXDraw1, &Memo1, &pauseCover, &pauza}) {
    AddControl(c);
  }

  // DXTimer1 only redraws the frame when activated. DXTimer2 drives DXTimer2Timer, the frame
  // update, and stays off until Timer4Timer enables it at a level's start.
  DXTimer1.Enabled = false;
  DXTimer1.ActiveOnly = true;
  DXTimer1.Interval = 1000;
  DXTimer1.OnActivate = [this] { DXTimer1Activate(); };
  DXTimer2.Enabled = false;
  DXTimer2.ActiveOnly = false;
  DXTimer2.Interval = 0;
  DXTimer2.OnTimer = [this](int lag) { DXTimer2Timer(lag); };
  application.AddDXTimer(&DXTimer1);
  application.AddDXTimer(&DXTimer2);

  // Timer4Timer turns itself off on its first tick and then starts Timer1, the level clock.
  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer2.OnTimer = [this] { Timer2Timer(); };
  Timer3.OnTimer = [this] { Timer3Timer(); };
  Timer4.OnTimer = [this] { Timer4Timer(); };
  for (ui::TTimer* t : {&Timer1, &Timer2, &Timer3, &Timer4}) application.AddTimer(t);

  OnClick = [this] { FormClick(); };
  OnKeyPress = [this](char& key) { FormKeyPress(key); };
  OnMouseMove = [this](int x, int y) { FormMouseMove(x, y); };
  OnContextPopup = [this](ui::TPoint p, bool& handled) { FormContextPopup(p, handled); };
  DXDraw1.OnClick = [this] { DXDraw1Click(); };
  DXDraw1.OnMouseMove = [this](int x, int y) { DXDraw1MouseMove(x, y); };
  Image1.OnClick = [this] { Image1Click(); };
  Image1.OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
  Label4.OnClick = [this] { Label4Click(); };
  Label4.OnMouseMove = [this](int x, int y) { Label4MouseMove(x, y); };
  novahra.OnClick = [this] { novahraClick(); };
  novahra.OnMouseMove = [this](int x, int y) { novahraMouseMove(x, y); };
  heslo.OnClick = [this] { hesloClick(); };
  heslo.OnMouseMove = [this](int x, int y) { hesloMouseMove(x, y); };
  koniec.OnClick = [this] { koniecClick(); };
  koniec.OnMouseMove = [this](int x, int y) { koniecMouseMove(x, y); };
}

bool TForm1::Start() {
  // SpritesCreated is checked once Application.Run returns, so a sprite that start-up left null
  // makes Start report false.
  Application.Run([this] { FormCreate(); });
  return SpritesCreated();
}

bool TForm1::SpritesCreated() const {
  // Only the pointers are tested. A sprite whose picture was not found still counts as created.
  if (!backSprite || !penaltySprite || !bonusSprite || !planeSprite || !bombSprite ||
      !windowSprite) {
    return false;
  }
  // Slot 0 and slots 16 to 100 are never created, so they are not checked.
  for (int i = 1; i <= 15; ++i) {
    if (!postavy[i].sprite) return false;
  }
  return true;
}

void TForm1::FormCreate() {
  host_.changeToProgramFolder();
  gameState = "intro";
  Screen.Cursors[ui::crHSplit] = ui::makeAttackCursor();
  // These relative paths resolve against the program folder, which is why changeToProgramFolder
  // runs first.
  DXImageList1.loadFromFile("images/postavy.dxg");
  DXImageList2.loadFromFile("images/back.dxg");
  Image1.LoadFromFile("images/korvalis.jpg");
  // The constructor placed Image1 at 0,0; after loading it is moved to 249,81.
  Image1.Left = 249;
  Image1.Top = 81;

  // Each sprite exists before its picture is looked up, so a missing picture leaves it
  // created without one. Creation order fixes the drawing order.
  backSprite = DXSpriteEngine1.createBackgroundSprite(-2);
  backSprite->Image = DXImageList2.find("back");
  backSprite->X = 0;
  backSprite->Y = 0;

  auto createSprite = [this](dx::TImageSprite*& sprite, const char* picture, double x, double y) {
    sprite = DXSpriteEngine1.createImageSprite(0);
    sprite->Image = DXImageList1.find(picture);
    sprite->X = x;
    sprite->Y = y;
    // Every image sprite starts hidden; the level and bonus code decide what is shown.
    sprite->Visible = false;
  };
  createSprite(penaltySprite, "time", 0, 0);
  createSprite(bonusSprite, "zibat", 0, 0);
  // The aircraft waits far off the left edge. DXTimer2Timer adds 10 per tick and sends it back to
  // -2000 once X passes 1000.
  createSprite(planeSprite, "air", -2000, 50);
  createSprite(bombSprite, "bomba", 370, 85);
  createSprite(windowSprite, "vojak2", 686, 290);
  // slotIndex is a member and is left at 16 here. Each slot holds the "nic" picture until
  // Timer4Timer fills it for a level.
  for (slotIndex = 1; slotIndex <= 15; ++slotIndex) {
    createSprite(postavy[slotIndex].sprite, "nic", 0, 0);
  }

  // Timer3 starts only after every sprite exists.
  Timer3.SetEnabled(true);
}

void TForm1::drawFrame() {
  // The engine draws only when DXDraw1 is initialised and the host wants pixels. presentFrame is
  // still called on every call, so the host receives the surface even when drawing was skipped.
  if (DXDraw1.Initialized() && host_.wantsPixels()) DXSpriteEngine1.draw(DXDraw1.surface());
  host_.presentFrame(DXDraw1.surface());
}

void TForm1::DXTimer1Activate() {
  drawFrame();
}
