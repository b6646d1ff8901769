// Modset's program start on Windows: --help and --version first; then create MainForm hidden
// (FormCreate handles the command line, read raw and split by the runtime's rules), and show the
// dialog unless the command line was handled. Text is UTF-8 inside, UTF-16 at every Windows call.
#include <objbase.h>
#include <windows.h>

#include <string>

#include "Unit1.h"
#include "application.h"
#include "command_line.h"
#include "main_window.h"
#include "program_option_output.h"
#include "utf.h"
#include "win_display.h"
#include "win_process.h"
#include "win_shell.h"

namespace {

std::string ownFile() {
  wchar_t path[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  return n == 0 || n >= MAX_PATH * 4 ? std::string() : win::narrow(std::wstring(path, n));
}

// COM for the shell's calls, apartment-threaded as ShellExecute asks.
class ComApartment {
 public:
  ComApartment()
      : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  ~ComApartment() {
    if (ok_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool ok_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace modset;
  const std::vector<std::string> params = launcherParams(ownFile(), win::narrow(GetCommandLineW()));
  switch (programOption(params)) {
    case ProgramOption::Help:
      showProgramText(usageText());
      return 0;
    case ProgramOption::Version:
      showProgramText(std::string(kVersionText) + "\n");
      return 0;
    case ProgramOption::RunCommandLine:
      break;
  }
  const ComApartment com;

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
  messages.dialog = window.hwnd();
  Win32ListBox listBox(window.listBox());
  TMainForm MainForm(TMainFormServices{display, processes, listBox, messages, shell}, params);
  form = &MainForm;

  if (createMainForm(MainForm, messages)) {
    window.run([&MainForm] { return MainForm.terminateRequested(); });
  }
  return MainForm.exitStatus();
}
