// What the application object does around TMainForm: creating it (FormCreate with the default
// error box) and running a handler so that a conversion error lands in the same box.
#pragma once

#include <functional>

#include "Unit1.h"

namespace modset {

// Runs FormCreate. A conversion error is shown in the error box (its message and a full stop) and
// the dialog opens as if no parameters had been given. Returns whether the dialog is to be shown.
bool createMainForm(TMainForm& form, MessageBoxes& messages);

// Runs an event handler; a conversion error it raises is shown in the error box.
void dispatchEvent(MessageBoxes& messages, const std::function<void()>& handler);

}  // namespace modset
