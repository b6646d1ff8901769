#pragma once
// The folder the game makes current and reads images/ from: the program's own folder (symbolic
// links resolved) when images/ is there, as in the build tree; otherwise the installed layout's
// data folder, <program folder>/../share/games/cinegard, when that holds images/. "" if the
// program's own folder is unknown.
#include <string>

std::string programFolder();
