#pragma once
// Writes a recording: every event the front end hands the game and every value the game asks
// its host for, one line each, in the order they happen (format in docs/recording-format.md).
#include <cstdint>
#include <cstdio>
#include <string>

class Recorder {
 public:
  // Opens (truncates) the file and writes the header; ok() tells whether that worked.
  explicit Recorder(const std::string& fileName);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  bool ok() const { return file_ != nullptr; }
  // One line: a keyword and its fields, already formatted.
  void line(const std::string& text);
  // Writes the closing line; later lines are ignored.
  void finish();

 private:
  std::FILE* file_ = nullptr;
};

// Text fields (the password box's answer, trace lines) are written after an "=", with every byte
// outside
// '!'..'~' and every '%' as %XX, so a field never holds a blank or a line break.
std::string encodeField(const std::string& text);
// The inverse; false when the field holds a malformed escape.
bool decodeField(const std::string& field, std::string& text);

constexpr const char* kRecordingHeader = "cinegard-recording 1";
