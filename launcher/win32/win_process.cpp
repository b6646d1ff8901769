#include "win_process.h"

#include <shellapi.h>

#include "batch_command_line.h"
#include "command_line.h"
#include "program_resolve.h"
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

std::wstring systemCmd() {
  wchar_t folder[MAX_PATH];
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  return (n == 0 || n >= MAX_PATH ? std::wstring(L"C:\\Windows\\System32")
                                  : std::wstring(folder, n)) +
         L"\\cmd.exe";
}

STARTUPINFOW shownNormally() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  return startup;
}

// Starts a batch file (its full path in argv[0]) in cmd.exe from the system folder, with the
// arguments quoted by cmd's rules (Windows itself would hand cmd.exe the line as it is). False,
// with the status and the line for the user, when it could not be started.
bool startBatch(const std::vector<std::string>& argv, const std::string& shownName,
                PROCESS_INFORMATION& process, int& status, std::string& line) {
  const BatchCommand command = batchCommand(argv);
  if (!command.ok) {
    status = kStatusCannotRun;
    line = command.refusal;
    return false;
  }
  const std::wstring cmd = systemCmd();
  std::wstring commandLine = L"cmd.exe " + win::widen(command.cmdParameters);
  STARTUPINFOW startup = shownNormally();
  if (!CreateProcessW(cmd.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process)) {
    notStarted(GetLastError(), shownName, status, line);
    return false;
  }
  return true;
}

// argv with its program replaced by the file found for it.
std::vector<std::string> withProgram(std::vector<std::string> argv, const std::string& path) {
  argv[0] = path;
  return argv;
}

}  // namespace

WaitOutcome Win32ProcessStarter::startAndWait(const std::vector<std::string>& argv) {
  WaitOutcome outcome;
  if (argv.empty() || argv[0].empty()) {
    outcome.exitStatus = kStatusNotFound;
    return outcome;
  }
  // What will run decides how: a name without an extension may stand for a batch file.
  const ResolvedProgram program = resolveProgram(argv[0]);
  PROCESS_INFORMATION process{};
  if (isBatchFile(argv[0]) || isBatchFile(program.path)) {
    if (program.path.empty()) {
      notStarted(ERROR_FILE_NOT_FOUND, argv[0], outcome.exitStatus, outcome.error);
      return outcome;
    }
    if (!startBatch(withProgram(argv, program.path), argv[0], process, outcome.exitStatus,
                    outcome.error)) {
      return outcome;
    }
  } else {
    std::wstring commandLine = win::widen(buildCommandLine(argv));
    STARTUPINFOW startup = shownNormally();
    // Without an application name Windows finds the program from the (quoted) start of the
    // command line.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                        nullptr, nullptr, &startup, &process)) {
      notStarted(GetLastError(), argv[0], outcome.exitStatus, outcome.error);
      return outcome;
    }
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
  // Found first, so that the shell runs exactly the file looked at here: a batch file, also one
  // named without its extension, never reaches the shell with its arguments unquoted for cmd.
  const ResolvedProgram program = resolveProgram(argv[0]);
  if (isBatchFile(argv[0]) || isBatchFile(program.path)) {
    if (program.path.empty()) {
      notStarted(ERROR_FILE_NOT_FOUND, argv[0], outcome.exitStatus, outcome.error);
      return outcome;
    }
    PROCESS_INFORMATION process{};
    if (startBatch(withProgram(argv, program.path), argv[0], process, outcome.exitStatus,
                   outcome.error)) {
      CloseHandle(process.hProcess);
      CloseHandle(process.hThread);
    }
    return outcome;
  }
  // A shortcut brings its own command line; to a batch file (or one that cannot be read) the
  // arguments would go unquoted for cmd.
  if (program.shortcut && argv.size() > 1 &&
      (program.target.empty() || isBatchFile(program.target))) {
    outcome.exitStatus = kStatusCannotRun;
    outcome.error = "Modset: " + argv[0] +
                    ": a shortcut to a batch file cannot be given arguments safely; name the "
                    "batch file itself";
    return outcome;
  }
  const std::string file = program.path.empty() ? argv[0] : program.path;
  // ShellExecuteW answers a value above 32 on success, an error number otherwise.
  auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(owner, nullptr, win::widen(file).c_str(),
                                                        win::widen(parameterText(argv)).c_str(),
                                                        nullptr, SW_SHOW));
  if (result <= 32) {
    DWORD error = result == SE_ERR_FNF   ? ERROR_FILE_NOT_FOUND
                  : result == SE_ERR_PNF ? ERROR_PATH_NOT_FOUND
                                         : static_cast<DWORD>(result);
    notStarted(error, argv[0], outcome.exitStatus, outcome.error);
  }
  return outcome;
}

}  // namespace modset
