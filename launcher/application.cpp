/*
 * Runs TMainForm's handlers and triages the command line before the form exists. dispatchEvent
 * runs a handler and turns an EConvertError into an error box. createMainForm uses it for
 * FormCreate and then tells main whether the dialog is still wanted. programOption, usageText and
 * commandLineNeedsDisplay look only at the parameter list, whose first entry is the program's own
 * path.
 */
#include "application.h"

#include "cinegard_version.h"
#include "runtime.h"

namespace modset {

const char kVersionText[] = "Modset " CINEGARD_VERSION;

// Only EConvertError is caught here; any other exception passes on to the caller.
void dispatchEvent(MessageBoxes& messages, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const EConvertError& error) {
    messages.showError(std::string(error.what()) + ".");
  }
}

bool createMainForm(TMainForm& form, MessageBoxes& messages) {
  dispatchEvent(messages, [&form] { form.FormCreate(); });
  // FormCreate asks to terminate once it has handled the command line, so the dialog is shown only
  // when it did not.
  return !form.terminateRequested();
}

// Only params[1] is examined, so {"Modset", "prog", "--help"} yields RunCommandLine and "--help"
// goes to prog.
ProgramOption programOption(const std::vector<std::string>& params) {
  if (params.size() < 2) return ProgramOption::RunCommandLine;
  if (params[1] == "--help") return ProgramOption::Help;
  if (params[1] == "--version") return ProgramOption::Version;
  return ProgramOption::RunCommandLine;
}

std::string usageText() {
  return "Usage: Modset [MODSET=<size>|MODSET=<line>] [program [arguments...]]\n"
         "\n"
         "Without parameters, Modset shows its dialog: the sizes the display offers, the current\n"
         "one marked. MODSET= (any letter case) may stand first or anywhere after the program.\n"
         "<size> is width, lower-case x, height; without an x the value is a line of the list.\n"
         "A program named without a \"/\" is looked for in Modset's own folder, then on PATH.\n"
         "\n"
         "  Modset MODSET=800x600 cinegard     switch, run cinegard, wait, switch back\n"
         "  Modset cinegard -window modset=2   the same at the size of list line 2\n"
         "  Modset MODSET=1024x768             switch and stay\n"
         "  Modset cinegard a \"b c\"            start cinegard without switching or waiting\n"
         "  Modset notes.txt                   open a document or an address with xdg-open\n"
         "\n"
         "Exit status: the program's when Modset waited for it (128 + N when signal N ended it),\n"
         "127 when it was not found, 126 when it could not be run, 1 when the dialog or a size\n"
         "needs a display that is not there, 0 otherwise.\n"
         "\n"
         "  --help      show this text\n"
         "  --version   show the version\n";
}

// An empty first parameter counts as none, so the dialog is wanted; "modset=2" in any position
// matches after upperCase, since rfind at 0 tests the prefix.
bool commandLineNeedsDisplay(const std::vector<std::string>& params) {
  if (params.size() < 2 || params[1].empty()) return true;
  for (size_t i = 1; i < params.size(); ++i) {
    if (upperCase(params[i]).rfind("MODSET=", 0) == 0) return true;
  }
  return false;
}

}  // namespace modset
