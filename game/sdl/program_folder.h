#pragma once
// The folder that holds the running program file (symbolic links resolved), or "" if unknown.
#include <string>

std::string programFolder();
