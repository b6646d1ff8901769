// Prints the X server's current cursor as "<width> <height> <hot x> <hot y> <serial>", so the
// end-to-end tests can tell which cursor the game shows (screenshots do not include it).
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "cursor_probe: cannot open the display\n");
    return 1;
  }
  XFixesCursorImage* c = XFixesGetCursorImage(d);
  if (!c) {
    std::fprintf(stderr, "cursor_probe: no cursor image\n");
    return 1;
  }
  std::printf("%d %d %d %d %lu\n", c->width, c->height, c->xhot, c->yhot, c->cursor_serial);
  XFree(c);
  XCloseDisplay(d);
  return 0;
}
