/*
 * Reads or writes whole files as byte vectors. Names are opened through filePath so UTF-8 names
 * work on Windows, and every open or I/O failure becomes EFOpenError.
 */
#include "file_bytes.h"

#include <fstream>
#include <iterator>

#include "errors.h"
#include "open_file.h"

namespace dx {

std::vector<std::uint8_t> readFileBytes(const std::string& fileName) {
  std::ifstream file(filePath(fileName), std::ios::binary);
  if (!file) throw EFOpenError(fileName);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  // This check comes after the copy, so a read error part-way through also reports EFOpenError.
  if (file.bad()) throw EFOpenError(fileName);
  return bytes;
}

void writeFileBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(filePath(fileName), std::ios::binary | std::ios::trunc);
  if (!file) throw EFOpenError(fileName);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // close flushes the buffered bytes, so checking after it also catches write errors that appear
  // only at the flush.
  file.close();
  if (!file) throw EFOpenError(fileName);
}

}  // namespace dx
