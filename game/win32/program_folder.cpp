#include "program_folder.h"

#include <windows.h>

std::string programFolder() {
  char path[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  if (n == 0 || n >= sizeof path) return "";
  const std::string exe(path, n);
  const std::size_t sep = exe.find_last_of("\\/:");
  if (sep == std::string::npos) return "";
  // "C:\" keeps its backslash: "C:" alone would be the drive's current folder.
  return (sep == 2 && exe[1] == ':') ? exe.substr(0, 3) : exe.substr(0, sep);
}
