/*
 * Hands a file or address to xdg-open as its only argument and learns the outcome without blocking
 * the event loop. The opener's pidfd is given to watchFd_; when it becomes readable, the fd is
 * closed and the opener is reaped. Without pidfds the wait happens in place.
 */
#include "xdg_shell.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

#include "posix_starter.h"

namespace modset {

bool XdgShell::fileExists(const std::string& path) {
  struct stat info {};
  // A folder does not count as an existing file.
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void XdgShell::openTextFile(const std::string& path, std::function<void()> failed) {
  openWith(path, std::move(failed));
}

void XdgShell::openWebAddress(const std::string& url, std::function<void()> failed) {
  openWith(url, std::move(failed));
}

void XdgShell::openWith(const std::string& target, std::function<void()> failed) {
  const pid_t pid = spawnProgram({"xdg-open", target});
  if (pid < 0) {
    std::fprintf(stderr, "Modset: cannot open %s: xdg-open could not be started\n", target.c_str());
    failed();
    return;
  }
  // Reaps the opener and reports a failure.
  auto finish = [pid, failed, target] {
    // Any non-zero result counts as failure, including -1 for an opener ended by a signal.
    const int status = waitExitStatus(pid);
    if (status == 0) return;
    std::fprintf(stderr, "Modset: cannot open %s: xdg-open ended with status %d\n", target.c_str(),
                 status);
    failed();
  };
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd < 0) {
    finish();  // a kernel without pidfds: wait here
    return;
  }
  watchFd_(pidfd, [pidfd, finish] {
    close(pidfd);
    finish();
  });
}

}  // namespace modset
