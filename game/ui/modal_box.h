#pragma once
// The in-window modal boxes of the front ends that draw their own (not Windows, whose boxes are
// native): a message box (caption, one line of text, OK) and an input box (caption, prompt, an
// edit field with a caret, OK and Cancel). The box is platform-free and does not loop: whoever
// shows it opens it, feeds it input, draws it and looks whether it has closed, so a front end
// that blocks in a nested loop (SDL) and one that must return to its caller every frame (a
// browser page) drive the same object.
//
//   ui::ModalBox box = ui::ModalBox::input("Zu zuvi !", "Zadaj heslo", "");
//   box.setArea(visiblePart);            // optional: centre on the part of the layout shown
//   ... for each event while !box.closed():
//   box.key(ui::BoxKey::Enter);          // the front end names its keys with BoxKey
//   box.text("č");                       // typed text as UTF-8 (any keyboard layout)
//   box.click(x, y, measurer);           // a left button released, in game pixels (800 x 600)
//   box.close();                         // the window manager's close: as Cancel
//   ... and for each picture: paint the window's controls, then box.paint(canvas) over them.
//   box.result()                         // Ok or Cancel once closed; Open before
//   box.answer()                         // the field's text after OK, the default text otherwise
//
// Around an open box the front end tells the session (GameSession::boxOpened, then boxClosed
// once it has closed), keeps the window timers running (GameSession::boxPass) and keeps input
// from the game, as the SDL front end's nested loop does. Boxes nest: a timer's handler that
// fails while one is open opens another over it, and the one under it waits.
//
// Every input call answers whether the box's look may have changed (the caller repaints). A
// message box closes on Enter, Space, Esc or a click on OK (all count as OK); an input box takes
// typed text (a space too: BoxKey::Space is for the message box) and the caret keys, closes with OK
// on Enter or a click on OK, and with Cancel on Esc or a click on Cancel. Coordinates are the
// game's own 800 x 600 pixels: a scaled front end maps the pointer with its view first, as it does
// for the game.
#include <cstddef>
#include <string>

#include "canvas.h"
#include "text_field.h"
#include "text_measurer.h"

namespace ui {

// The keys a box answers, as a front end names them from its own key codes.
enum class BoxKey { Enter, Escape, Space, Backspace, Delete, Left, Right, Home, End };

// A rectangle in game pixels.
struct BoxRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

inline bool operator==(const BoxRect& a, const BoxRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

class ModalBox {
 public:
  enum class Kind { Message, Input };
  enum class Result { Open, Ok, Cancel };

  static ModalBox message(std::string caption, std::string text);
  static ModalBox input(std::string caption, std::string prompt, std::string defaultText);

  Kind kind() const { return kind_; }
  const std::string& caption() const { return caption_; }
  // The message box's text, or the input box's prompt.
  const std::string& text() const { return text_; }
  const TextField& entry() const { return entry_; }

  // The part of the 800 x 600 layout the box is centred on: the part the window shows. The
  // whole layout unless set.
  void setArea(const BoxRect& area) { area_ = area; }
  const BoxRect& area() const { return area_; }

  // Input; each answers whether the box may look different now.
  bool key(BoxKey key);
  bool text(const std::string& utf8);
  bool click(int x, int y, TextMeasurer& measurer);
  bool close();

  Result result() const { return result_; }
  bool closed() const { return result_ != Result::Open; }
  std::string answer() const { return result_ == Result::Ok ? entry_.text() : defaultText_; }

  // Draws the box over whatever the canvas holds.
  void paint(Canvas& canvas) const;

 private:
  ModalBox(Kind kind, std::string caption, std::string text, std::string defaultText);
  bool finish(Result result);

  Kind kind_;
  std::string caption_;
  std::string text_;
  std::string defaultText_;
  TextField entry_;
  BoxRect area_{0, 0, 800, 600};
  Result result_ = Result::Open;
};

}  // namespace ui
