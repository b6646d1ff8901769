#include "win_process.h"

#include <shellapi.h>

#include "command_line.h"

namespace modset {

namespace {

// The exit status and the line for the user when a program could not be started.
void notStarted(DWORD error, const std::string& program, int& status, std::string& line) {
  const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  status = missing ? kStatusNotFound : kStatusCannotRun;
  line = "Modset: " + program + (missing ? ": program not found" : ": cannot run the program") +
         " (error " + std::to_string(error) + ")";
}

}  // namespace

WaitOutcome Win32ProcessStarter::startAndWait(const std::vector<std::string>& argv) {
  WaitOutcome outcome;
  if (argv.empty() || argv[0].empty()) {
    outcome.exitStatus = kStatusNotFound;
    return outcome;
  }
  std::string commandLine = buildCommandLine(argv);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  // No application name: Windows finds the program from the (quoted) start of the command line.
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                      nullptr, nullptr, &startup, &process)) {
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
  const std::string parameters = parameterText(argv);
  // ShellExecuteA answers a value above 32 on success, an error number otherwise.
  auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(owner, nullptr, argv[0].c_str(), parameters.c_str(), nullptr, SW_SHOW));
  if (result <= 32) {
    DWORD error = result == SE_ERR_FNF   ? ERROR_FILE_NOT_FOUND
                  : result == SE_ERR_PNF ? ERROR_PATH_NOT_FOUND
                                         : static_cast<DWORD>(result);
    notStarted(error, argv[0], outcome.exitStatus, outcome.error);
  }
  return outcome;
}

}  // namespace modset
