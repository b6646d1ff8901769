// The runtime pieces the launcher relies on: integer conversion with its error, trimming,
// upper-casing and the splitting of a raw command line into parameters.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace modset {

// Raised by strToInt; what() is "'<text>' is not a valid integer value".
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

// Leading blanks are skipped; then either an optional sign and decimal digits, or "$" and
// hexadecimal digits, within the signed 32-bit range. Anything else throws EConvertError naming
// the whole text, including empty text, blanks only and trailing blanks.
int strToInt(const std::string& text);

// Removes characters with codes 0 to 32 from both ends.
std::string trim(const std::string& text);

// Turns a to z into A to Z; every other character stays.
std::string upperCase(const std::string& text);

// Splits a raw command line into parameters: runs of characters 1 to 32 separate; a double quote
// opens a stretch that runs to the next double quote (or the end) and belongs to the parameter
// without its quotes; a pair of quotes where a parameter begins is skipped.
std::vector<std::string> splitCommandLine(const std::string& commandLine);

}  // namespace modset
