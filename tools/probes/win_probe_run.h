#pragma once
// For the Windows end-to-end probes: a probe starts the program named by the rest of its own
// command line and, while it runs, keeps a file (PROBE_OUT) holding one line about it, ending
// with "ended <status>" (or "ended notstarted").
#include <windows.h>

#include <cstdio>
#include <string>

namespace probe {

// Replaces the file as a whole, so that a reader never sees half a line.
inline void writeLine(const std::string& path, const std::string& line) {
  const std::string temporary = path + ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return;
  std::fprintf(out, "%s\n", line.c_str());
  std::fclose(out);
  MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The command line after the probe's own program name (wide, so any letters pass).
inline std::wstring restOfCommandLine() {
  const wchar_t* p = GetCommandLineW();
  bool quoted = false;
  for (; *p && (quoted || (*p != L' ' && *p != L'\t')); ++p) {
    if (*p == L'"') quoted = !quoted;
  }
  while (*p == L' ' || *p == L'\t') ++p;
  return p;
}

// Runs the rest of the command line, calling watch() every 100 ms while it runs, and writes its
// end to `out`. Returns the probe's own exit status: 1 if nothing could be started. With
// noConsole the program gets no standard handles, as a program started from the desktop.
template <class Watch>
int runRest(const std::string& out, Watch watch, bool noConsole = false) {
  std::wstring commandLine = restOfCommandLine();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (noConsole) startup.dwFlags = STARTF_USESTDHANDLES;  // each handle null
  PROCESS_INFORMATION process{};
  if (commandLine.empty() || !CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                             0, nullptr, nullptr, &startup, &process)) {
    writeLine(out, "ended notstarted");
    return 1;
  }
  while (WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT) watch();
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  writeLine(out, "ended " + std::to_string(code));
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}

}  // namespace probe
