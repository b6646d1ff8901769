// MainForm on Windows: the dialog with native controls at their designed places, "Tahoma" 8 pt,
// scaled to the monitor's dots per inch, and ListBox1 as the list the launcher's logic fills.
#pragma once

#include <windows.h>

#include <functional>

#include "dialog.h"

namespace modset {

class Win32ListBox : public ListBoxView {
 public:
  explicit Win32ListBox(HWND list) : list_(list) {}
  void clear() override;
  void add(const std::string& line) override;
  void select(int index) override;
  int selectedIndex() const override;

 private:
  HWND list_;
};

struct MainWindowActions {
  std::function<void()> cmdSetClick;
  std::function<void()> cmdHelpClick;
  std::function<void()> cmdCloseClick;
  std::function<void()> Label1Click;
};

class MainWindow {
 public:
  // Creates the window and its controls, hidden.
  MainWindow(HINSTANCE instance, MainWindowActions actions);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  HWND listBox() const { return listBox_; }
  // Shows the window and runs its messages until it closes or stop() says so.
  void run(const std::function<bool()>& stop);

 private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
  HWND control(const wchar_t* cls, const char* text, DWORD style, int id);
  // Places the controls and sizes the window for these dots per inch, with fonts to match.
  void layout(int dpi);
  int scaled(int value) const;

  HINSTANCE instance_;
  MainWindowActions actions_;
  HWND hwnd_ = nullptr;
  HWND listBox_ = nullptr;
  HWND label1_ = nullptr;
  HWND label2_ = nullptr;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  HBRUSH face_ = nullptr;
  // The control that had the focus when the window was last active.
  HWND focused_ = nullptr;
  int dpi_ = 96;
  bool closed_ = false;
};

}  // namespace modset
