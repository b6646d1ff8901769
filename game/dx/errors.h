#pragma once
// The errors the game's file and picture handling raise. Their messages are shown to the player
// as they stand, so they are built here once.
#include <stdexcept>
#include <string>

#include "open_file.h"

namespace dx {

// A file that cannot be opened: "Cannot open file <name as the program gave it>", written with
// \ on Windows.
class EFOpenError : public std::runtime_error {
 public:
  explicit EFOpenError(const std::string& fileName)
      : std::runtime_error("Cannot open file " + shownFileName(fileName)), fileName_(fileName) {}
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// A picture name that a collection lacks: "Image '<name>' not found".
class EPictureCollectionError : public std::runtime_error {
 public:
  explicit EPictureCollectionError(const std::string& name)
      : std::runtime_error("Image '" + name + "' not found") {}
};

// A picture file that opened but is not a valid file of its kind (truncated, corrupt,
// oversized). The message names the file and what is wrong with it.
class EInvalidImage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace dx
