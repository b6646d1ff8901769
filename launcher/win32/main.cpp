// Modset's program start on Windows: create MainForm hidden (FormCreate handles the command line,
// read raw and split by the runtime's rules), then show the dialog unless the command line was
// handled.
#include <windows.h>

#include <string>

#include "Unit1.h"
#include "application.h"
#include "command_line.h"
#include "main_window.h"
#include "win_display.h"
#include "win_process.h"
#include "win_shell.h"

namespace {

std::string ownFile() {
  char path[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  return n == 0 || n >= sizeof path ? std::string() : std::string(path, n);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace modset;
  const std::vector<std::string> params = launcherParams(ownFile(), GetCommandLineA());

  Win32Display display;
  Win32ProcessStarter processes;
  Win32MessageBoxes messages;
  Win32Shell shell;
  TMainForm* form = nullptr;
  auto handler = [&](void (TMainForm::*method)()) {
    return [&form, &messages, method] { dispatchEvent(messages, [&] { (form->*method)(); }); };
  };
  MainWindow window(
      instance,
      MainWindowActions{handler(&TMainForm::cmdSetClick), handler(&TMainForm::cmdHelpClick),
                        handler(&TMainForm::cmdCloseClick), handler(&TMainForm::Label1Click)});
  if (!window.hwnd()) return 1;
  processes.owner = window.hwnd();
  shell.owner = window.hwnd();
  Win32ListBox listBox(window.listBox());
  TMainForm MainForm(TMainFormServices{display, processes, listBox, messages, shell}, params);
  form = &MainForm;

  if (createMainForm(MainForm, messages)) {
    window.run([&MainForm] { return MainForm.terminateRequested(); });
  }
  return MainForm.exitStatus();
}
