/*
 * Writes help or version text where the user can see it: to standard output first, then to the
 * console of the process that started this one, then into a message box. Newlines become carriage
 * return plus newline for the two written outputs, but the box shows the text unchanged.
 */
#include "program_option_output.h"

#include <windows.h>

#include "Unit1.h"
#include "utf.h"

namespace modset {

namespace {

bool writeTo(HANDLE handle, const std::string& text) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle; a file or pipe fails it and gets the UTF-8
  // bytes unchanged through WriteFile.
  if (GetConsoleMode(handle, &mode)) {
    // A console shows UTF-16 whatever its code page.
    std::wstring wide = win::widen(text);
    return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) !=
           0;
  }
  return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

std::string withCarriageReturns(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Each newline gets a carriage return before it, so "a\nb" becomes "a\r\nb"; an existing
    // "\r\n" becomes "\r\r\n".
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

void showProgramText(const std::string& text) {
  const std::string lines = withCarriageReturns(text);
  if (writeTo(GetStdHandle(STD_OUTPUT_HANDLE), lines)) return;
  // On attach, output goes through CONOUT$, the attached console's screen, and the console is
  // detached again before any fallback.
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    const bool written = writeTo(console, lines);
    if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    FreeConsole();
    if (written) return;
  }
  MessageBoxW(nullptr, win::widen(text).c_str(), win::widen(kApplicationTitle).c_str(),
              MB_OK | MB_ICONINFORMATION);
}

}  // namespace modset
