/*
 * Writes a text recording one line at a time through a C file handle the object owns. The
 * constructor opens the file and writes the header, line appends one line and flushes it, and
 * finish writes "end" and closes the file. After a failed open or after finish, line, finish and
 * the destructor all do nothing. encodeField and decodeField turn text fields into percent escapes
 * and back, so a field holds no blank or line break.
 */
#include "recorder.h"

#include "../dx/open_file.h"

Recorder::Recorder(const std::string& fileName) : file_(dx::openFile(fileName, "wb")) {
  if (file_) line(kRecordingHeader);
}

Recorder::~Recorder() {
  if (file_) std::fclose(file_);
}

void Recorder::line(const std::string& text) {
  if (!file_) return;
  std::fputs(text.c_str(), file_);
  std::fputc('\n', file_);
  // Flushed at once, so a program that is killed leaves a usable recording up to that point.
  std::fflush(file_);
}

void Recorder::finish() {
  if (!file_) return;
  line("end");
  std::fclose(file_);
  file_ = nullptr;
}

std::string encodeField(const std::string& text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Example: 'a' stays 'a', a blank becomes %20, '%' becomes %25 and the byte 0xE9 becomes %E9.
    if (c > ' ' && c <= '~' && c != '%') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool decodeField(const std::string& field, std::string& text) {
  text.clear();
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      text += field[i];
      continue;
    }
    if (i + 2 >= field.size()) return false;
    int hi = hexValue(field[i + 1]);
    int lo = hexValue(field[i + 2]);
    if (hi < 0 || lo < 0) return false;
    text += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}
