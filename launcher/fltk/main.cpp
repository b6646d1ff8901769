// Modset's program start on Linux: open the display, create MainForm hidden (FormCreate handles
// the command line), then show the dialog unless the command line was handled.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Unit1.h"
#include "application.h"
#include "fonts.h"
#include "icon.h"
#include "main_window.h"
#include "message_box.h"
#include "posix/posix_starter.h"
#include "posix/self_path.h"
#include "posix/xdg_shell.h"
#include "x11/xrandr_display.h"

int main(int argc, char** argv) {
  using namespace modset;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "Modset: cannot open the X display\n");
    return 1;
  }
  fl_open_display(display);
  registerDialogFonts();
  Fl::background(212, 208, 200);

  std::vector<std::string> params{ownExecutablePath()};
  for (int i = 1; i < argc; ++i) params.emplace_back(argv[i]);

  XRandrDisplay displayDriver(display);
  PosixProcessStarter processes;
  FltkMessageBoxes messages;
  XdgShell shell(processes, [](int fd, std::function<void()> ready) {
    auto* pending = new std::function<void()>(std::move(ready));
    Fl::add_fd(
        fd, FL_READ,
        [](int readyFd, void* data) {
          Fl::remove_fd(readyFd);
          auto* callback = static_cast<std::function<void()>*>(data);
          const std::function<void()> run = std::move(*callback);
          delete callback;
          run();
        },
        pending);
  });
  MainWindow window;
  window.icon(programIcon());
  FltkListBox listBox(*window.ListBox1);
  TMainForm MainForm(TMainFormServices{displayDriver, processes, listBox, messages, shell}, params);

  auto handler = [&](void (TMainForm::*method)()) {
    return
        [&MainForm, &messages, method] { dispatchEvent(messages, [&] { (MainForm.*method)(); }); };
  };
  struct Action {
    std::function<void()> run;
  };
  Action setAction{handler(&TMainForm::cmdSetClick)};
  Action helpAction{handler(&TMainForm::cmdHelpClick)};
  Action closeAction{handler(&TMainForm::cmdCloseClick)};
  auto runAction = [](Fl_Widget*, void* data) { static_cast<Action*>(data)->run(); };
  window.cmdSet->callback(runAction, &setAction);
  window.cmdHelp->callback(runAction, &helpAction);
  window.cmdClose->callback(runAction, &closeAction);
  window.onClose = closeAction.run;
  window.Label1->onClick = handler(&TMainForm::Label1Click);

  if (createMainForm(MainForm, messages)) {
    window.show();
    while (window.shown() && !MainForm.terminateRequested()) Fl::wait();
    window.hide();
  }
  if (MainForm.exitSignal() != 0) {
    XCloseDisplay(display);
    endWithSignal(MainForm.exitSignal());
  }
  return 0;
}
