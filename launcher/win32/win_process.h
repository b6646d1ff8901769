// Starting programs on Windows: CreateProcessW with a command line quoted by the Windows rules
// (batch files through cmd.exe with its own quoting),
// WaitForSingleObject and CloseHandle; ShellExecuteW for the start through the shell.
#pragma once

#include <windows.h>

#include "process.h"

namespace modset {

class Win32ProcessStarter : public ProcessStarter {
 public:
  // Stop signals are a POSIX matter; a Windows program has none to hold.
  void holdStopSignals() override {}
  void releaseStopSignals() override {}
  WaitOutcome startAndWait(const std::vector<std::string>& argv) override;
  DetachedOutcome startDetached(const std::vector<std::string>& argv) override;

  // The owner of the shell's windows.
  HWND owner = nullptr;
};

}  // namespace modset
