#include "command_line.h"

#include "runtime.h"

namespace modset {

std::string quoteArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
    return argument;
  }
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled and the quote escaped; elsewhere they stand as is.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  // Before the closing quote they are doubled too.
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

std::string quoteProgram(const std::string& path) {
  // The program name is read up to the next quote with no escapes: quotes alone suffice.
  if (!path.empty() && path.find_first_of(" \t") == std::string::npos) return path;
  return "\"" + path + "\"";
}

std::string parameterText(const std::vector<std::string>& argv) {
  std::string text;
  for (size_t i = 1; i < argv.size(); ++i) text += " " + quoteArgument(argv[i]);
  return text;
}

std::string buildCommandLine(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::string();
  const std::string parameters = parameterText(argv);
  return parameters.empty() ? quoteProgram(argv[0]) : quoteProgram(argv[0]) + " " + parameters;
}

std::vector<std::string> launcherParams(const std::string& ownFile,
                                        const std::string& rawCommandLine) {
  std::vector<std::string> params{ownFile};
  const std::vector<std::string> split = splitCommandLine(rawCommandLine);
  for (size_t i = 1; i < split.size(); ++i) params.push_back(split[i]);
  return params;
}

}  // namespace modset
