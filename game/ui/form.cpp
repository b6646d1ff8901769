#include "form.h"

namespace ui {

TControl* TForm::ControlAt(int x, int y) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (c->Visible && c->Enabled && c->Contains(x, y)) return c;
  }
  return nullptr;
}

TCursor TForm::CursorAt(int x, int y) const {
  const TControl* c = ControlAt(x, y);
  return c ? c->Cursor : Cursor;
}

void TForm::MouseMove(int x, int y) {
  TControl* c = ControlAt(x, y);
  if (c) {
    if (c->OnMouseMove) Application.Run([&] { c->OnMouseMove(x - c->Left, y - c->Top); });
  } else if (OnMouseMove) {
    Application.Run([&] { OnMouseMove(x, y); });
  }
}

void TForm::MouseDown(int x, int y, TMouseButton button) {
  if (button != TMouseButton::mbLeft) return;
  pressed_ = ControlAt(x, y);
  pressedForm_ = pressed_ == nullptr;
}

void TForm::MouseUp(int x, int y, TMouseButton button) {
  if (button == TMouseButton::mbRight) {
    // The context-menu request: nothing below the window handles it, so the window gets it.
    if (OnContextPopup) {
      bool handled = false;
      Application.Run([&] { OnContextPopup(TPoint{x, y}, handled); });
    }
    return;
  }
  if (button != TMouseButton::mbLeft) return;
  // A click is a press and release on the same control (or both on the bare window).
  TControl* c = ControlAt(x, y);
  bool sameTarget = c ? c == pressed_ : pressedForm_;
  pressed_ = nullptr;
  pressedForm_ = false;
  if (!sameTarget) return;
  if (c) {
    if (c->OnClick) Application.Run(c->OnClick);
  } else if (OnClick) {
    Application.Run(OnClick);
  }
}

void TForm::KeyPress(char key) {
  if (OnKeyPress) Application.Run([&] { OnKeyPress(key); });
}

void TForm::Close() {
  Application.Terminate();
  Application.host().closeProgram();
}

}  // namespace ui
