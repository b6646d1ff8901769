/*
 * Loads a collection through the injected reader and looks pictures up by name. Each picture is
 * moved into its own heap object, so its address stays fixed while pictures_ holds it.
 */
#include "image_list.h"

#include "dxg_file.h"
#include "errors.h"

namespace dx {

void TDXImageList::loadFromFile(const std::string& fileName) {
  const std::vector<std::uint8_t> bytes = reader_(fileName);
  std::vector<Picture> loaded = readDxg(bytes.data(), bytes.size(), fileName);
  std::vector<std::unique_ptr<Picture>> pictures;
  pictures.reserve(loaded.size());
  for (Picture& picture : loaded) pictures.push_back(std::make_unique<Picture>(std::move(picture)));
  // The swap is the last step, so a throw from the reader or from readDxg leaves pictures_
  // untouched.
  pictures_.swap(pictures);
}

const Picture* TDXImageList::find(const std::string& name) const {
  // A linear scan that returns the first match.
  for (const auto& picture : pictures_) {
    if (picture->name == name) return picture.get();
  }
  throw EPictureCollectionError(name);
}

}  // namespace dx
