// Starting other programs. Every program is an argument vector: element 0 is the program, each
// further element reaches it as one argument, and no shell re-splits anything.
#pragma once

#include <string>
#include <vector>

namespace modset {

struct WaitOutcome {
  bool started = false;
  // A stop signal (SIGINT, SIGTERM, SIGHUP) the launcher received and passed to the program while
  // it waited; 0 when none came.
  int forwardedSignal = 0;
};

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Holds stop signals from now until releaseStopSignals(): one that arrives outside a wait takes
  // effect only at the release, while one that arrives during startAndWait is passed on to the
  // program as usual. Used from a size switch to the switch back.
  virtual void holdStopSignals() = 0;
  virtual void releaseStopSignals() = 0;
  // Starts the program and blocks until it has ended.
  virtual WaitOutcome startAndWait(const std::vector<std::string>& argv) = 0;
  // Starts the program detached, without waiting and without leaving a zombie; failures are not
  // reported.
  virtual void startDetached(const std::vector<std::string>& argv) = 0;
};

}  // namespace modset
