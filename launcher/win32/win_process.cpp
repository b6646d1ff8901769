#include "win_process.h"

#include <shellapi.h>

#include "batch_command_line.h"
#include "command_line.h"
#include "utf.h"

namespace modset {

namespace {

// The exit status and the line for the user when a program could not be started.
void notStarted(DWORD error, const std::string& program, int& status, std::string& line) {
  const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  status = missing ? kStatusNotFound : kStatusCannotRun;
  line = "Modset: " + program + (missing ? ": program not found" : ": cannot run the program") +
         " (error " + std::to_string(error) + ")";
}

// A batch file's full path, looked for as CreateProcess looks for a program (Modset's folder,
// the current folder, the system folders, PATH); "" when there is none.
std::wstring findScript(const std::string& script) {
  const std::wstring name = win::widen(script);
  wchar_t path[MAX_PATH * 4];
  const DWORD n = SearchPathW(nullptr, name.c_str(), nullptr, MAX_PATH * 4, path, nullptr);
  if (n == 0 || n >= MAX_PATH * 4) return std::wstring();
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::wstring();
  }
  return std::wstring(path, n);
}

std::wstring systemCmd() {
  wchar_t folder[MAX_PATH];
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  return (n == 0 || n >= MAX_PATH ? std::wstring(L"C:\\Windows\\System32")
                                  : std::wstring(folder, n)) +
         L"\\cmd.exe";
}

}  // namespace

WaitOutcome Win32ProcessStarter::startAndWait(const std::vector<std::string>& argv) {
  WaitOutcome outcome;
  if (argv.empty() || argv[0].empty()) {
    outcome.exitStatus = kStatusNotFound;
    return outcome;
  }
  std::wstring application;
  std::wstring commandLine;
  if (isBatchFile(argv[0])) {
    // A batch file runs in cmd.exe, started here by its full path with the arguments quoted by
    // cmd's rules (Windows itself would hand cmd.exe the line as it is).
    const std::wstring script = findScript(argv[0]);
    if (script.empty()) {
      notStarted(ERROR_FILE_NOT_FOUND, argv[0], outcome.exitStatus, outcome.error);
      return outcome;
    }
    std::vector<std::string> scriptArgv = argv;
    scriptArgv[0] = win::narrow(script);
    const BatchCommand command = batchCommand(scriptArgv);
    if (!command.ok) {
      outcome.exitStatus = kStatusCannotRun;
      outcome.error = command.refusal;
      return outcome;
    }
    application = systemCmd();
    commandLine = L"cmd.exe " + win::widen(command.cmdParameters);
  } else {
    commandLine = win::widen(buildCommandLine(argv));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  // Without an application name Windows finds the program from the (quoted) start of the
  // command line.
  if (!CreateProcessW(application.empty() ? nullptr : application.c_str(), commandLine.data(),
                      nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup,
                      &process)) {
    notStarted(GetLastError(), argv[0], outcome.exitStatus, outcome.error);
    return outcome;
  }
  outcome.started = true;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  if (GetExitCodeProcess(process.hProcess, &code)) outcome.exitStatus = static_cast<int>(code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return outcome;
}

DetachedOutcome Win32ProcessStarter::startDetached(const std::vector<std::string>& argv) {
  DetachedOutcome outcome;
  if (argv.empty() || argv[0].empty()) return outcome;
  std::string parameters;
  if (isBatchFile(argv[0])) {
    // The shell starts a batch file through cmd.exe too: its arguments quoted by cmd's rules.
    const BatchCommand command = batchCommand(argv);
    if (!command.ok) {
      outcome.exitStatus = kStatusCannotRun;
      outcome.error = command.refusal;
      return outcome;
    }
    parameters = command.scriptParameters;
  } else {
    parameters = parameterText(argv);
  }
  // ShellExecuteW answers a value above 32 on success, an error number otherwise.
  auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(owner, nullptr, win::widen(argv[0]).c_str(),
                                              win::widen(parameters).c_str(), nullptr, SW_SHOW));
  if (result <= 32) {
    DWORD error = result == SE_ERR_FNF   ? ERROR_FILE_NOT_FOUND
                  : result == SE_ERR_PNF ? ERROR_PATH_NOT_FOUND
                                         : static_cast<DWORD>(result);
    notStarted(error, argv[0], outcome.exitStatus, outcome.error);
  }
  return outcome;
}

}  // namespace modset
