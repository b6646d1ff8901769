#include "win_process.h"

#include <shellapi.h>

#include "command_line.h"

namespace modset {

WaitOutcome Win32ProcessStarter::startAndWait(const std::vector<std::string>& argv) {
  WaitOutcome outcome;
  if (argv.empty() || argv[0].empty()) return outcome;
  std::string commandLine = buildCommandLine(argv);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  // No application name: Windows finds the program from the (quoted) start of the command line.
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                      nullptr, nullptr, &startup, &process)) {
    return outcome;
  }
  outcome.started = true;
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return outcome;
}

void Win32ProcessStarter::startDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return;
  const std::string parameters = parameterText(argv);
  ShellExecuteA(owner, nullptr, argv[0].c_str(), parameters.c_str(), nullptr, SW_SHOW);
}

}  // namespace modset
