#pragma once

#include <string>

namespace modset {

// The running program's own file, as the kernel reports it (not argv[0]).
std::string ownExecutablePath();

}  // namespace modset
