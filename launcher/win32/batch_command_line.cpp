/*
 * Prepares batch-file launches for cmd.exe. isBatchFile spots a .bat or .cmd path.
 * quoteBatchArgument leaves plain arguments bare and wraps the rest in double quotes. batchCommand
 * joins the quoted arguments after the quoted script path into cmd's /c parameters, and refuses
 * with a message for the user when the path holds %, a quote or a line break, or an argument holds
 * % or a line break.
 */
#include "batch_command_line.h"

#include <cctype>

namespace modset {

namespace {

// Bytes from 0x80 up count as plain, so UTF-8 letters pass bare; anything not listed, blanks and
// cmd's & | < > ^ included, forces quoting.
bool plainForCmd(unsigned char c) {
  if (c >= 0x80 || std::isalnum(c)) return true;
  switch (c) {
    case '\\':
    case '/':
    case '.':
    case ':':
    case '_':
    case '-':
    case '+':
    case '@':
    case '#':
    case '$':
    case '~':
      return true;
    default:
      return false;
  }
}

bool hasUnsafe(const std::string& text) {
  return text.find_first_of("%\r\n") != std::string::npos;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool isBatchFile(const std::string& program) {
  // Trailing dots and blanks are skipped before the last four characters are taken, e.g. "x.bat."
  // gives end 4 and extension ".bat"; end < 3 means fewer than four remain.
  const size_t end = program.find_last_not_of(". ");
  if (end == std::string::npos || end < 3) return false;
  const std::string extension = lowerCase(program.substr(end - 3, 4));
  return extension == ".bat" || extension == ".cmd";
}

bool quoteBatchArgument(const std::string& argument, std::string& quoted) {
  if (hasUnsafe(argument)) return false;
  // An empty argument, or one ending in a backslash, is quoted even when all its characters are
  // plain.
  bool plain = !argument.empty() && argument.back() != '\\';
  for (char c : argument) plain = plain && plainForCmd(static_cast<unsigned char>(c));
  if (plain) {
    quoted = argument;
    return true;
  }
  quoted = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // 2n backslashes and "" : n backslashes and one quote for the runtime, and cmd sees the
      // quoted stretch go on.
      quoted.append(backslashes * 2, '\\');
      quoted += "\"\"";
    } else {
      quoted.append(backslashes, '\\');
      quoted += c;
    }
    backslashes = 0;
  }
  quoted.append(backslashes * 2, '\\');
  quoted += '"';
  return true;
}

BatchCommand batchCommand(const std::vector<std::string>& argv) {
  BatchCommand command;
  if (argv.empty()) return command;
  const std::string& script = argv[0];
  if (hasUnsafe(script) || script.find('"') != std::string::npos) {
    command.refusal = "Modset: " + script +
                      ": cmd.exe cannot start a batch file whose path holds %, a double quote or "
                      "a line break safely";
    return command;
  }
  for (size_t i = 1; i < argv.size(); ++i) {
    std::string quoted;
    if (!quoteBatchArgument(argv[i], quoted)) {
      command.refusal = "Modset: " + script + ": argument " + std::to_string(i) +
                        " holds % or a line break, which cmd.exe cannot pass to a batch file "
                        "safely; not started";
      return command;
    }
    command.scriptParameters += " " + quoted;
  }
  command.ok = true;
  // With /s and the whole rest in outer quotes, cmd strips only the first and last quote, leaving
  // the script's own quotes intact.
  command.cmdParameters =
      "/d /e:on /v:off /s /c \"\"" + script + "\"" + command.scriptParameters + "\"";
  return command;
}

}  // namespace modset
