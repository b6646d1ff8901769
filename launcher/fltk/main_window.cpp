#include "main_window.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "Unit1.h"
#include "fonts.h"

namespace modset {

namespace {

const Fl_Color kBlue = fl_rgb_color(0, 0, 255);
const Fl_Color kNavy = fl_rgb_color(0, 0, 128);

Fl_Button* makeButton(int x, int y, const char* label, int accelerator) {
  auto* button = new Fl_Button(x, y, 85, 21, label);
  button->labelfont(kTahoma);
  button->labelsize(kDialogFontSize);
  // Alt+letter only; a plain letter does nothing, and no button reacts to Enter.
  button->shortcut(FL_ALT | accelerator);
  return button;
}

}  // namespace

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
