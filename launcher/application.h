// What the application object does around TMainForm: creating it (FormCreate with the default
// error box) and running a handler so that a conversion error lands in the same box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Unit1.h"

namespace modset {

// Runs FormCreate. A conversion error is shown in the error box (its message and a full stop) and
// the dialog opens as if no parameters had been given. Returns whether the dialog is to be shown.
bool createMainForm(TMainForm& form, MessageBoxes& messages);

// Runs an event handler; a conversion error it raises is shown in the error box.
void dispatchEvent(MessageBoxes& messages, const std::function<void()>& handler);

// What the launcher's first parameter asks of the program itself, before anything else.
enum class ProgramOption { RunCommandLine, Help, Version };
ProgramOption programOption(const std::vector<std::string>& params);
// The short usage --help prints: the command-line grammar with examples.
std::string usageText();
extern const char kVersionText[];

// Whether the command line needs the display: the dialog (no parameters) and every command line
// with a resolution parameter do; starting a program without one does not.
bool commandLineNeedsDisplay(const std::vector<std::string>& params);

}  // namespace modset
