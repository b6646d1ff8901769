/*
 * Asks the kernel for the running executable through /proc/self/exe, giving an empty string on
 * failure or when the path fills the 4096-byte buffer and might be cut short.
 */
#include "self_path.h"

#include <unistd.h>

#include <vector>

namespace modset {

std::string ownExecutablePath() {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return std::string();
  return std::string(buffer.data(), static_cast<size_t>(n));
}

}  // namespace modset
