// Probe for the end-to-end tests: records the root window's size and its own arguments in the
// file named by PROBE_OUT, then behaves as PROBE_MODE says: "exit1" ends with status 1, "crash"
// aborts, "wait" signals readiness (PROBE_READY) and sleeps until a signal arrives, which it also
// records before it ends by that signal. Otherwise it ends with status 0.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int outFd = -1;

void writeAll(const std::string& text) {
  if (outFd >= 0 && write(outFd, text.data(), text.size()) < 0) _exit(3);
}

void recordSignal(int signalNumber) {
  char line[32];
  const int n = std::snprintf(line, sizeof line, "signal %d\n", signalNumber);
  if (write(outFd, line, static_cast<size_t>(n)) < 0) _exit(3);
  // Then end by the signal, as a program without a handler would.
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

}  // namespace

int main(int argc, char** argv) {
  const char* outPath = std::getenv("PROBE_OUT");
  if (!outPath) return 2;
  outFd = open(outPath, O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (outFd < 0) return 2;

  std::string record;
  Display* display = XOpenDisplay(nullptr);
  if (display) {
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &w, &h, &border, &depth);
    record += "size " + std::to_string(w) + "x" + std::to_string(h) + "\n";
    XCloseDisplay(display);
  } else {
    record += "size none\n";
  }
  for (int i = 1; i < argc; ++i) record += std::string("arg <") + argv[i] + ">\n";

  const char* modeEnv = std::getenv("PROBE_MODE");
  const std::string mode = modeEnv ? modeEnv : "";
  if (mode == "wait") {
    signal(SIGTERM, recordSignal);
    signal(SIGINT, recordSignal);
    signal(SIGHUP, recordSignal);
  }
  writeAll(record);
  if (mode == "exit1") return 1;
  if (mode == "crash") std::abort();
  if (mode == "wait") {
    if (const char* ready = std::getenv("PROBE_READY"))
      close(open(ready, O_WRONLY | O_CREAT, 0644));
    for (;;) pause();
  }
  return 0;
}
