#include "application.h"

#include "runtime.h"

namespace modset {

void dispatchEvent(MessageBoxes& messages, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const EConvertError& error) {
    messages.showError(std::string(error.what()) + ".");
  }
}

bool createMainForm(TMainForm& form, MessageBoxes& messages) {
  dispatchEvent(messages, [&form] { form.FormCreate(); });
  return !form.terminateRequested();
}

}  // namespace modset
