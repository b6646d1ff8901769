/*
 * Computes where a modal box's parts lie and paints them. A message box sizes itself to its text,
 * while an input box has a fixed size. Both are centred on the box's area. paintBox and
 * ModalBox::click call layoutBox with the same font, so the rectangles that are drawn are the ones
 * that get clicked.
 */
#include "box_layout.h"

#include <algorithm>

namespace ui {

namespace {

const TFont kCaptionFont{"Arial", 15, true, clWhite};
const TFont kBoxFont{"Arial", 15, false, clBlack};

constexpr TColor kFrameColor = 0x404040;
constexpr TColor kBodyColor = 0xD4D0C8;
constexpr TColor kTitleColor = 0x0A246A;
constexpr TColor kFieldEdgeColor = 0x808080;

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;

BoxRect centred(const BoxRect& area, int w, int h) {
  // Example: for an area of 0,0,800,600 and a box of 260 by 128, the frame starts at 270,236.
  return BoxRect{area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

// A one-pixel outline inside r.
void outline(Canvas& canvas, const BoxRect& r, TColor color) {
  canvas.fillRect(r.x, r.y, r.w, 1, color);
  canvas.fillRect(r.x, r.y + r.h - 1, r.w, 1, color);
  canvas.fillRect(r.x, r.y + 1, 1, r.h - 2, color);
  canvas.fillRect(r.x + r.w - 1, r.y + 1, 1, r.h - 2, color);
}

void paintButton(Canvas& canvas, const BoxRect& r, const std::string& text) {
  outline(canvas, r, kFrameColor);
  outline(canvas, BoxRect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, clWhite);
  canvas.drawText(text, kBoxFont, r.x + (r.w - canvas.textWidth(text, kBoxFont)) / 2, r.y + 4);
}

}  // namespace

const TFont& boxFont() {
  return kBoxFont;
}

BoxLayout layoutBox(const ModalBox& box, TextMeasurer& measurer) {
  BoxLayout l;
  if (box.kind() == ModalBox::Kind::Message) {
    const int textW = measurer.textWidth(box.text(), kBoxFont);
    // The frame is never narrower than 260. A text 300 pixels wide gives a frame of 360, with 30
    // pixels on each side.
    const int w = std::max(textW + 60, 260);
    const int h = 128;
    l.frame = centred(box.area(), w, h);
    l.textX = l.frame.x + (w - textW) / 2;
    l.textY = l.frame.y + 45;
    l.ok = BoxRect{l.frame.x + (w - kButtonWidth) / 2, l.frame.y + h - 38, kButtonWidth,
                   kButtonHeight};
  } else {
    const int w = 340;
    const int h = 140;
    l.frame = centred(box.area(), w, h);
    l.textX = l.frame.x + 14;
    l.textY = l.frame.y + 36;
    l.field = BoxRect{l.frame.x + 14, l.frame.y + 60, w - 28, 26};
    const TextField& entry = box.entry();
    const int caretW = measurer.textWidth(entry.text().substr(0, entry.caret()), kBoxFont);
    // Shifts the text left once the caret would pass 12 pixels short of the field's right edge.
    // With a field 312 wide and a caret 350 pixels into the text, entryX is field.x - 46 and
    // caretX is field.x + 305.
    l.entryX = l.field.x + 4 + std::min(0, l.field.w - 12 - caretW);
    l.caretX = l.entryX + caretW + 1;
    // Two 80-pixel buttons with a 20-pixel gap between them, centred on the frame's middle.
    l.ok = BoxRect{l.frame.x + w / 2 - 90, l.frame.y + h - 38, kButtonWidth, kButtonHeight};
    l.cancel = BoxRect{l.frame.x + w / 2 + 10, l.ok.y, kButtonWidth, kButtonHeight};
  }
  l.titleBar = BoxRect{l.frame.x + 1, l.frame.y + 1, l.frame.w - 2, 24};
  return l;
}

void paintBox(const ModalBox& box, Canvas& canvas) {
  const BoxLayout l = layoutBox(box, canvas);
  const BoxRect& f = l.frame;
  canvas.fillRect(f.x, f.y, f.w, f.h, kFrameColor);
  canvas.fillRect(f.x + 1, f.y + 1, f.w - 2, f.h - 2, kBodyColor);
  canvas.fillRect(l.titleBar.x, l.titleBar.y, l.titleBar.w, l.titleBar.h, kTitleColor);
  canvas.drawText(box.caption(), kCaptionFont, l.titleBar.x + 8, l.titleBar.y + 3);
  canvas.drawText(box.text(), kBoxFont, l.textX, l.textY);
  if (box.kind() == ModalBox::Kind::Input) {
    const BoxRect& field = l.field;
    canvas.fillRect(field.x, field.y, field.w, field.h, clWhite);
    outline(canvas, field, kFieldEdgeColor);
    // Limits the text to the field's inside, so a scrolled text cannot paint over the frame.
    canvas.clip(field.x + 2, field.y + 2, field.w - 4, field.h - 4);
    canvas.drawText(box.entry().text(), kBoxFont, l.entryX, field.y + 4);
    canvas.fillRect(l.caretX, field.y + 5, 1, field.h - 10, clBlack);
    canvas.unclip();
    paintButton(canvas, l.cancel, "Cancel");
  }
  paintButton(canvas, l.ok, "OK");
}

}  // namespace ui
