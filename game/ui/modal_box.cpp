/*
 * Holds an open modal box's state and turns input into either an edit of the entry field or a
 * result. The first call to finish fixes the result, and every input call does nothing once the
 * box has closed. Clicks are hit-tested against layoutBox, the same layout paint draws.
 */
#include "modal_box.h"

#include <utility>

#include "box_layout.h"

namespace ui {

ModalBox::ModalBox(Kind kind, std::string caption, std::string text, std::string defaultText)
    : kind_(kind),
      caption_(std::move(caption)),
      text_(std::move(text)),
      defaultText_(std::move(defaultText)),
      entry_(defaultText_) {}

ModalBox ModalBox::message(std::string caption, std::string text) {
  return ModalBox(Kind::Message, std::move(caption), std::move(text), "");
}

ModalBox ModalBox::input(std::string caption, std::string prompt, std::string defaultText) {
  return ModalBox(Kind::Input, std::move(caption), std::move(prompt), std::move(defaultText));
}

bool ModalBox::finish(Result result) {
  // Only the first result counts. A close after OK keeps Ok.
  if (closed()) return false;
  result_ = result;
  return true;
}

bool ModalBox::close() {
  return finish(Result::Cancel);
}

bool ModalBox::key(BoxKey key) {
  if (closed()) return false;
  if (kind_ == Kind::Message) {
    // Any of these keys counts as OK in a message box. Other keys leave it unchanged.
    if (key == BoxKey::Enter || key == BoxKey::Space || key == BoxKey::Escape) {
      return finish(Result::Ok);
    }
    return false;
  }
  switch (key) {
    case BoxKey::Enter:
      return finish(Result::Ok);
    case BoxKey::Escape:
      return finish(Result::Cancel);
    case BoxKey::Space:
      return false;  // typed, it arrives as text
    case BoxKey::Backspace:
      entry_.backspace();
      return true;
    case BoxKey::Delete:
      entry_.deleteForward();
      return true;
    case BoxKey::Left:
      entry_.left();
      return true;
    case BoxKey::Right:
      entry_.right();
      return true;
    case BoxKey::Home:
      entry_.home();
      return true;
    case BoxKey::End:
      entry_.end();
      return true;
  }
  return false;
}

bool ModalBox::text(const std::string& utf8) {
  if (closed() || kind_ != Kind::Input) return false;
  entry_.insert(utf8);  // at most 255 characters
  return true;
}

bool ModalBox::click(int x, int y, TextMeasurer& measurer) {
  if (closed()) return false;
  // The layout is recomputed with the caller's measurer, so the hit areas match the painted box.
  const BoxLayout l = layoutBox(*this, measurer);
  if (l.ok.contains(x, y)) return finish(Result::Ok);
  if (kind_ != Kind::Input) return false;
  if (l.cancel.contains(x, y)) return finish(Result::Cancel);
  if (l.field.contains(x, y)) {
    // The x passed on is measured from where the text starts, not from the field's edge, so a
    // click still lands on the right character after the text has scrolled.
    entry_.placeAt(x - l.entryX, [&measurer](const std::string& prefix) {
      return measurer.textWidth(prefix, boxFont());
    });
    return true;
  }
  return false;
}

void ModalBox::paint(Canvas& canvas) const {
  paintBox(*this, canvas);
}

}  // namespace ui
