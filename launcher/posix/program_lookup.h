// Finding the program a command line names, the way Modset looks for it: a name with a "/" is a
// path as given; a bare name is looked for in Modset's own folder first, then in the folders of
// PATH. The current folder is never searched for a bare name (on Linux that would run whatever
// lies there), so relative PATH entries such as "." or an empty one are skipped.
#pragma once

#include <string>

namespace modset {

struct FoundProgram {
  enum class Kind { Executable, NotExecutable, NotFound };
  Kind kind = Kind::NotFound;
  // The executable's path as found (a symbolic link stays a link), or the file that exists but
  // cannot be run.
  std::string path;
};

// ownFolder ends in "/" (or is empty: no own folder); pathVariable is PATH's value or nullptr.
FoundProgram findProgram(const std::string& name, const std::string& ownFolder,
                         const char* pathVariable);

}  // namespace modset
