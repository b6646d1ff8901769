/*
 * Finds the folder holding images/ from the program's resolved path: its own folder, else a data
 * folder beside its parent, else its own folder again.
 */
#include "program_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string programFolder() {
  char path[4096];
  // readlink adds no terminator, so the string is built from the n bytes it returned.
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return "";
  std::string exe(path, static_cast<std::size_t>(n));
  std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return "";
  // A program directly in / keeps "/" and never looks one level up.
  const std::string own = slash == 0 ? "/" : exe.substr(0, slash);
  if (isFolder(own + "/images")) return own;
  // Installed: <prefix>/games/cinegard, its pictures in <prefix>/share/games/cinegard/images.
  const std::size_t up = slash == 0 ? std::string::npos : own.rfind('/');
  if (up == std::string::npos) return own;
  const std::string data = own.substr(0, up) + "/" CINEGARD_GAME_DATA_DIR;
  return isFolder(data + "/images") ? data : own;
}
