// SPDX-License-Identifier: MIT
// For the installer's test under Wine: reads shortcuts (.lnk) through the shell's IShellLinkW
// and prints, for each file named, four lines in UTF-8:
//   target <path>
//   arguments <arguments>
//   icon <path>,<index>
//   folder <working folder>
// or "unreadable <file>"; exit status 1 when one could not be read.
// clang-format off
#include <windows.h>
// clang-format on
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.pop_back();
  return out;
}

bool show(const wchar_t* file) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return false;
  }
  IPersistFile* persist = nullptr;
  bool ok = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
            SUCCEEDED(persist->Load(file, STGM_READ));
  wchar_t target[MAX_PATH] = L"";
  wchar_t arguments[INFOTIPSIZE] = L"";
  wchar_t icon[MAX_PATH] = L"";
  wchar_t folder[MAX_PATH] = L"";
  int index = -1;
  ok = ok && SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) &&
       SUCCEEDED(link->GetArguments(arguments, INFOTIPSIZE)) &&
       SUCCEEDED(link->GetIconLocation(icon, MAX_PATH, &index)) &&
       SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH));
  if (ok) {
    std::printf("target %s\narguments %s\nicon %s,%d\nfolder %s\n", utf8(target).c_str(),
                utf8(arguments).c_str(), utf8(icon).c_str(), index, utf8(folder).c_str());
  }
  if (persist) persist->Release();
  link->Release();
  return ok;
}

}  // namespace

int main() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!argv) return 2;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 0;
  for (int i = 1; i < count; ++i) {
    if (!show(argv[i])) {
      std::printf("unreadable %s\n", utf8(argv[i]).c_str());
      status = 1;
    }
  }
  std::fflush(stdout);
  CoUninitialize();
  LocalFree(argv);
  return status;
}
