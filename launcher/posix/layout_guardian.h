// The guardian: a small program of its own (modset-guardian, beside Modset or in
// ../libexec/modset), started before a size switch, that keeps its own connection to the display
// and the layout as it was. When the launcher ends after its switch back it dismisses the guardian;
// when the launcher dies before that (SIGKILL, killall Modset, the out-of-memory killer), the
// guardian waits for the launched program to end and then puts the layout back itself. Its own name
// keeps it out of reach of a killall or pkill aimed at Modset.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "display.h"
#include "process.h"

namespace modset {

inline constexpr char kGuardianProgramName[] = "modset-guardian";

// The launcher's side.
class GuardianProcess : public LayoutGuardian {
 public:
  // program: the guardian program's path (or Modset's own, /proc/self/exe, which then runs as
  // the guardian: runGuardian); arguments: what it needs to reach the display.
  GuardianProcess(std::string program, std::vector<std::string> arguments)
      : program_(std::move(program)), arguments_(std::move(arguments)) {}
  ~GuardianProcess() override { disarm(); }
  // Starts the guardian and waits (a few seconds at most) until it holds the layout; false when
  // it did not answer (the launcher then goes on unguarded).
  bool arm() override;
  void disarm() override;
  // Tells the guardian which program to wait for; it answers once it holds a handle on it.
  void programStarted(pid_t pid);
  // The guardian's process id while armed, else 0.
  pid_t pid() const { return guardian_; }

 private:
  std::string program_;
  std::vector<std::string> arguments_;
  int socket_ = -1;
  pid_t guardian_ = 0;
};

// The guardian program's side, on the socket the launcher left at descriptor 3: saves the
// display's layout, answers ready, notes the layout as switched once the program has started,
// and, if the launcher goes without dismissing it, undoes the switch once the program has ended
// (tried again a few times while it fails). Returns the guardian's exit status: 1 when the
// restore kept failing.
int guardLayout(DisplayDriver& display, int socket);

// The guardian program's start, before it opens the display: out of the launcher's session,
// the standard input and output on /dev/null, terminal signals ignored.
void detachGuardian();

}  // namespace modset
