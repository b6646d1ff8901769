#pragma once
// UTF-8 (the game's text) to UTF-16 (the wide Win32 calls) and back.
#include <string>

namespace win {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

}  // namespace win
