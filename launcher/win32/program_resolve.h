// What a program name given to Modset will run on Windows, found before Modset chooses how to
// start it: a name without an extension may be a batch file or a shortcut, which the shell would
// run by other rules than a program's.
#pragma once

#include <string>

namespace modset {

struct ResolvedProgram {
  // The full path of the file the name stands for; "" when there is none (an address, a name
  // only the shell knows).
  std::string path;
  // Whether that file is a shortcut (.lnk), and then the file it points to ("" when unreadable).
  bool shortcut = false;
  std::string target;
};

// Looks for the name as given and then, when it has no extension, with the extensions the shell
// tries for a program (.com, .exe, .bat, .lnk, .cmd), where Windows looks for programs (Modset's
// folder, the system folders, the current folder, PATH). Needs COM for a shortcut's target.
ResolvedProgram resolveProgram(const std::string& name);

}  // namespace modset
