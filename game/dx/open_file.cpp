/*
 * Maps UTF-8 file names onto the platform's calls: wide paths and _wfopen on Windows, the narrow
 * name elsewhere. It also gives the display form used in error messages.
 */
#include "open_file.h"

#ifdef _WIN32
#include <wchar.h>
#endif

namespace dx {

std::filesystem::path filePath(const std::string& utf8Path) {
  return std::filesystem::u8path(utf8Path);
}

std::FILE* openFile(const std::string& utf8Path, const char* mode) {
#ifdef _WIN32
  // Each char is widened on its own, which is enough for ASCII mode strings such as "rb".
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(filePath(utf8Path).c_str(), wideMode.c_str());
#else
  return std::fopen(utf8Path.c_str(), mode);
#endif
}

std::string shownFileName(const std::string& fileName) {
#ifdef _WIN32
  std::string shown = fileName;
  for (char& c : shown) {
    // Only forward slashes change; every other character is kept as given.
    if (c == '/') c = '\\';
  }
  return shown;
#else
  return fileName;
#endif
}

}  // namespace dx
