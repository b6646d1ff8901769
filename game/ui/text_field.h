#pragma once
// A single-line edit field's text and caret, as a native edit box keeps them: UTF-8 text, the
// caret between two characters, typing at the caret up to a length limit, Backspace and Delete,
// the arrow keys, Home and End, and a click that puts the caret at the nearest character
// boundary.
#include <cstddef>
#include <functional>
#include <string>

namespace ui {

class TextField {
 public:
  explicit TextField(std::string text = "", std::size_t maxChars = 255);

  const std::string& text() const { return text_; }
  // The caret as a byte offset into text() (always on a character boundary).
  std::size_t caret() const { return caret_; }
  // The number of characters (code points).
  std::size_t length() const;

  // Typed text, inserted at the caret one character at a time while the field has room.
  void insert(const std::string& utf8);
  void backspace();
  void deleteForward();
  void left();
  void right();
  void home() { caret_ = 0; }
  void end() { caret_ = text_.size(); }
  // Puts the caret at the character boundary nearest x, where x counts from the left edge of
  // the text and width(prefix) is the drawn width of a prefix of it.
  void placeAt(int x, const std::function<int(const std::string&)>& width);

 private:
  std::size_t nextBoundary(std::size_t at) const;
  std::size_t previousBoundary(std::size_t at) const;

  std::string text_;
  std::size_t maxChars_;
  std::size_t caret_;
};

}  // namespace ui
