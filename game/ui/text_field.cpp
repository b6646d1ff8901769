/*
 * Edits UTF-8 text with a byte-offset caret one code point at a time. Bytes of the form 10xxxxxx
 * are never boundaries, so nextBoundary and previousBoundary step over them, and every caret move
 * and deletion uses their results.
 */
#include "text_field.h"

#include <cstdlib>
#include <utility>

namespace ui {

namespace {

bool continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

TextField::TextField(std::string text, std::size_t maxChars)
    : text_(std::move(text)), maxChars_(maxChars), caret_(text_.size()) {}

std::size_t TextField::length() const {
  std::size_t n = 0;
  for (char c : text_) n += !continuation(c);
  return n;
}

std::size_t TextField::nextBoundary(std::size_t at) const {
  if (at >= text_.size()) return text_.size();
  ++at;
  while (at < text_.size() && continuation(text_[at])) ++at;
  return at;
}

std::size_t TextField::previousBoundary(std::size_t at) const {
  if (at == 0) return 0;
  --at;
  while (at > 0 && continuation(text_[at])) --at;
  return at;
}

void TextField::insert(const std::string& utf8) {
  std::size_t n = length();
  // n counts the characters already there plus those added, so with 254 of 255 characters, typing
  // "ab" inserts only "a". Each step takes a lead byte together with its continuation bytes.
  for (std::size_t i = 0; i < utf8.size() && n < maxChars_; ++n) {
    std::size_t len = 1;
    while (i + len < utf8.size() && continuation(utf8[i + len])) ++len;
    text_.insert(caret_, utf8, i, len);
    caret_ += len;
    i += len;
  }
}

void TextField::backspace() {
  const std::size_t from = previousBoundary(caret_);
  text_.erase(from, caret_ - from);
  caret_ = from;
}

void TextField::deleteForward() {
  text_.erase(caret_, nextBoundary(caret_) - caret_);
}

void TextField::left() {
  caret_ = previousBoundary(caret_);
}

void TextField::right() {
  caret_ = nextBoundary(caret_);
}

void TextField::placeAt(int x, const std::function<int(const std::string&)>& width) {
  std::size_t best = 0;
  int bestDistance = std::abs(x);
  // best starts at 0 with distance |x|, so a click left of the text puts the caret first. The
  // break after the end boundary stops the loop, since nextBoundary keeps returning the size
  // there.
  for (std::size_t at = nextBoundary(0); at > 0; at = nextBoundary(at)) {
    const int distance = std::abs(width(text_.substr(0, at)) - x);
    if (distance < bestDistance) {
      best = at;
      bestDistance = distance;
    }
    if (at >= text_.size()) break;
  }
  caret_ = best;
}

}  // namespace ui
