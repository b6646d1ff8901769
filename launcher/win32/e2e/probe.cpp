// Probe for the Windows end-to-end tests: appends the desktop's size and its own arguments (as
// the Windows runtime splits them) to the file named by PROBE_OUT; PROBE_MODE=exit1 ends with
// status 1, otherwise 0. PROBE_DPI=1 adds the screen's dots per inch as Windows reports them. Under
// Wine a size switch reaches the virtual desktop a moment after the call returns, so the probe
// reads the size once it has stayed the same for a quarter second (at most two seconds).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const char* outPath = std::getenv("PROBE_OUT");
  if (!outPath) return 2;
  std::FILE* out = std::fopen(outPath, "ab");
  if (!out) return 2;
  RECT r{0, 0, 0, 0};
  GetWindowRect(GetDesktopWindow(), &r);
  for (int waited = 0, steady = 0; waited < 2000 && steady < 250; waited += 50) {
    Sleep(50);
    RECT now{0, 0, 0, 0};
    GetWindowRect(GetDesktopWindow(), &now);
    steady = std::memcmp(&now, &r, sizeof now) == 0 ? steady + 50 : 0;
    r = now;
  }
  std::fprintf(out, "size %ldx%ld\n", r.right - r.left, r.bottom - r.top);
  if (std::getenv("PROBE_DPI")) {
    HDC screen = GetDC(nullptr);
    std::fprintf(out, "dpi %d\n", GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);
  }
  for (int i = 1; i < argc; ++i) std::fprintf(out, "arg <%s>\n", argv[i]);
  std::fclose(out);
  const char* mode = std::getenv("PROBE_MODE");
  return mode && std::strcmp(mode, "exit1") == 0 ? 1 : 0;
}
