#include "win_shell.h"

#include <shellapi.h>

#include <cstdio>

#include "Unit1.h"

namespace modset {

void Win32MessageBoxes::printError(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void Win32MessageBoxes::showMessage(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), kApplicationTitle, MB_OK | MB_TASKMODAL);
}

void Win32MessageBoxes::showError(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), kApplicationTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

bool Win32Shell::fileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void Win32Shell::openTextFile(const std::string& path, std::function<void()>) {
  // The path goes as one parameter string, without quotes; the result is not examined.
  ShellExecuteA(owner, nullptr, "notepad.exe", path.c_str(), nullptr, SW_SHOW);
}

void Win32Shell::openWebAddress(const std::string& url, std::function<void()> failed) {
  const HINSTANCE result = ShellExecuteA(owner, nullptr, url.c_str(), nullptr, nullptr, SW_SHOW);
  if (reinterpret_cast<INT_PTR>(result) <= 32 && failed) failed();
}

}  // namespace modset
