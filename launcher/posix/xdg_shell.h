// The desktop's openers on Linux: xdg-open for the help text and the web site.
#pragma once

#include <functional>
#include <utility>

#include "dialog.h"
#include "process.h"

namespace modset {

class XdgShell : public DesktopShell {
 public:
  // watchFd(fd, ready) calls ready once, from the event loop, when fd becomes readable.
  using FdWatch = std::function<void(int fd, std::function<void()> ready)>;
  XdgShell(ProcessStarter& processes, FdWatch watchFd)
      : processes_(processes), watchFd_(std::move(watchFd)) {}
  bool fileExists(const std::string& path) override;
  // Both go to xdg-open, which ends non-zero when nothing can open the file or address, but may
  // also stay until the viewer or browser it started ends: its end is watched from the event
  // loop through a pidfd. A failure is one line on standard error, then failed().
  void openTextFile(const std::string& path, std::function<void()> failed) override;
  void openWebAddress(const std::string& url, std::function<void()> failed) override;

 private:
  void openWith(const std::string& target, std::function<void()> failed);
  ProcessStarter& processes_;
  FdWatch watchFd_;
};

}  // namespace modset
