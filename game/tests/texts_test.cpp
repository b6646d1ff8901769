// Details of the screen texts that are easy to lose in an edit.
#include "texts.h"

#include <gtest/gtest.h>

// Piece 4 is the only piece where briefing2p differs: one space follows "film !" instead of two.
// The level 5 versions only need to agree in length and in their last piece.
TEST(Texts, BriefingVariantsDifferOnlyWhereIntended) {
  ASSERT_EQ(briefing2.pieces.size(), briefing2p.pieces.size());
  for (std::size_t i = 0; i < briefing2.pieces.size(); ++i) {
    if (i == 4) continue;
    EXPECT_EQ(briefing2.pieces[i], briefing2p.pieces[i]);
  }
  EXPECT_NE(briefing2.pieces[4].find("film !  Mimochodom"), std::string::npos);
  EXPECT_NE(briefing2p.pieces[4].find("film ! Mimochodom"), std::string::npos);
  EXPECT_EQ(briefing5.pieces.size(), briefing5p.pieces.size());
  EXPECT_EQ(briefing5.pieces.back(), briefing5p.pieces.back());
  // This lead has six carriage returns before its heading. Level 1 has seven and the lose text
  // nine, both with no heading.
  EXPECT_EQ(briefing4.lead, "\r\r\r\r\r\rLEVEL 4\r\r");
  EXPECT_EQ(briefing1.lead, std::string(7, '\r'));
  EXPECT_EQ(loseText.lead, std::string(9, '\r'));
}

TEST(Texts, KeepSlovakLettersAndSpaces) {
  EXPECT_EQ(briefing1.pieces.back(), "Veľa šťastia !");
  EXPECT_EQ(endlevel1Text.pieces[0], "VÝBORNE ! ");
  // The first 16 bytes reach "Po" because ý takes two, so the check covers the two spaces after
  // "!!!".
  EXPECT_EQ(winText.pieces[0].substr(0, 16), "Výborne !!!  Po");
  EXPECT_EQ(briefing3.pieces[1].back(), ' ');
}
