// Fuzzes setMode's reading of a mode text: it either converts both numbers and tests exactly
// that size, or fails before any display call and leaves the list alone.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fakes.h"
#include "runtime.h"

using namespace modset;
using namespace modset::testing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Rig rig;
  rig.display.modes = {{640, 480}, {800, 600}, {1024, 768}};
  auto form = rig.makeForm();
  form.buildModeList();
  try {
    form.setMode(text);
  } catch (const EConvertError&) {
    if (!rig.display.calls.empty() || rig.list.lines.size() != 3) std::abort();
    return 0;
  }
  const size_t x = text.find('x');
  if (x == std::string::npos || rig.display.calls.empty()) std::abort();
  const std::string expected = "test " + std::to_string(strToInt(trim(text.substr(0, x)))) + " x " +
                               std::to_string(strToInt(trim(text.substr(x + 1, 5))));
  if (rig.display.calls[0] != expected) std::abort();
  if (form.modeTable().size() != rig.list.lines.size()) std::abort();
  return 0;
}
