// Starting programs on POSIX systems: posix_spawn with an argument vector, no shell. A waited
// program runs in its own process group and has the terminal's foreground while it runs, as a
// shell's job does, so a terminal's Ctrl+C reaches it once, from the terminal; what the launcher
// itself receives is passed on to that group.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <functional>
#include <string>

#include "process.h"

namespace modset {

class PosixProcessStarter : public ProcessStarter {
 public:
  // ownFolder (ending in "/") is searched before PATH for a bare program name. SIGCHLD goes back
  // to its default action, so that no child's status is lost to an ignoring parent.
  explicit PosixProcessStarter(std::string ownFolder);
  // SIGINT, SIGTERM, SIGHUP and SIGQUIT are blocked while held; the program still starts with the
  // mask the launcher had before.
  void holdStopSignals() override;
  void releaseStopSignals() override;
  bool stopSignalHeld() override;
  // Blocks in waitpid until the program ends. SIGINT, SIGTERM, SIGHUP and SIGQUIT that reach the
  // launcher meanwhile (or were held before) are passed on to the program's group, once: a hangup
  // the terminal already sent to the program is not sent again. Signals the launcher ignores
  // stay ignored by both. A program stopped while it is the terminal's foreground job (Ctrl+Z)
  // stops the launcher too, and both go on together; without a terminal, or in its background,
  // a stopped program is simply waited for.
  WaitOutcome startAndWait(const std::vector<std::string>& argv) override;
  // Double fork: the program is reparented at once, so no zombie is left behind. An existing file
  // that is no program, or a web address, goes to xdg-open with its arguments (waited for, its
  // failure reported); any other name gives 127 or 126 as startAndWait does.
  DetachedOutcome startDetached(const std::vector<std::string>& argv) override;
  // Told the id of every program startAndWait starts, before the wait.
  void onStarted(std::function<void(pid_t)> observer) { onStarted_ = std::move(observer); }

 private:
  std::string ownFolder_;
  int holdDepth_ = 0;
  sigset_t maskBeforeHold_{};
  std::function<void(pid_t)> onStarted_;
};

// Starts a program (looked up on PATH) without waiting; its process id, or -1.
pid_t spawnProgram(const std::vector<std::string>& argv);

// Waits for a started program to end; its exit status, or -1 when it was killed.
int waitExitStatus(pid_t pid);

// Ends the process with a signal's default action (the status a shell sees as killed by it).
[[noreturn]] void endWithSignal(int signalNumber);

}  // namespace modset
