// Build step: writes Modset's icon as a .ico file for the program's resources.
//   write_modset_icon OUT.ico
#include <cstdio>

#include "icon_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_modset_icon OUT.ico\n", stderr);
    return 2;
  }
  const std::vector<std::uint8_t> bytes = modset::programIconFile();
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
    std::fprintf(stderr, "write_modset_icon: cannot write %s\n", argv[1]);
    if (out) std::fclose(out);
    return 1;
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
