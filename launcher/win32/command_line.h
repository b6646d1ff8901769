// Building Windows command lines from argument vectors, and the launcher's own parameters from
// its raw command line. Platform-free, so both builds test it.
#pragma once

#include <string>
#include <vector>

namespace modset {

// One argument as the Windows runtime's splitting gives it back: left alone when it holds no
// blank, tab, line break or double quote (and is not empty); otherwise in double quotes, with
// each double quote and the backslashes before it (or before the closing quote) escaped.
std::string quoteArgument(const std::string& argument);

// The program's path for the start of a command line: in double quotes when it holds a blank or
// a tab, so "C:\Program Files\x.exe" cannot start C:\Program.exe.
std::string quoteProgram(const std::string& path);

// The command line for CreateProcess: the program, then one blank and the parameter text
// (parameterText below) when there are arguments, so two blanks stand before the first one.
std::string buildCommandLine(const std::vector<std::string>& argv);

// The parameter text for the shell: each argument after the program, preceded by one blank and
// quoted by quoteArgument; empty when there are none.
std::string parameterText(const std::vector<std::string>& argv);

// The launcher's parameters: its own file first, then every parameter after the first of the
// raw command line, split by the runtime's rules.
std::vector<std::string> launcherParams(const std::string& ownFile,
                                        const std::string& rawCommandLine);

}  // namespace modset
