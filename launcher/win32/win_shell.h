// The dialog's services on Windows: message boxes captioned "Modset", the help text in Notepad
// and the web site through ShellExecuteA.
#pragma once

#include <windows.h>

#include "dialog.h"

namespace modset {

class Win32MessageBoxes : public MessageBoxes {
 public:
  // Centred on the screen, as the runtime's message boxes are.
  void showMessage(const std::string& text) override;
  void showError(const std::string& text) override;
  // Standard error, where a console or a redirection has one (a GUI program's is often none).
  void printError(const std::string& line) override;
};

class Win32Shell : public DesktopShell {
 public:
  bool fileExists(const std::string& path) override;
  void openTextFile(const std::string& path, std::function<void()> failed) override;
  void openWebAddress(const std::string& url, std::function<void()> failed) override;

  HWND owner = nullptr;
};

}  // namespace modset
