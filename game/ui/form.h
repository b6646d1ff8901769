#pragma once
// A top-level window: its controls in stacking order, hit testing, cursors, and the routing of
// mouse and key input to the control under the pointer or to the window itself.
#include <functional>
#include <string>
#include <vector>

#include "application.h"
#include "control.h"
#include "screen_cursors.h"

namespace ui {

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

class TForm : public TControl {
 public:
  TForm(std::string name, TApplication& application)
      : TControl(std::move(name)), Application(application) {}

  // Controls from bottom to top; later ones are drawn over and hit before earlier ones.
  void AddControl(TControl* control) { controls_.push_back(control); }
  const std::vector<TControl*>& Controls() const { return controls_; }

  // The topmost visible, enabled control at the window point, or null for the window itself.
  TControl* ControlAt(int x, int y) const;
  // The cursor number shown at the window point.
  TCursor CursorAt(int x, int y) const;

  // Input from the front end, in window coordinates. Each handler runs through the application,
  // so an error in it is shown and the program goes on.
  void MouseMove(int x, int y);
  void MouseDown(int x, int y, TMouseButton button);
  void MouseUp(int x, int y, TMouseButton button);
  void KeyPress(char key);

  // Closes the window, which ends the program.
  void Close();

  std::string Caption = "Form1";
  TColor Color = clBlack;
  TApplication& Application;
  TScreen Screen;
  std::function<void(char& key)> OnKeyPress;
  std::function<void(TPoint mousePos, bool& handled)> OnContextPopup;

 private:
  std::vector<TControl*> controls_;
  TControl* pressed_ = nullptr;  // the control the left button went down on
  bool pressedForm_ = false;     // the left button went down on the bare window
};

}  // namespace ui
