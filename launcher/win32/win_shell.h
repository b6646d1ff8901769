// The dialog's services on Windows: message boxes captioned "Modset", the help text in Notepad
// and the web site through ShellExecuteW (COM initialised by the program's start).
#pragma once

#include <windows.h>

#include "dialog.h"

namespace modset {

class Win32MessageBoxes : public MessageBoxes {
 public:
  // Owned by the dialog while it is shown (no owner otherwise).
  void showMessage(const std::string& text) override;
  void showError(const std::string& text) override;
  // Standard error, where a console or a redirection has one; a program started from the
  // desktop has none, and the line goes into an error box.
  void printError(const std::string& line) override;

  // The dialog, once it exists.
  HWND dialog = nullptr;

 private:
  int show(const std::string& text, UINT icon);
};

class Win32Shell : public DesktopShell {
 public:
  bool fileExists(const std::string& path) override;
  void openTextFile(const std::string& path, std::function<void()> failed) override;
  void openWebAddress(const std::string& url, std::function<void()> failed) override;

  HWND owner = nullptr;
};

}  // namespace modset
