#pragma once
// Files named by UTF-8 paths on every platform. On Windows the narrow C and C++ library calls
// read a name in the system code page, which cannot hold every letter (Ľ, ť, č are outside the
// Western one), so the name goes to the wide calls there.
#include <cstdio>
#include <filesystem>
#include <string>

namespace dx {

// std::fopen of a UTF-8 path (_wfopen on Windows); null with errno set when it fails.
std::FILE* openFile(const std::string& utf8Path, const char* mode);

// A path object for a UTF-8 path, for the streams and std::filesystem.
std::filesystem::path filePath(const std::string& utf8Path);

// A file name as the platform's users read it in a message: with \ on Windows, as given
// elsewhere ("images/postavy.dxg").
std::string shownFileName(const std::string& fileName);

}  // namespace dx
