/*
 * Draws a modal box as canvas steps and answers clicks on it. draw builds either a message box
 * (text and OK) or an input box (prompt, clipped edit field with caret, OK and Cancel), centred on
 * the 800 x 600 layout. It notes where the buttons and the field are and where the entry text
 * starts. click tests a point against those, so it acts only on what the last draw placed.
 */
#include "web_box.h"

#include <algorithm>

namespace {

constexpr int kLayoutWidth = 800;
constexpr int kLayoutHeight = 600;
const ui::TFont kCaptionFont{"Arial", 15, true, ui::clWhite};
const ui::TFont kBoxFont{"Arial", 15, false, ui::clBlack};

void frameRect(ui::Canvas& c, const BoxRect& r, ui::TColor color) {
  c.fillRect(r.x, r.y, r.w, 1, color);
  c.fillRect(r.x, r.y + r.h - 1, r.w, 1, color);
  c.fillRect(r.x, r.y, 1, r.h, color);
  c.fillRect(r.x + r.w - 1, r.y, 1, r.h, color);
}

// Centres a w x h frame with a dark outline, a light face and a 24-pixel title band holding the
// caption; for example, w 260 and h 128 give x 270 and y 236.
BoxRect dialogFrame(ui::Canvas& c, const std::string& caption, int w, int h) {
  const BoxRect frame{(kLayoutWidth - w) / 2, (kLayoutHeight - h) / 2, w, h};
  c.fillRect(frame.x, frame.y, w, h, 0x404040);
  c.fillRect(frame.x + 1, frame.y + 1, w - 2, h - 2, 0xD4D0C8);
  c.fillRect(frame.x + 1, frame.y + 1, w - 2, 24, 0x0A246A);
  c.drawText(caption, kCaptionFont, frame.x + 9, frame.y + 4);
  return frame;
}

void button(ui::Canvas& c, const BoxRect& r, const std::string& text) {
  frameRect(c, r, 0x404040);
  frameRect(c, BoxRect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, 0xFFFFFF);
  c.drawText(text, kBoxFont, r.x + (r.w - c.textWidth(text, kBoxFont)) / 2, r.y + 4);
}

}  // namespace

void WebBox::draw(ui::Canvas& c) {
  if (!input) {
    const int textW = c.textWidth(text, kBoxFont);
    // At least 260 wide, otherwise the text plus 30 on each side.
    const int w = std::max(textW + 60, 260);
    const int h = 128;
    const BoxRect frame = dialogFrame(c, caption, w, h);
    c.drawText(text, kBoxFont, frame.x + (w - textW) / 2, frame.y + 45);
    ok_ = BoxRect{frame.x + (w - 80) / 2, frame.y + h - 38, 80, 26};
    // A message box has no Cancel or field: empty rectangles contain no point, so click cannot act
    // on an input box's earlier places.
    cancel_ = field_ = BoxRect{};
    button(c, ok_, "OK");
    return;
  }
  const int w = 340;
  const int h = 140;
  const BoxRect frame = dialogFrame(c, caption, w, h);
  c.drawText(prompt, kBoxFont, frame.x + 14, frame.y + 36);
  field_ = BoxRect{frame.x + 14, frame.y + 60, w - 28, 26};
  c.fillRect(field_.x, field_.y, field_.w, field_.h, 0xFFFFFF);
  frameRect(c, field_, 0x808080);
  // The caret stays in view, as in an edit field that scrolls with it.
  const int caretW = c.textWidth(entry.text().substr(0, entry.caret()), kBoxFont);
  // Shifts the text left once the caret passes field_.w - 12; with the 312-wide field and caretW
  // 320, the text starts 20 pixels left of field_.x + 4.
  entryTextX_ = field_.x + 4 + std::min(0, field_.w - 12 - caretW);
  c.clip(field_.x + 2, field_.y + 2, field_.w - 4, field_.h - 4);
  c.drawText(entry.text(), kBoxFont, entryTextX_, field_.y + 4);
  c.fillRect(entryTextX_ + caretW + 1, field_.y + 5, 1, field_.h - 10, 0x000000);
  c.unclip();
  ok_ = BoxRect{frame.x + w / 2 - 90, frame.y + h - 38, 80, 26};
  cancel_ = BoxRect{frame.x + w / 2 + 10, frame.y + h - 38, 80, 26};
  button(c, ok_, "OK");
  button(c, cancel_, "Cancel");
}

void WebBox::click(int x, int y, ui::TextMeasurer& measure) {
  if (ok_.contains(x, y)) {
    accepted = true;
    closed = true;
  } else if (input && cancel_.contains(x, y)) {
    closed = true;
  } else if (input && field_.contains(x, y)) {
    entry.placeAt(x - entryTextX_,
                  [&](const std::string& prefix) { return measure.textWidth(prefix, kBoxFont); });
  }
}
