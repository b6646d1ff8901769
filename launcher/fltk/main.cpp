// Modset's program start on Linux: --help and --version first; then open the display (a command
// line that only starts a program needs none), create MainForm hidden (FormCreate handles the
// command line), and show the dialog unless the command line was handled.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Unit1.h"
#include "application.h"
#include "fixed_size_display.h"
#include "fonts.h"
#include "guardian/run_guardian.h"
#include "headless.h"
#include "icon.h"
#include "main_window.h"
#include "message_box.h"
#include "posix/layout_guardian.h"
#include "posix/posix_starter.h"
#include "posix/self_path.h"
#include "posix/xdg_shell.h"
#include "wayland/mutter_display.h"
#include "wayland/sdbus_mutter.h"
#include "x11/xlib_randr_server.h"
#include "x11/xrandr_display.h"

namespace {

using namespace modset;

// The command line that only starts a program, where there is no display.
int runWithoutDisplay(const std::vector<std::string>& params, PosixProcessStarter& processes) {
  NoDisplay display;
  NoListBox list;
  StderrMessages messages;
  NoShell shell;
  TMainForm MainForm(TMainFormServices{display, processes, list, messages, shell}, params);
  createMainForm(MainForm, messages);
  if (MainForm.endSignal() != 0) endWithSignal(MainForm.endSignal());
  return MainForm.exitStatus();
}

}  // namespace

int main(int argc, char** argv) {
  // Started by itself as the guardian, where the helper program is not there.
  if (startedAsGuardian(argv[0])) return runGuardian(argc, argv);
  std::vector<std::string> params{ownExecutablePath()};
  for (int i = 1; i < argc; ++i) params.emplace_back(argv[i]);
  switch (programOption(params)) {
    case ProgramOption::Help:
      std::fputs(usageText().c_str(), stdout);
      return 0;
    case ProgramOption::Version:
      std::puts(kVersionText);
      return 0;
    case ProgramOption::RunCommandLine:
      break;
  }

  const std::string ownFolder = params[0].substr(0, params[0].rfind('/') + 1);
  PosixProcessStarter processes(ownFolder);

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    if (!commandLineNeedsDisplay(params)) return runWithoutDisplay(params, processes);
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "Modset needs an X display with RandR; cannot open display \"%s\"\n",
                 name ? name : "");
    return 1;
  }
  fl_open_display(display);
  registerDialogFonts();
  Fl::background(212, 208, 200);

  XlibRandrServer randr(display);
  XRandrDisplay xrandrDisplay(randr);
  // On a Wayland desktop X programs run under Xwayland, which cannot switch the desktop: no switch
  // is ever reported as done there. The display opened decides, not the environment: any other X
  // server (Xvfb, Xephyr, a VNC server started from a Wayland session's terminal) is switched
  // with RandR, whatever WAYLAND_DISPLAY says.
  const bool wayland = randr.xwayland();
  // GNOME's compositor offers its monitor configuration on the session bus; any other Wayland
  // desktop is one Modset cannot switch.
  const std::unique_ptr<SdBusMutter> mutterBus = wayland ? SdBusMutter::connect() : nullptr;
  std::optional<MutterDisplay> mutterDisplay;
  if (mutterBus) mutterDisplay.emplace(*mutterBus);
  FixedSizeDisplay fixedSize(xrandrDisplay);
  DisplayDriver& displayDriver = mutterDisplay ? static_cast<DisplayDriver&>(*mutterDisplay)
                                 : wayland     ? static_cast<DisplayDriver&>(fixedSize)
                                               : xrandrDisplay;
  const bool switchable = mutterDisplay || !wayland;
  // Boxes go to the middle of the primary monitor, the dialog to its place from its corner.
  setPrimaryArea([&randr] {
    RandrScreen screen;
    if (randr.readScreen(screen)) {
      const ScreenRect r = switchedOutputRect(screen);
      return ScreenArea{r.x, r.y, r.width, r.height};
    }
    const ModeSize root = randr.rootSize();
    return ScreenArea{0, 0, root.width, root.height};
  });
  // The guardian beside Modset (the build tree), else where the installed tree keeps helpers,
  // else Modset's own file started as the guardian (a Modset copied on its own): a process of
  // another name, which a killall or pkill aimed at Modset does not reach.
  std::string guardianPath = ownFolder + kGuardianProgramName;
  if (access(guardianPath.c_str(), X_OK) != 0) {
    guardianPath = ownFolder + "../libexec/modset/" + kGuardianProgramName;
  }
  if (access(guardianPath.c_str(), X_OK) != 0) guardianPath = "/proc/self/exe";
  GuardianProcess guardian(guardianPath,
                           mutterDisplay ? std::vector<std::string>{"mutter"}
                                         : std::vector<std::string>{"x11", DisplayString(display)});
  processes.onStarted([&guardian](pid_t pid) { guardian.programStarted(pid); });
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
  TMainForm MainForm(TMainFormServices{displayDriver, processes, listBox, messages, shell,
                                       switchable ? &guardian : nullptr},
                     params);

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
    // The designed place, from the primary monitor's corner as on the original platform, where
    // screen coordinates start there.
    const ScreenArea primary = primaryArea();
    window.position(primary.x + MainWindow::kDesignedLeft, primary.y + MainWindow::kDesignedTop);
    window.show();
    while (window.shown() && !MainForm.terminateRequested()) Fl::wait();
    window.hide();
  }
  XCloseDisplay(display);
  // Interrupted from the terminal: the size is back, and the caller sees the interrupt.
  if (MainForm.endSignal() != 0) endWithSignal(MainForm.endSignal());
  return MainForm.exitStatus();
}
