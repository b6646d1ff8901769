/*
 * Writes the launcher's messages to standard error: both message kinds get a "Modset: " prefix,
 * while printed error lines go out unchanged.
 */
#include "headless.h"

#include <cstdio>

namespace modset {

void StderrMessages::showMessage(const std::string& text) {
  std::fprintf(stderr, "Modset: %s\n", text.c_str());
}

// Without a display, an error reads exactly like a plain message.
void StderrMessages::showError(const std::string& text) {
  std::fprintf(stderr, "Modset: %s\n", text.c_str());
}

void StderrMessages::printError(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace modset
