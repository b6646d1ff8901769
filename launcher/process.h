// Starting other programs. Every program is an argument vector: element 0 is the program, each
// further element reaches it as one argument, and no shell re-splits anything.
#pragma once

#include <string>
#include <vector>

namespace modset {

// Exit statuses as wrappers such as env and timeout give them.
inline constexpr int kStatusNotFound = 127;
inline constexpr int kStatusCannotRun = 126;

struct WaitOutcome {
  bool started = false;
  // The program's exit status, 128 + N when signal N ended it; kStatusNotFound or
  // kStatusCannotRun when it did not start.
  int exitStatus = 0;
  // Why the program did not start, as one line for the user.
  std::string error;
  // SIGINT or SIGQUIT when the program was ended by it as the terminal's foreground job (^C,
  // ^\) or after the launcher got it itself and passed it on: the launcher then ends by the
  // same signal after its switch back, so that a calling shell sees the interrupt. 0 otherwise.
  int endSignal = 0;
};

struct DetachedOutcome {
  // 0 once started; kStatusNotFound or kStatusCannotRun; or the opener's failing status.
  int exitStatus = 0;
  std::string error;
};

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Holds stop signals from now until releaseStopSignals(): one that arrives outside a wait takes
  // effect only at the release, while one that arrives during startAndWait is passed on to the
  // program. Used from a size switch to the switch back.
  virtual void holdStopSignals() = 0;
  virtual void releaseStopSignals() = 0;
  // Whether a held stop signal is waiting for the release.
  virtual bool stopSignalHeld() { return false; }
  // Starts the program and blocks until it has ended.
  virtual WaitOutcome startAndWait(const std::vector<std::string>& argv) = 0;
  // Starts the program without waiting and without leaving a zombie. An existing file that is no
  // program, or a web address (scheme:...), goes to the desktop's opener with its arguments, and
  // the opener's failure is reported; any other name fails as a waited program would.
  virtual DetachedOutcome startDetached(const std::vector<std::string>& argv) = 0;
};

// Keeps the saved display layout outside the launcher while it runs a program at another size,
// so that the layout comes back even when the launcher itself dies without a chance to restore.
class LayoutGuardian {
 public:
  virtual ~LayoutGuardian() = default;
  // Before the switch: the layout as it is now is kept. False when no guardian could be started
  // or it could not keep the layout: the run then goes on unguarded.
  virtual bool arm() = 0;
  // After the switch back: nothing is left to guard.
  virtual void disarm() = 0;
};

}  // namespace modset
