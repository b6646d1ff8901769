/*
 * Lays out each listed screen text in a memo set up as the game sets it up (689 wide, font height
 * 20) through the given measurer. It writes each text's name, then its rows' x and text.
 */
#include "memo_rows.h"

#include <utility>

#include "texts.h"
#include "ui/memo_layout.h"
#include "ui/tmemo.h"

std::string memoRowsReport(ui::TextMeasurer& measurer) {
  const std::pair<const char*, const ScreenText*> texts[] = {
      {"loseText", &loseText},   {"endlevel1Text", &endlevel1Text}, {"briefing1", &briefing1},
      {"briefing2", &briefing2}, {"briefing2p", &briefing2p},       {"briefing3", &briefing3},
      {"briefing4", &briefing4}, {"briefing5", &briefing5},         {"briefing5p", &briefing5p},
      {"winText", &winText}};
  // The memo as the game sets it up, its text put together as the game does.
  ui::TMemo memo("Memo1");
  memo.Width = 689;
  memo.Font.Height = 20;
  std::string report;
  for (const auto& [name, text] : texts) {
    // The lead is set and read back before the pieces are added, so the pieces are appended to
    // whatever the memo keeps of it.
    memo.SetText(text->lead);
    std::string whole = memo.Text();
    for (const std::string& piece : text->pieces) whole += piece;
    memo.SetText(whole);
    report += std::string(name) + "\n";
    for (const ui::MemoRow& row :
         ui::layoutMemo(memo.Text(), memo.Width, memo.Font, measurer).rows) {
      report += std::to_string(row.x) + " " + row.text + "\n";
    }
    report += "\n";
  }
  return report;
}
