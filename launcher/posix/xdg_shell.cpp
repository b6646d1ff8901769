#include "xdg_shell.h"

#include <sys/stat.h>

#include "posix_starter.h"

namespace modset {

bool XdgShell::fileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void XdgShell::openTextFile(const std::string& path) {
  processes_.startDetached({"xdg-open", path});
}

bool XdgShell::openWebAddress(const std::string& url) {
  // xdg-open ends non-zero when nothing can open the address.
  return runToExit({"xdg-open", url}) == 0;
}

}  // namespace modset
