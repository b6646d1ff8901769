// Build step: writes the crosshair "ATTACK" as a .cur file for the program's resources.
//   write_attack_cursor OUT.cur
#include <cstdio>

#include "cursor_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_attack_cursor OUT.cur\n", stderr);
    return 2;
  }
  const std::vector<std::uint8_t> bytes = win::encodeCursorFile(ui::makeAttackCursor());
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
    std::fprintf(stderr, "write_attack_cursor: cannot write %s\n", argv[1]);
    if (out) std::fclose(out);
    return 1;
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
