// Fuzzes FormCreate over parameter lists split from random command lines. Whatever the list,
// the launcher never reads outside its table, starts at most one program, and leaves the desktop
// at its old size unless the command line was a size alone.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "application.h"
#include "fakes.h"
#include "runtime.h"

using namespace modset;
using namespace modset::testing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string commandLine(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> params{"/opt/modset/Modset"};
  for (auto& p : splitCommandLine(commandLine)) params.push_back(p);

  Rig rig;
  rig.display.modes = {{640, 480}, {800, 600}, {1024, 768}, {640, 480}};
  rig.display.refused = {"640 x 480"};
  auto form = rig.makeForm(params);
  const bool dialog = createMainForm(form, rig.messages);

  if (rig.processes.starts.size() > 1) std::abort();
  // Every hold of the stop signals ends, and a waited run happens inside one.
  int holds = 0;
  for (const auto& e : rig.processes.events) {
    if (e.rfind("hold", 0) == 0) ++holds;
    if (e.rfind("release", 0) == 0) --holds;
    if (e.rfind("wait", 0) == 0 && holds != 1) std::abort();
  }
  if (holds != 0) std::abort();
  if (form.modeTable().size() != rig.list.lines.size()) std::abort();
  if (dialog) {
    // The dialog opens only without parameters or after a conversion error.
    const bool errorShown =
        rig.messages.messages.size() == 1 && rig.messages.messages[0].rfind("error: '", 0) == 0;
    if (!(params.size() < 2 || params[1].empty() || errorShown)) std::abort();
    if (!rig.processes.starts.empty() || !rig.display.calls.empty()) std::abort();
  }
  if (!rig.processes.starts.empty()) {
    const auto& start = rig.processes.starts[0];
    if (start.argv.empty() || start.argv[0].empty()) std::abort();
    if (start.waited && modeText(rig.display.desktop) != "1024 x 768") std::abort();
  }
  return 0;
}
