#include "run_guardian.h"

#include <X11/Xlib.h>
#include <sys/prctl.h>

#include <cstring>

#include "posix/layout_guardian.h"
#include "wayland/mutter_display.h"
#include "wayland/sdbus_mutter.h"
#include "x11/xlib_randr_server.h"
#include "x11/xrandr_display.h"

namespace modset {

bool startedAsGuardian(const char* argv0) {
  if (!argv0) return false;
  const char* slash = std::strrchr(argv0, '/');
  return std::strcmp(slash ? slash + 1 : argv0, kGuardianProgramName) == 0;
}

int runGuardian(int argc, char** argv) {
  constexpr int kSocket = 3;
  // The process name too (what killall and pkill -x match): Modset started as the guardian would
  // otherwise still be called Modset, or exe.
  prctl(PR_SET_NAME, kGuardianProgramName, 0, 0, 0);
  detachGuardian();
  if (argc == 3 && std::strcmp(argv[1], "x11") == 0) {
    Display* display = XOpenDisplay(argv[2]);
    if (!display) return 1;
    XlibRandrServer server(display);
    XRandrDisplay layout(server);
    const int status = guardLayout(layout, kSocket);
    XCloseDisplay(display);
    return status;
  }
  if (argc == 2 && std::strcmp(argv[1], "mutter") == 0) {
    const auto bus = SdBusMutter::connect();
    if (!bus) return 1;
    MutterDisplay layout(*bus);
    return guardLayout(layout, kSocket);
  }
  return 2;
}

}  // namespace modset
