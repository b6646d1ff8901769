// Fuzzes the integer conversion and checks every accepted text against strtoll.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int value = 0;
  try {
    value = modset::strToInt(text);
  } catch (const modset::EConvertError& e) {
    // what() is a C string, so the comparison holds only up to an embedded NUL.
    const std::string expected = "'" + text + "' is not a valid integer value";
    if (std::string(e.what()) != expected.c_str()) std::abort();
    return 0;
  }
  size_t pos = text.find_first_not_of(' ');
  if (pos == std::string::npos || text.find('\0') != std::string::npos) std::abort();
  const bool hex = text[pos] == '$';
  const std::string digits = text.substr(hex ? pos + 1 : pos);
  if (digits.empty() || digits.find_first_of(" \t\n\v\f\r") != std::string::npos) std::abort();
  char* end = nullptr;
  const long long expected = std::strtoll(digits.c_str(), &end, hex ? 16 : 10);
  if (*end != '\0' || expected != value) std::abort();
  if (hex && (digits[0] == '+' || digits[0] == '-')) std::abort();
  return 0;
}
