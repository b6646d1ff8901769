// Probe for the Windows end-to-end tests of Modset's keyboard focus:
//   focus_probe MODSET_EXE [ARGS...]
// starts Modset (in the same desktop) and, while it runs, keeps the file named by PROBE_OUT
// holding one line about its dialog (the window of class TMainForm):
//   "state active=<0|1> focus=<class of the focused window> sel=<list line> shown=<0|1>
//    fg=<class of the foreground window> desktop=<W>x<H>", or "state none fg=<class>
//    desktop=<W>x<H>" before it exists.
// Modset gets no standard handles, as when it is started from the desktop.
// When the file PROBE_OUT.steal appears, the probe activates a window of its own, writes the
// state seen from there to PROBE_OUT.stolen, and activates the dialog again. At the end the line
// is "ended <Modset's exit status>".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "win_probe_run.h"

namespace {

using probe::writeLine;

std::string className(HWND hwnd) {
  char name[64] = "none";
  if (hwnd) GetClassNameA(hwnd, name, sizeof name);
  return name;
}

std::string desktopSize() {
  RECT r{0, 0, 0, 0};
  GetWindowRect(GetDesktopWindow(), &r);
  return " desktop=" + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

std::string state(HWND dialog) {
  const HWND foreground = GetForegroundWindow();
  if (!dialog) return "state none fg=" + className(foreground) + desktopSize();
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
  const HWND focus = info.hwndFocus;
  // The list box of the dialog (its control number 103).
  DWORD_PTR sel = 0;
  SendMessageTimeoutA(GetDlgItem(dialog, 103), LB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 1000, &sel);
  char line[256];
  std::snprintf(line, sizeof line, "state active=%d focus=%s sel=%ld shown=%d fg=%s",
                foreground == dialog && info.hwndActive == dialog ? 1 : 0,
                focus == dialog ? "dialog" : className(focus).c_str(),
                static_cast<long>(static_cast<LRESULT>(sel)), IsWindowVisible(dialog) ? 1 : 0,
                className(foreground).c_str());
  return line + desktopSize();
}

void pump(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(20);
  }
}

void steal(HWND dialog, const std::string& out) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "FocusProbe";
  RegisterClassA(&wc);
  HWND other = CreateWindowA("FocusProbe", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 400, 200,
                             100, nullptr, nullptr, wc.hInstance, nullptr);
  SetForegroundWindow(other);
  pump(1000);
  writeLine(out + ".stolen", state(dialog));
  SetForegroundWindow(dialog);
  pump(300);
  DestroyWindow(other);
}

}  // namespace

int main() {
  const char* outPath = std::getenv("PROBE_OUT");
  if (!outPath) return 2;
  const std::string out = outPath;
  const std::string stealRequest = out + ".steal";
  return probe::runRest(
      out,
      [&] {
        HWND dialog = FindWindowW(L"TMainForm", nullptr);
        writeLine(out, state(dialog));
        if (dialog && GetFileAttributesA(stealRequest.c_str()) != INVALID_FILE_ATTRIBUTES) {
          DeleteFileA(stealRequest.c_str());
          steal(dialog, out);
        }
      },
      true);
}
