#pragma once
// A host that passes every call to the real one and writes the values the game was given (clock
// readings, pointer positions, random seeds, the password box's answer) to a recording.
#include "../host.h"
#include "recorder.h"

class RecordingHost : public Host {
 public:
  RecordingHost(Host& inner, Recorder& recorder) : inner_(inner), recorder_(recorder) {}

  std::int64_t nowMs() override;
  void presentFrame(const dx::Surface& surface) override { inner_.presentFrame(surface); }
  void presentChanges(const dx::Surface& surface, const std::vector<dx::Rect>& changed) override {
    inner_.presentChanges(surface, changed);
  }
  std::vector<std::uint8_t> readFile(const std::string& fileName) override {
    return inner_.readFile(fileName);
  }
  dx::Picture loadJpeg(const std::string& fileName) override { return inner_.loadJpeg(fileName); }
  ui::TPoint cursorPos() override;
  void closeProgram() override { inner_.closeProgram(); }
  void showMessage(const std::string& caption, const std::string& text) override {
    inner_.showMessage(caption, text);
  }
  std::string inputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  std::uint32_t randomSeed() override;
  void changeToProgramFolder() override { inner_.changeToProgramFolder(); }
  void trace(const std::string& line) override { inner_.trace(line); }

 private:
  Host& inner_;
  Recorder& recorder_;
};
