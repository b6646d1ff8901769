#include "main_window.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include "Unit1.h"
#include "fonts.h"

namespace modset {

namespace {

const Fl_Color kBlue = fl_rgb_color(0, 0, 255);
const Fl_Color kNavy = fl_rgb_color(0, 0, 128);

DialogButton* makeButton(int x, int y, const char* label, int accelerator) {
  auto* button = new DialogButton(x, y, 85, 21, label);
  button->labelfont(kTahoma);
  button->labelsize(kDialogFontSize);
  // Alt+letter only; a plain letter does nothing.
  button->shortcut(FL_ALT | accelerator);
  return button;
}

// The window manager hints of a fixed dialog: a normal window (it stays in the task list) whose
// functions and decorations leave out maximizing and resizing (the Motif hints every common
// window manager reads).
void setFixedWindowHints(Window window) {
  Atom type = XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE", False);
  Atom normal = XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
  XChangeProperty(fl_display, window, type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&normal), 1);
  constexpr long kFunctions = 1L << 0;
  constexpr long kDecorations = 1L << 1;
  constexpr long kFuncMove = 1L << 2;
  constexpr long kFuncMinimize = 1L << 3;
  constexpr long kFuncClose = 1L << 5;
  constexpr long kDecorBorder = 1L << 1;
  constexpr long kDecorTitle = 1L << 3;
  constexpr long kDecorMenu = 1L << 4;
  constexpr long kDecorMinimize = 1L << 5;
  long hints[5] = {kFunctions | kDecorations, kFuncMove | kFuncMinimize | kFuncClose,
                   kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize, 0, 0};
  Atom motif = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(fl_display, window, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
  XFlush(fl_display);
}

}  // namespace

int DialogButton::handle(int event) {
  if (event == FL_KEYBOARD && Fl::focus() == this &&
      (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
      !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
    do_callback();
    return 1;
  }
  return Fl_Button::handle(event);
}

void MainWindow::show() {
  const bool first = !shown();
  Fl_Window::show();
  if (first) setFixedWindowHints(fl_xid(this));
}

int LinkLabel::handle(int event) {
  switch (event) {
    case FL_ENTER:
      window()->cursor(FL_CURSOR_HAND);
      return 1;
    case FL_LEAVE:
      window()->cursor(FL_CURSOR_DEFAULT);
      return 1;
    case FL_PUSH:
      return 1;
    case FL_RELEASE:
      if (Fl::event_inside(this) && onClick) onClick();
      return 1;
    default:
      return Fl_Box::handle(event);
  }
}

void SunkenPanel::draw() {
  const int r = x() + w() - 1;
  const int b = y() + h() - 1;
  // Outer raised bevel.
  fl_color(FL_WHITE);
  fl_xyline(x(), y(), r);
  fl_yxline(x(), y(), b);
  fl_color(fl_rgb_color(64, 64, 64));
  fl_xyline(x(), b, r);
  fl_yxline(r, y(), b);
  // Inner lowered bevel.
  fl_color(fl_rgb_color(128, 128, 128));
  fl_xyline(x() + 1, y() + 1, r - 1);
  fl_yxline(x() + 1, y() + 1, b - 1);
  fl_color(FL_WHITE);
  fl_xyline(x() + 1, b - 1, r - 1);
  fl_yxline(r - 1, y() + 1, b - 1);
}

void FltkListBox::add(const std::string& line) {
  // "@." stops the browser from reading format characters at the start of a line.
  browser_.add(("@." + line).c_str());
}

void FltkListBox::select(int index) {
  browser_.select(index + 1);
  browser_.middleline(index + 1);
}

MainWindow::MainWindow() : Fl_Window(278, 126, 313, 123, "Modset - Set Resolution") {
  Label1 = new LinkLabel(148, 108, 83, 13, kWebHost);
  Label1->labelfont(kTahoma);
  Label1->labelsize(kDialogFontSize);
  Label1->labelcolor(kBlue);
  Label1->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_TOP);
  // As wide as its text (at least as designed), so the whole host name is the link.
  int textW = 0;
  int textH = 0;
  Label1->measure_label(textW, textH);
  if (textW > Label1->w()) Label1->size(textW, Label1->h());

  Label2 = new Fl_Box(12, 108, 128, 13, "Quorvane Corp.");
  Label2->labelfont(kTahomaBold);
  Label2->labelsize(kDialogFontSize);
  Label2->labelcolor(kNavy);
  Label2->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_TOP);

  Panel1 = new SunkenPanel(204, 12, 101, 85);

  ListBox1 = new ListBoxWidget(12, 12, 181, 85);
  ListBox1->box(FL_DOWN_BOX);
  ListBox1->color(FL_WHITE);
  ListBox1->textfont(kTahoma);
  ListBox1->textsize(kDialogFontSize);
  ListBox1->textcolor(FL_BLACK);
  ListBox1->selection_color(kNavy);
  ListBox1->has_scrollbar(Fl_Browser_::VERTICAL);

  cmdSet = makeButton(212, 20, "&Set Resolution", 's');
  cmdClose = makeButton(212, 68, "&Close", 'c');
  cmdHelp = makeButton(212, 44, "&Help", 'h');
  end();

  size_range(313, 123, 313, 123);
  xclass(kApplicationTitle);
  // The application's title names the window where it is iconified or listed in a taskbar.
  iconlabel(kApplicationTitle);
  callback([](Fl_Widget* widget, void*) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    auto* window = static_cast<MainWindow*>(widget);
    if (window->onClose) window->onClose();
  });
}

}  // namespace modset
