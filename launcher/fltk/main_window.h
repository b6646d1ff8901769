// MainForm: the launcher's dialog in FLTK, with every control at its designed place.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Window.H>

#include <functional>

#include "dialog.h"

namespace modset {

// A label that shows a hand cursor and reports clicks.
class LinkLabel : public Fl_Box {
 public:
  LinkLabel(int x, int y, int w, int h, const char* text) : Fl_Box(x, y, w, h, text) {}
  std::function<void()> onClick;
  int handle(int event) override;
};

// A push button that Enter or Space presses while it has the focus, as on the dialog's original
// platform; no button is the default, so Enter elsewhere presses nothing.
class DialogButton : public Fl_Button {
 public:
  DialogButton(int x, int y, int w, int h, const char* label) : Fl_Button(x, y, w, h, label) {}
  int handle(int event) override;
};

// A framed, sunken box: a raised outer bevel around a lowered inner one.
class SunkenPanel : public Fl_Box {
 public:
  SunkenPanel(int x, int y, int w, int h) : Fl_Box(x, y, w, h) {}
  void draw() override;
};

// The list control: single selection with lines 13 pixels high.
class ListBoxWidget : public Fl_Hold_Browser {
 public:
  ListBoxWidget(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {}

 protected:
  int item_height(void*) const override { return 13; }
};

// ListBox1 over an FLTK hold browser (zero-based positions outside, one-based inside).
class FltkListBox : public ListBoxView {
 public:
  explicit FltkListBox(Fl_Hold_Browser& browser) : browser_(browser) {}
  void clear() override { browser_.clear(); }
  void add(const std::string& line) override;
  void select(int index) override;
  int selectedIndex() const override { return browser_.value() - 1; }

 private:
  Fl_Hold_Browser& browser_;
};

class MainWindow : public Fl_Window {
 public:
  // Where the window was designed to open (left, top), not centred.
  static constexpr int kDesignedLeft = 278;
  static constexpr int kDesignedTop = 126;
  MainWindow();
  // Controls in creation order; the focusable ones are also in tab order.
  LinkLabel* Label1;
  Fl_Box* Label2;
  SunkenPanel* Panel1;
  ListBoxWidget* ListBox1;
  DialogButton* cmdSet;
  DialogButton* cmdClose;
  DialogButton* cmdHelp;
  // Called by the close box; Escape does not close the dialog.
  std::function<void()> onClose;
  // Shows the window as a normal top-level window of fixed size: the window manager offers
  // neither maximizing nor resizing.
  void show() override;
};

}  // namespace modset
