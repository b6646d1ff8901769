#pragma once
// Whole-file reads and writes for the picture files. Both throw EFOpenError with the name as the
// program gave it when the file cannot be opened, read or written.
#include <cstdint>
#include <string>
#include <vector>

namespace dx {

std::vector<std::uint8_t> readFileBytes(const std::string& fileName);
void writeFileBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes);

}  // namespace dx
