#pragma once
// Where the parts of an open modal box lie and how they are drawn: a dark frame with a blue
// title bar, centred on the box's area; the message centred above one OK button, or the prompt,
// a white edit field whose text scrolls to keep the caret in view, and OK and Cancel.
#include "canvas.h"
#include "modal_box.h"
#include "text_measurer.h"

namespace ui {

struct BoxLayout {
  BoxRect frame;
  BoxRect titleBar;
  BoxRect ok;
  BoxRect cancel;  // empty in a message box
  BoxRect field;   // empty in a message box
  int textX = 0;   // the message or the prompt
  int textY = 0;
  int entryX = 0;  // where the field's text starts (left of the field when it scrolled)
  int caretX = 0;  // the caret's column of pixels
};

// The font of the boxes' texts.
const TFont& boxFont();
BoxLayout layoutBox(const ModalBox& box, TextMeasurer& measurer);
void paintBox(const ModalBox& box, Canvas& canvas);

}  // namespace ui
