#include "message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "Unit1.h"
#include "fonts.h"

namespace modset {

namespace {

// A red disc with a white cross, like the platform's error icon.
class ErrorIcon : public Fl_Box {
 public:
  ErrorIcon(int x, int y) : Fl_Box(x, y, 32, 32) {}
  void draw() override {
    fl_color(fl_rgb_color(204, 0, 0));
    fl_pie(x(), y(), 32, 32, 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID, 3);
    fl_line(x() + 10, y() + 10, x() + 21, y() + 21);
    fl_line(x() + 21, y() + 10, x() + 10, y() + 21);
    fl_line_style(0);
  }
};

// Plain text: no "&" shortcut marks and no "@" symbols, whatever the message holds.
class PlainText : public Fl_Box {
 public:
  PlainText(int x, int y, int w, int h, const std::string& text)
      : Fl_Box(x, y, w, h), text_(text) {}
  void draw() override {
    fl_font(kTahoma, kDialogFontSize);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(text_.c_str(), x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE, nullptr, 0);
  }

 private:
  std::string text_;
};

// A descriptor that becomes readable when a stop signal the launcher holds (blocks) for a switch
// back arrives, or -1 when none is held. The signal stays pending: it takes effect at the release.
int heldStopSignalFd() {
  sigset_t blocked;
  sigprocmask(SIG_SETMASK, nullptr, &blocked);
  sigset_t watched;
  sigemptyset(&watched);
  bool any = false;
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    if (sigismember(&blocked, s) == 1) {
      sigaddset(&watched, s);
      any = true;
    }
  }
  return any ? signalfd(-1, &watched, SFD_CLOEXEC | SFD_NONBLOCK) : -1;
}

std::function<ScreenArea()>& primaryAreaProvider() {
  static std::function<ScreenArea()> provider;
  return provider;
}

void showBox(const std::string& text, bool errorIcon) {
  fl_font(kTahoma, kDialogFontSize);
  int textW = 0;
  int textH = 0;
  fl_measure(text.c_str(), textW, textH, 0);
  const int iconSpace = errorIcon ? 32 + 12 : 0;
  const int contentH = std::max(textH, errorIcon ? 32 : 0);
  const int w = std::max(12 + iconSpace + textW + 12, 100);
  const int h = 12 + contentH + 12 + 23 + 10;

  int x = 0;
  int y = 0;
  centredPosition(w, h, x, y);
  Fl_Window box(x, y, w, h, kApplicationTitle);
  if (errorIcon) new ErrorIcon(12, 12);
  new PlainText(12 + iconSpace, 12, textW, contentH, text);
  auto* ok = new Fl_Button((w - 75) / 2, h - 10 - 23, 75, 23, "OK");
  ok->labelfont(kTahoma);
  ok->labelsize(kDialogFontSize);
  ok->shortcut(FL_Enter);
  ok->callback([](Fl_Widget* widget, void*) { widget->window()->hide(); });
  box.end();
  box.set_modal();
  box.size_range(w, h, w, h);
  box.xclass(kApplicationTitle);
  box.show();
  ok->take_focus();
  // A held stop signal closes the box at once: the launcher then switches back and ends rather
  // than wait for a click.
  const int stopFd = heldStopSignalFd();
  if (stopFd >= 0) {
    Fl::add_fd(
        stopFd, FL_READ,
        [](int fd, void* window) {
          Fl::remove_fd(fd);
          static_cast<Fl_Window*>(window)->hide();
        },
        &box);
  }
  while (box.shown()) Fl::wait();
  if (stopFd >= 0) {
    Fl::remove_fd(stopFd);
    close(stopFd);
  }
}

}  // namespace

void setPrimaryArea(std::function<ScreenArea()> area) {
  primaryAreaProvider() = std::move(area);
}

ScreenArea primaryArea() {
  if (primaryAreaProvider()) return primaryAreaProvider()();
  return ScreenArea{0, 0, Fl::w(), Fl::h()};
}

void centredPosition(int width, int height, int& x, int& y) {
  const ScreenArea area = primaryArea();
  x = area.x + (area.width - width) / 2;
  y = area.y + (area.height - height) / 2;
}

void FltkMessageBoxes::showMessage(const std::string& text) {
  showBox(text, false);
}

void FltkMessageBoxes::showError(const std::string& text) {
  showBox(text, true);
}

void FltkMessageBoxes::printError(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace modset
