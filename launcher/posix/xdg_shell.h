// The desktop's openers on Linux: xdg-open for the help text and the web site.
#pragma once

#include "dialog.h"
#include "process.h"

namespace modset {

class XdgShell : public DesktopShell {
 public:
  explicit XdgShell(ProcessStarter& processes) : processes_(processes) {}
  bool fileExists(const std::string& path) override;
  void openTextFile(const std::string& path) override;
  bool openWebAddress(const std::string& url) override;

 private:
  ProcessStarter& processes_;
};

}  // namespace modset
