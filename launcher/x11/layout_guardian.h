// The guardian: a small process, forked before a size switch, that keeps its own X connection and
// the layout as it was. When the launcher ends after its switch back it dismisses the guardian;
// when the launcher dies before that (SIGKILL, the out-of-memory killer), the guardian waits for
// the launched program to end and then puts the layout back itself.
#pragma once

#include <sys/types.h>

#include <string>

#include "process.h"

namespace modset {

class ForkedLayoutGuardian : public LayoutGuardian {
 public:
  explicit ForkedLayoutGuardian(std::string displayName) : displayName_(std::move(displayName)) {}
  ~ForkedLayoutGuardian() override { disarm(); }
  // Starts the guardian and waits (a few seconds at most) until it holds the layout. Without a
  // guardian the launcher goes on unguarded.
  void arm() override;
  void disarm() override;
  // Tells the guardian which program to wait for; it answers once it holds a handle on it.
  void programStarted(pid_t pid);

 private:
  std::string displayName_;
  int socket_ = -1;
  pid_t guardian_ = 0;
};

}  // namespace modset
