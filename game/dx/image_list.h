#pragma once
// TDXImageList: a named collection of pictures loaded from one picture-collection file (.dxg).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "picture.h"

namespace dx {

class TDXImageList {
 public:
  // Gives the bytes of a file; throws EFOpenError when it cannot be opened.
  using FileReader = std::function<std::vector<std::uint8_t>(const std::string& fileName)>;

  explicit TDXImageList(FileReader reader) : reader_(std::move(reader)) {}

  // Replaces the collection with the pictures of fileName (the name as the program gives it,
  // for example "images/postavy.dxg"), read through the reader.
  // Throws EFOpenError when the file cannot be opened, EInvalidImage when it is not a valid
  // collection file; on a throw the collection keeps what it held before.
  void loadFromFile(const std::string& fileName);

  // The one picture of that name. Each name maps to one picture object for the collection's
  // life, so pictures can be compared by address. Throws EPictureCollectionError.
  const Picture* find(const std::string& name) const;

  std::size_t count() const { return pictures_.size(); }
  const Picture& item(std::size_t i) const { return *pictures_[i]; }

 private:
  FileReader reader_;
  std::vector<std::unique_ptr<Picture>> pictures_;
};

}  // namespace dx
