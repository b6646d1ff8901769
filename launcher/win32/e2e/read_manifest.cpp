// Prints the manifest resource (RT_MANIFEST, number 1) of the Windows program named first, as
// Windows itself finds it; status 1 when there is none.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  HMODULE module = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return 2;
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  HGLOBAL data = found ? LoadResource(module, found) : nullptr;
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return 1;
  std::fwrite(bytes, 1, SizeofResource(module, found), stdout);
  return 0;
}
