// Starting programs on POSIX systems: posix_spawnp with an argument vector, no shell.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include "process.h"

namespace modset {

class PosixProcessStarter : public ProcessStarter {
 public:
  // SIGINT, SIGTERM and SIGHUP are blocked while held; the program still starts with the mask
  // the launcher had before.
  void holdStopSignals() override;
  void releaseStopSignals() override;
  // Blocks in waitpid until the program ends. SIGINT, SIGTERM and SIGHUP that reach the launcher
  // meanwhile (or were held before) are passed on to the program, and the wait goes on. Signals
  // the launcher ignores stay ignored by both.
  WaitOutcome startAndWait(const std::vector<std::string>& argv) override;
  // Double fork: the program is reparented at once, so no zombie is left behind.
  void startDetached(const std::vector<std::string>& argv) override;

 private:
  int holdDepth_ = 0;
  sigset_t maskBeforeHold_{};
};

// Starts a program without waiting; its process id, or -1 when it could not start.
pid_t spawnProgram(const std::vector<std::string>& argv);

// Waits for a started program to end; its exit status, or -1 when it was killed.
int waitExitStatus(pid_t pid);

// Ends the process with a signal's default action (the status a shell sees as killed by it).
[[noreturn]] void endWithSignal(int signalNumber);

}  // namespace modset
