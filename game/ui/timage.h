#pragma once
// A picture control that takes the size of the picture it loads.
#include <functional>
#include <memory>
#include <string>

#include "../dx/picture.h"
#include "control.h"

namespace ui {

class TImage : public TControl {
 public:
  using Loader = std::function<dx::Picture(const std::string& fileName)>;

  TImage(std::string name, Loader loader) : TControl(std::move(name)), loader_(std::move(loader)) {}

  // Loads the picture and sizes the control to it. On a failure the exception passes on and the
  // control keeps its picture and size.
  void LoadFromFile(const std::string& fileName) {
    auto picture = std::make_shared<const dx::Picture>(loader_(fileName));
    Width = picture->width;
    Height = picture->height;
    picture_ = std::move(picture);
    fileName_ = fileName;
  }

  // The picture shown, or null while empty.
  const dx::Picture* Picture() const { return picture_.get(); }
  // The same, shared: a holder keeps the picture (and its address) alive.
  std::shared_ptr<const dx::Picture> SharedPicture() const { return picture_; }
  // The file the picture came from ("" while empty).
  const std::string& FileName() const { return fileName_; }

 private:
  Loader loader_;
  std::shared_ptr<const dx::Picture> picture_;
  std::string fileName_;
};

}  // namespace ui
