// modset-guardian: started by Modset before a size switch, with a socket to it at descriptor 3.
//   modset-guardian x11 <display>     the layout of that X display
//   modset-guardian mutter            GNOME's monitor configuration on the session bus
// It keeps the layout and puts it back if Modset dies while its program runs.
#include <X11/Xlib.h>

#include <cstring>

#include "posix/layout_guardian.h"
#include "wayland/mutter_display.h"
#include "wayland/sdbus_mutter.h"
#include "x11/xlib_randr_server.h"
#include "x11/xrandr_display.h"

int main(int argc, char** argv) {
  using namespace modset;
  constexpr int kSocket = 3;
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
