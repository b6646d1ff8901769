/*
 * Resolves the name in a command line to a path, classifying files with stat and access only. A
 * name containing a slash is judged where it stands. A bare name is tried in ownFolder, then in
 * each absolute PATH entry in order. The first runnable candidate wins. Otherwise the first
 * existing file that cannot be run is returned, and with neither the result is NotFound with an
 * empty path.
 */
#include "program_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

namespace modset {

namespace {

enum class FileState { Missing, Runnable, NotRunnable, Folder };

// stat follows symbolic links, so a link to a program counts as that program; runnable needs a
// regular file that access allows executing.
FileState fileState(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return FileState::Missing;
  if (S_ISDIR(info.st_mode)) return FileState::Folder;
  if (S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0) return FileState::Runnable;
  return FileState::NotRunnable;
}

}  // namespace

FoundProgram findProgram(const std::string& name, const std::string& ownFolder,
                         const char* pathVariable) {
  using Kind = FoundProgram::Kind;
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) {
    switch (fileState(name)) {
      case FileState::Runnable:
        return {Kind::Executable, name};
      case FileState::NotRunnable:
      case FileState::Folder:
        return {Kind::NotExecutable, name};
      case FileState::Missing:
        return {Kind::NotFound, name};
    }
  }
  // Example: ownFolder "/opt/m/" and PATH "/usr/bin:." yield the entries "/opt/m/", "/usr/bin" and
  // ".", and the last is skipped below.
  std::string folders = ownFolder.empty() ? std::string() : ownFolder + ":";
  if (pathVariable) folders += pathVariable;
  FoundProgram result;
  size_t start = 0;
  // Using <= keeps the text after the last colon, even when it is empty.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty() || folder[0] != '/') continue;
    if (folder.back() != '/') folder += '/';
    const std::string candidate = folder + name;
    const FileState state = fileState(candidate);
    if (state == FileState::Runnable) return {Kind::Executable, candidate};
    if (state == FileState::NotRunnable && result.kind == Kind::NotFound) {
      result = {Kind::NotExecutable, candidate};
    }
  }
  return result;
}

}  // namespace modset
