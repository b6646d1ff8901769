// Probe for the Windows end-to-end test of folders and display changes:
//   display_probe GAME_EXE [ARGS...]
// starts the game with the rest of its own command line (wide, so any letters pass) and, while
// the game runs, keeps the file named by PROBE_OUT holding one line:
//   "window <width>x<height> at <x>,<y> screen <width>x<height>" (the game's window, class
//   TForm1), or "window none" before it exists; "ended <status>" at the end.
// When the file PROBE_OUT.switch appears holding "<width>x<height>", the probe changes the
// display's mode to that size, as another program would while the game runs. When the file
// PROBE_OUT.dpi appears holding "<dpi> <x> <y> <width>x<height>", the probe sends the game's
// window WM_DPICHANGED with that many dots per inch and the window rectangle whose client area
// is that size at (x, y), as Windows does when the window moves to a monitor of that scale.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "win_probe_run.h"

namespace {

using probe::writeLine;

std::string state() {
  HWND game = FindWindowW(L"TForm1", nullptr);
  if (!game) return "window none";
  RECT r{};
  GetWindowRect(game, &r);
  char line[160];
  std::snprintf(line, sizeof line, "window %ldx%ld at %ld,%ld screen %dx%d", r.right - r.left,
                r.bottom - r.top, r.left, r.top, GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN));
  return line;
}

void switchIfAsked(const std::string& request) {
  std::FILE* in = std::fopen(request.c_str(), "rb");
  if (!in) return;
  long width = 0;
  long height = 0;
  const int read = std::fscanf(in, "%ldx%ld", &width, &height);
  std::fclose(in);
  DeleteFileA(request.c_str());
  if (read != 2) return;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  mode.dmPelsWidth = static_cast<DWORD>(width);
  mode.dmPelsHeight = static_cast<DWORD>(height);
  ChangeDisplaySettingsW(&mode, 0);
}

void dpiIfAsked(const std::string& request) {
  std::FILE* in = std::fopen(request.c_str(), "rb");
  if (!in) return;
  int dpi = 0;
  RECT r{};
  long width = 0;
  long height = 0;
  const int read = std::fscanf(in, "%d %ld %ld %ldx%ld", &dpi, &r.left, &r.top, &width, &height);
  std::fclose(in);
  DeleteFileA(request.c_str());
  HWND game = FindWindowW(L"TForm1", nullptr);
  if (read != 5 || !game) return;
  r.right = r.left + width;
  r.bottom = r.top + height;
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(game, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(game, GWL_EXSTYLE)));
  // The rectangle is read by the game in its own memory: it is put there.
  DWORD id = 0;
  GetWindowThreadProcessId(game, &id);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, id);
  if (!process) return;
  void* remote =
      VirtualAllocEx(process, nullptr, sizeof r, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (remote && WriteProcessMemory(process, remote, &r, sizeof r, nullptr)) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(game, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote),
                        SMTO_NORMAL, 20000, &result);
  }
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
}

}  // namespace

int main() {
  const char* outPath = std::getenv("PROBE_OUT");
  if (!outPath) return 2;
  const std::string out = outPath;
  return probe::runRest(out, [&] {
    writeLine(out, state());
    switchIfAsked(out + ".switch");
    dpiIfAsked(out + ".dpi");
  });
}
