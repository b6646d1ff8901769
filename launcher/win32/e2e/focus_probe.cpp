// Probe for the Windows end-to-end tests of Modset's keyboard focus:
//   focus_probe MODSET_EXE [ARGS...]
// starts Modset (in the same desktop) and, while it runs, keeps the file named by PROBE_OUT
// holding one line about its dialog (the window of class TMainForm):
//   "state active=<0|1> focus=<class of the focused window> sel=<list line> shown=<0|1>
//    fg=<class of the foreground window>", or "state none fg=<class>" before it exists.
// When the file PROBE_OUT.steal appears, the probe activates a window of its own, writes the
// state seen from there to PROBE_OUT.stolen, and activates the dialog again. At the end the line
// is "ended <Modset's exit status>".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string className(HWND hwnd) {
  char name[64] = "none";
  if (hwnd) GetClassNameA(hwnd, name, sizeof name);
  return name;
}

std::string state(HWND dialog) {
  const HWND foreground = GetForegroundWindow();
  if (!dialog) return "state none fg=" + className(foreground);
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
  return line;
}

// Replaces the file as a whole, so that a reader never sees half a line.
void writeLine(const std::string& path, const std::string& line) {
  const std::string temporary = path + ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return;
  std::fprintf(out, "%s\n", line.c_str());
  std::fclose(out);
  MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

void pump(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(20);
  }
}

// The command line after the probe's own program name (wide, so any letters pass).
std::wstring restOfCommandLine() {
  const wchar_t* p = GetCommandLineW();
  bool quoted = false;
  for (; *p && (quoted || (*p != L' ' && *p != L'\t')); ++p) {
    if (*p == L'"') quoted = !quoted;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  return p;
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
  std::wstring commandLine = restOfCommandLine();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (commandLine.empty() || !CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                             0, nullptr, nullptr, &startup, &process)) {
    writeLine(out, "ended notstarted");
    return 1;
  }
  const std::string stealRequest = out + ".steal";
  while (WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT) {
    HWND dialog = FindWindowW(L"TMainForm", nullptr);
    writeLine(out, state(dialog));
    if (dialog && GetFileAttributesA(stealRequest.c_str()) != INVALID_FILE_ATTRIBUTES) {
      DeleteFileA(stealRequest.c_str());
      steal(dialog, out);
    }
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  writeLine(out, "ended " + std::to_string(code));
  return 0;
}
