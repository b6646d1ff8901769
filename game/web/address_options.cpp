/*
 * Splits the query at '&', decodes each part's name and value, and sets the matching
 * AddressOptions field only when the value reads correctly. Any part that is unknown or fails to
 * read is kept verbatim and named in the problem line, while its field keeps its default.
 */
#include "address_options.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "session/launch_options.h"

namespace {

// '+' becomes a space, and '%' followed by two hex digits becomes that byte. A '%' not followed by
// two hex digits is copied as it is.
std::string unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() &&
               std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// A whole decimal number in [low, high].
bool readNumber(const std::string& text, unsigned long long low, unsigned long long high,
                unsigned long long& value) {
  // At most 12 digits are allowed, so strtoull cannot overflow before the range check.
  if (text.empty() || text.size() > 12) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  value = std::strtoull(text.c_str(), nullptr, 10);
  return value >= low && value <= high;
}

bool readSwitch(const std::string& text, bool& value) {
  if (text == "1" || text == "0") {
    value = text == "1";
    return true;
  }
  return false;
}

}  // namespace

AddressOptions parseAddressOptions(const std::string& query, std::string& problem) {
  AddressOptions options;
  std::vector<std::string> ignored;
  std::size_t start = 0;
  // The <= lets a trailing empty part, as after a final '&', be read and skipped. start then
  // passes the size, which ends the loop.
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string part = query.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const std::size_t eq = part.find('=');
    const std::string name = unescape(part.substr(0, eq));
    // A part without '=' gets the empty value, which readNumber and readSwitch refuse, so
    // "autoplay" alone is reported.
    const std::string value = eq == std::string::npos ? "" : unescape(part.substr(eq + 1));
    unsigned long long number = 0;
    bool ok = false;
    if (name == "scale") {
      ok = view::parseScaleMode(value, options.scale);
    } else if (name == "tick-rate") {
      ok = readNumber(value, kMinTickRate, kMaxTickRate, number);
      if (ok) options.tickRate = static_cast<int>(number);
    } else if (name == "seed") {
      // seed takes the whole 32-bit range, 0 to 4294967295, and a valid one also sets fixedSeed.
      ok = readNumber(value, 0, 0xFFFFFFFFull, number);
      if (ok) {
        options.fixedSeed = true;
        options.seed = static_cast<std::uint32_t>(number);
      }
    } else if (name == "autoplay") {
      ok = readSwitch(value, options.autoplay);
    } else if (name == "record") {
      ok = readSwitch(value, options.record);
    }
    if (!ok) ignored.push_back(part);
  }
  // problem is written only when something was ignored; otherwise the caller's string is left as
  // it was.
  if (!ignored.empty()) {
    problem = "Ignorované v adrese:";
    for (const std::string& part : ignored) problem += " " + part;
    problem += " (možnosti: scale=fit|integer|none, tick-rate=" + std::to_string(kMinTickRate) +
               ".." + std::to_string(kMaxTickRate) + ", seed=N, autoplay=1, record=1)";
  }
  return options;
}
