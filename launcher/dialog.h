// The services the dialog gives the launcher's logic: the mode list, message boxes and the
// desktop's openers.
#pragma once

#include <functional>
#include <string>

namespace modset {

// ListBox1: single selection, unsorted.
class ListBoxView {
 public:
  virtual ~ListBoxView() = default;
  virtual void clear() = 0;
  virtual void add(const std::string& line) = 0;
  // Selects the line at a zero-based position.
  virtual void select(int index) = 0;
  // The zero-based position of the selected line, or -1.
  virtual int selectedIndex() const = 0;
};

// Modal boxes captioned with the application title, each with one OK button.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void showMessage(const std::string& text) = 0;
  // The application's error box: error icon.
  virtual void showError(const std::string& text) = 0;
  // One line on standard error, for whoever started the launcher from a terminal or a script.
  virtual void printError(const std::string& line) = 0;
};

class DesktopShell {
 public:
  virtual ~DesktopShell() = default;
  virtual bool fileExists(const std::string& path) = 0;
  // Opens a text file in the desktop's viewer without waiting. failed runs later, from the event
  // loop, when the viewer could not start or reported failure (Windows does not examine it).
  virtual void openTextFile(const std::string& path, std::function<void()> failed) = 0;
  // Opens a web address without waiting for the opener, which may stay until the browser ends.
  // failed runs later, from the event loop, when the opener could not start or reported failure.
  virtual void openWebAddress(const std::string& url, std::function<void()> failed) = 0;
};

}  // namespace modset
