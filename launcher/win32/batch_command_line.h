// Command lines for batch files: Windows runs a .bat or .cmd program through cmd.exe, which reads
// the line by its own rules (&, |, <, > and ^ act outside double quotes, %NAME% expands even
// inside them). Platform-free, so both builds test it.
#pragma once

#include <string>
#include <vector>

namespace modset {

// Whether Windows starts this program through cmd.exe: its name ends in .bat or .cmd in any
// letter case, trailing dots and blanks ignored as Windows ignores them.
bool isBatchFile(const std::string& program);

// One argument as cmd.exe hands it to a batch file, so that %* passed on to a program splits back
// into the same argument by the runtime's rules: left alone when it holds only letters, digits and
// \ / . : _ - + @ # $ ~ (or bytes of non-ASCII letters); otherwise in double quotes, each double
// quote doubled (cmd's quote state stays right) with the backslashes before it, and before the
// closing quote, doubled. False when the argument holds % (which cmd expands even in quotes) or a
// line break: those cannot be passed safely.
bool quoteBatchArgument(const std::string& argument, std::string& quoted);

struct BatchCommand {
  bool ok = false;
  // The parameters for cmd.exe: /d /e:on /v:off /s /c "<script> <arguments>".
  std::string cmdParameters;
  // The arguments alone, each after one blank, for the shell's own start of the script.
  std::string scriptParameters;
  // Why the batch file cannot be started safely, as one line for the user.
  std::string refusal;
};

// The command for running argv[0] (a batch file's full path) with argv's arguments through
// cmd.exe: AutoRun commands off, delayed expansion off, the outer quotes stripped as a pair.
BatchCommand batchCommand(const std::vector<std::string>& argv);

}  // namespace modset
