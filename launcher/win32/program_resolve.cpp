/*
 * Finds the file a program name stands for and, for a shortcut, the file it points to.
 * resolveProgram searches for the name as given, then tries the shell's extensions in a fixed
 * order when the name has none. It marks a .lnk result as a shortcut and reads its target through
 * the shell's COM link object.
 */
#include "program_resolve.h"

#include <windows.h>
// After windows.h:
#include <shlobj.h>

#include "utf.h"

namespace modset {

namespace {

constexpr DWORD kPathRoom = MAX_PATH * 4;

// The full path of an existing file (not a folder) SearchPathW finds; "" when there is none.
std::wstring searchFile(const std::wstring& name, const wchar_t* extension) {
  wchar_t path[kPathRoom];
  const DWORD n = SearchPathW(nullptr, name.c_str(), extension, kPathRoom, path, nullptr);
  // A zero result means not found; a result at or above the buffer size is the length SearchPathW
  // needed, so a path that would not fit counts as not found.
  if (n == 0 || n >= kPathRoom) return std::wstring();
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::wstring();
  }
  return std::wstring(path, n);
}

bool hasExtension(const std::string& name) {
  const size_t start = name.find_last_of("\\/:");
  const size_t dot = name.rfind('.');
  // A dot counts only after the last separator: "C:\a.b\game" has no extension, "game.exe" has
  // one.
  return dot != std::string::npos && (start == std::string::npos || dot > start);
}

bool endsWithLnk(const std::wstring& path) {
  if (path.size() < 4) return false;
  std::wstring end = path.substr(path.size() - 4);
  // Lower-cased first, so "GAME.LNK" matches too.
  for (wchar_t& c : end) c = static_cast<wchar_t>(towlower(c));
  return end == L".lnk";
}

// The file a shortcut points to; "" when it cannot be read.
std::wstring shortcutTarget(const std::wstring& shortcut) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return std::wstring();
  }
  std::wstring target;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t path[kPathRoom] = L"";
    if (SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)) &&
        link->GetPath(path, kPathRoom, nullptr, 0) == S_OK) {
      target = path;
    }
    file->Release();
  }
  link->Release();
  return target;
}

}  // namespace

ResolvedProgram resolveProgram(const std::string& name) {
  ResolvedProgram program;
  if (name.empty()) return program;
  const std::wstring wide = win::widen(name);
  std::wstring found = searchFile(wide, nullptr);
  // Extensions are tried only when the exact name is missing. For "game", ".com" is tried before
  // ".exe", and the first file found wins.
  if (found.empty() && !hasExtension(name)) {
    for (const wchar_t* extension : {L".com", L".exe", L".bat", L".lnk", L".cmd"}) {
      found = searchFile(wide, extension);
      if (!found.empty()) break;
    }
  }
  program.path = win::narrow(found);
  // An empty result is shorter than four characters, so a name with no file is never marked as a
  // shortcut.
  if (endsWithLnk(found)) {
    program.shortcut = true;
    program.target = win::narrow(shortcutTarget(found));
  }
  return program;
}

}  // namespace modset
