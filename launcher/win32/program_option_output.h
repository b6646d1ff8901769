// --help and --version on Windows: a GUI program has no console of its own, so the text goes to
// standard output when the caller gave one (a redirection or a pipe), else to the console of the
// program that started Modset, else into a message box.
#pragma once

#include <string>

namespace modset {

void showProgramText(const std::string& text);

}  // namespace modset
