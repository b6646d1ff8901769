/*
 * Fills in the window-less host's longer members: a present counts and keeps the frame and moves
 * the clock to the next refresh, pictures come only from jpegs, input boxes hand out scripted
 * answers in order, and text width is a fixed width per character.
 */
#include "headless_host.h"

#include <filesystem>
#include <system_error>

#include "../dx/errors.h"
#include "../dx/open_file.h"

void HeadlessHost::presentFrame(const dx::Surface& surface) {
  ++presents;
  lastPresented = surface;
  // Always moves forward: 1000 becomes 1008, and 1008 becomes 1024.
  now = (now / kFrameMs + 1) * kFrameMs;
}

dx::Picture HeadlessHost::loadJpeg(const std::string& fileName) {
  auto it = jpegs.find(fileName);
  if (it == jpegs.end()) throw dx::EFOpenError(fileName);
  return it->second;
}

std::string HeadlessHost::inputBox(const std::string&, const std::string&,
                                   const std::string& defaultText) {
  if (inputAnswers.empty()) return defaultText;
  std::string answer = inputAnswers.front();
  inputAnswers.pop_front();
  return answer;
}

void HeadlessHost::changeToProgramFolder() {
  if (programFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::current_path(dx::filePath(programFolder), ignored);
}

int HeadlessHost::textWidth(const std::string& text, const ui::TFont& font) {
  int chars = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++chars;  // count UTF-8 lead bytes only
  }
  return chars * (font.Height / 2 + 1);
}
