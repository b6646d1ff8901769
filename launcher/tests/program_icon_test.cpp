// The program icon's one drawing: 32 rows of 32 pixels, every letter with a colour.
#include "program_icon.h"

#include <gtest/gtest.h>

#include <cstring>

namespace modset {
namespace {

TEST(ProgramIcon, EveryPixelIsTransparentOrHasAColour) {
  for (int y = 0; y < 32; ++y) {
    ASSERT_EQ(std::strlen(kProgramIconPicture[y]), 32u) << "row " << y;
    for (int x = 0; x < 32; ++x) {
      const char letter = kProgramIconPicture[y][x];
      EXPECT_TRUE(letter == '.' || programIconColour(letter) != nullptr)
          << "row " << y << " column " << x << ": '" << letter << "'";
    }
  }
  EXPECT_EQ(programIconColour('.'), nullptr);
  const IconColour* lime = programIconColour('l');
  ASSERT_NE(lime, nullptr);
  EXPECT_EQ(lime->green, 255);
  EXPECT_EQ(lime->paletteIndex, 10);
}

}  // namespace
}  // namespace modset
