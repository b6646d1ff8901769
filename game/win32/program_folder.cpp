#include "program_folder.h"

#include <windows.h>

#include "utf.h"

std::string programFolder() {
  // The wide call: the narrow one gives the path in the system code page, where a letter
  // outside it (C:\Hry\Ľubo) becomes another (C:\Hry\Lubo).
  wchar_t path[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  if (n == 0 || n >= MAX_PATH * 4) return "";
  const std::string exe = win::narrow(std::wstring(path, n));
  const std::size_t sep = exe.find_last_of("\\/:");
  if (sep == std::string::npos) return "";
  // "C:\" keeps its backslash: "C:" alone would be the drive's current folder.
  return (sep == 2 && exe[1] == ':') ? exe.substr(0, 3) : exe.substr(0, sep);
}
