#pragma once
// Reading and writing picture-collection files (.dxg). The byte layout is described in
// docs/dxg-format.md.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

namespace dx {

constexpr char kDxgMagic[4] = {'C', 'D', 'X', 'G'};
constexpr std::uint32_t kDxgVersion = 1;
constexpr std::uint32_t kDxgMaxPictures = 4096;
constexpr std::uint32_t kDxgMaxSide = 8192;
constexpr std::size_t kDxgMaxNameBytes = 255;

// Parses a collection held in memory. fileName only labels the error messages.
// Throws EInvalidImage ("<fileName>: <what is wrong>") for anything but a well-formed file.
std::vector<Picture> readDxg(const std::uint8_t* data, std::size_t size,
                             const std::string& fileName);

// Reads and parses a collection file. Throws EFOpenError when it cannot be opened.
std::vector<Picture> readDxgFile(const std::string& fileName);

// Serialises pictures. Throws EInvalidImage when a picture cannot be stored (empty or too
// long name, size out of range, pixel count not width * height, duplicate name).
std::vector<std::uint8_t> writeDxg(const std::vector<Picture>& pictures);

// Writes a collection file. Throws EFOpenError when it cannot be created or written.
void writeDxgFile(const std::string& fileName, const std::vector<Picture>& pictures);

}  // namespace dx
