// TDXImageList: loading, lookup by name and identity, failures.
#include "dx/image_list.h"

#include <gtest/gtest.h>

#include "dx/dxg_file.h"
#include "dx/errors.h"
#include "dx/file_bytes.h"
#include "dx/testing/make_picture.h"
#include "temp_dir.h"

namespace dx {
namespace {

Picture named(const std::string& name, Pixel colour) {
  return testing::solidPicture(name, 2, 2, colour);
}

TEST(ImageList, FindsEachPictureAsOneObject) {
  TempDir dir;
  writeDxgFile(dir.file("postavy.dxg"), {named("boom", rgb(1, 0, 0)), named("nic", rgb(2, 0, 0))});
  // The list reads files through the function it is given, here readFileBytes.
  TDXImageList list(readFileBytes);
  list.loadFromFile(dir.file("postavy.dxg"));
  ASSERT_EQ(list.count(), 2u);
  // find hands back the stored picture itself: repeated lookups and item(0) give one address, and
  // item keeps the file's order.
  const Picture* boom = list.find("boom");
  EXPECT_EQ(boom, list.find("boom"));
  EXPECT_EQ(boom, &list.item(0));
  EXPECT_NE(boom, list.find("nic"));
  EXPECT_EQ(boom->pixels[0], rgb(1, 0, 0));
}

TEST(ImageList, MissingNameRaisesCollectionError) {
  TempDir dir;
  writeDxgFile(dir.file("postavy.dxg"), {named("vojak", 0)});
  TDXImageList list(readFileBytes);
  list.loadFromFile(dir.file("postavy.dxg"));
  try {
    list.find("vojak2");
    FAIL();
  } catch (const EPictureCollectionError& e) {
    EXPECT_STREQ(e.what(), "Image 'vojak2' not found");
  }
  // Lookup is case-sensitive: 'Vojak' misses though 'vojak' is loaded.
  EXPECT_THROW(list.find("Vojak"), EPictureCollectionError);
}

TEST(ImageList, FailedLoadKeepsWhatWasThere) {
  TempDir dir;
  writeDxgFile(dir.file("back.dxg"), {named("back", 0)});
  // The magic and one byte of the version, so the read fails as a damaged file rather than a
  // missing one.
  const std::string bad = dir.write("bad.dxg", {'C', 'D', 'X', 'G', 1});
  TDXImageList list(readFileBytes);
  list.loadFromFile(dir.file("back.dxg"));
  const Picture* back = list.find("back");
  try {
    list.loadFromFile(dir.file("missing.dxg"));
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file " + dx::shownFileName(dir.file("missing.dxg")));
  }
  EXPECT_THROW(list.loadFromFile(bad), EInvalidImage);
  // Neither failed load replaced or moved the pictures loaded before: the old pointer is still
  // what find returns.
  EXPECT_EQ(list.find("back"), back);
}

}  // namespace
}  // namespace dx
