#pragma once
// The folder holding the running program (UTF-8), as Windows reports its file; "" if it cannot.
#include <string>

std::string programFolder();
