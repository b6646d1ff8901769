#include "xdg_shell.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "posix_starter.h"

namespace modset {

bool XdgShell::fileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void XdgShell::openTextFile(const std::string& path) {
  processes_.startDetached({"xdg-open", path});
}

void XdgShell::openWebAddress(const std::string& url, std::function<void()> failed) {
  const pid_t pid = spawnProgram({"xdg-open", url});
  if (pid < 0) {
    failed();
    return;
  }
  // Reaps the opener and reports a failure.
  auto finish = [pid, failed] {
    if (waitExitStatus(pid) != 0) failed();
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
