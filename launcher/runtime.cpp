/*
 * Provides the launcher's text helpers: strict 32-bit integer parsing that throws EConvertError,
 * trimming of characters 0 to 32, ASCII upper-casing, and splitting of a raw command line into
 * parameters. Each function stands alone and works on single bytes, with no locale involved.
 */
#include "runtime.h"

#include <cstdint>

namespace modset {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void conversionFailed(const std::string& text) {
  throw EConvertError("'" + text + "' is not a valid integer value");
}

bool isSeparator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}

}  // namespace

int strToInt(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  // Empty text or spaces alone fail; only ' ' is skipped here, so a leading tab fails.
  if (pos == text.size()) conversionFailed(text);

  const int64_t maxPositive = INT32_MAX;
  // The negative limit is 2147483648, one more than the positive one, so "-2147483648" parses;
  // 64-bit accumulation keeps every step from overflowing before it is checked.
  const int64_t maxNegative = -static_cast<int64_t>(INT32_MIN);
  int64_t value = 0;
  size_t digits = 0;
  if (text[pos] == '$') {
    for (++pos; pos < text.size(); ++pos, ++digits) {
      const int d = hexDigit(text[pos]);
      if (d < 0) conversionFailed(text);
      value = value * 16 + d;
      // Hex gives no negatives: "$7FFFFFFF" is the largest accepted value and "$80000000" fails.
      if (value > maxPositive) conversionFailed(text);
    }
    if (digits == 0) conversionFailed(text);
    return static_cast<int>(value);
  }

  bool negative = false;
  // A sign alone fails for lack of digits, and a sign before "$" fails because '$' is not a
  // decimal digit.
  if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';
  const int64_t limit = negative ? maxNegative : maxPositive;
  for (; pos < text.size(); ++pos, ++digits) {
    const char c = text[pos];
    if (c < '0' || c > '9') conversionFailed(text);
    value = value * 10 + (c - '0');
    if (value > limit) conversionFailed(text);
  }
  if (digits == 0) conversionFailed(text);
  return static_cast<int>(negative ? -value : value);
}

std::string trim(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
  return text.substr(first, last - first);
}

std::string upperCase(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
  std::vector<std::string> params;
  size_t pos = 0;
  const size_t end = commandLine.size();
  for (;;) {
    // Skip separators and any empty quote pairs standing where a parameter would begin.
    for (;;) {
      while (pos < end && isSeparator(commandLine[pos])) ++pos;
      // Example: `"" run` gives ["run"], and a line holding only `""` gives no parameter at all.
      if (pos + 1 < end && commandLine[pos] == '"' && commandLine[pos + 1] == '"') {
        pos += 2;
        continue;
      }
      break;
    }
    // A NUL byte ends the whole command line, not just the current parameter.
    if (pos >= end || commandLine[pos] == '\0') break;
    std::string param;
    while (pos < end && commandLine[pos] != '\0' && !isSeparator(commandLine[pos])) {
      if (commandLine[pos] == '"') {
        ++pos;
        while (pos < end && commandLine[pos] != '"') param += commandLine[pos++];
        // An unclosed quote runs to the end: `"a b` gives "a b", and `x"a b"y` gives "xa by".
        if (pos < end) ++pos;
      } else {
        param += commandLine[pos++];
      }
    }
    params.push_back(param);
  }
  return params;
}

}  // namespace modset
