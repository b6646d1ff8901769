#include "win_shell.h"

#include <shellapi.h>

#include <cstdio>

#include "Unit1.h"
#include "utf.h"

namespace modset {

namespace {

bool hasStandardError() {
  const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

int Win32MessageBoxes::show(const std::string& text, UINT icon) {
  // Owned by the dialog while it is shown, so that it is disabled meanwhile and active again
  // afterwards; with no dialog the box holds the program's other windows.
  const HWND owner = dialog && IsWindowVisible(dialog) ? dialog : nullptr;
  return MessageBoxW(owner, win::widen(text).c_str(), win::widen(kApplicationTitle).c_str(),
                     MB_OK | icon | (owner ? MB_APPLMODAL : MB_TASKMODAL));
}

void Win32MessageBoxes::printError(const std::string& line) {
  if (!hasStandardError()) {
    // Started from the desktop: no console, so the line goes into a box.
    show(line, MB_ICONERROR);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void Win32MessageBoxes::showMessage(const std::string& text) {
  show(text, 0);
}

void Win32MessageBoxes::showError(const std::string& text) {
  show(text, MB_ICONERROR);
}

bool Win32Shell::fileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(win::widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void Win32Shell::openTextFile(const std::string& path, std::function<void()>) {
  // The path goes as one parameter string, without quotes; the result is not examined.
  ShellExecuteW(owner, nullptr, L"notepad.exe", win::widen(path).c_str(), nullptr, SW_SHOW);
}

void Win32Shell::openWebAddress(const std::string& url, std::function<void()> failed) {
  const HINSTANCE result =
      ShellExecuteW(owner, nullptr, win::widen(url).c_str(), nullptr, nullptr, SW_SHOW);
  if (reinterpret_cast<INT_PTR>(result) <= 32 && failed) failed();
}

}  // namespace modset
