// Starting programs on POSIX systems: posix_spawnp with an argument vector, no shell.
#pragma once

#include "process.h"

namespace modset {

class PosixProcessStarter : public ProcessStarter {
 public:
  // Blocks in waitpid until the program ends. SIGINT, SIGTERM and SIGHUP that reach the launcher
  // meanwhile are passed on to the program, and the wait goes on.
  WaitOutcome startAndWait(const std::vector<std::string>& argv) override;
  // Double fork: the program is reparented at once, so no zombie is left behind.
  void startDetached(const std::vector<std::string>& argv) override;
};

// Runs a program and waits; its exit status, or -1 when it could not start or was killed.
int runToExit(const std::vector<std::string>& argv);

// Ends the process with a signal's default action (the status a shell sees as killed by it).
[[noreturn]] void endWithSignal(int signalNumber);

}  // namespace modset
