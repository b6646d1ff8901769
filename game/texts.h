#pragma once
// The screen texts shown in the memo: a lead and pieces that are appended in order. A carriage
// return (\r) is a line break. UTF-8.
#include <string>
#include <vector>

struct ScreenText {
  std::string lead;
  std::vector<std::string> pieces;
};

extern const ScreenText loseText;
extern const ScreenText endlevel1Text;
extern const ScreenText briefing1;
extern const ScreenText briefing2;
extern const ScreenText briefing2p;
extern const ScreenText briefing3;
extern const ScreenText briefing4;
extern const ScreenText briefing5;
extern const ScreenText briefing5p;
extern const ScreenText winText;
