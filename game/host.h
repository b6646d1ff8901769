#pragma once
// What the game needs from the platform it runs on. Each front end (the SDL2 program, the
// headless test host) implements this one interface; the game's code reads no clock, input
// device or file system path of its own.
#include <cstdint>
#include <string>

#include "dx/picture.h"
#include "dx/surface.h"
#include "ui/control.h"
#include "ui/text_measurer.h"

class Host : public ui::TextMeasurer {
 public:
  // Milliseconds on a monotonic clock.
  virtual std::int64_t nowMs() = 0;
  // Shows the playfield surface (when the playfield control is visible) and returns after the
  // display's vertical blank.
  virtual void presentFrame(const dx::Surface& surface) = 0;
  // Decodes a JPEG picture; throws dx::EFOpenError / dx::EInvalidImage.
  virtual dx::Picture loadJpeg(const std::string& fileName) = 0;
  // The pointer's position in window (= playfield) coordinates.
  virtual ui::TPoint cursorPos() = 0;
  // Ends the program after the current handler.
  virtual void closeProgram() = 0;
  // A modal message box with one OK button; window timers keep firing while it is open.
  virtual void showMessage(const std::string& caption, const std::string& text) = 0;
  // A modal text input box with OK and Cancel; returns the typed text, or defaultText on Cancel.
  virtual std::string inputBox(const std::string& caption, const std::string& prompt,
                               const std::string& defaultText) = 0;
  // The seed for reseeding the random generator (the clock, or a fixed seed for tests and demos).
  virtual std::uint32_t randomSeed() = 0;
  // Makes the folder holding the program the current directory; a failure is ignored.
  virtual void changeToProgramFolder() = 0;
  // Records an event for tests and demos ("state menu").
  virtual void trace(const std::string& line) { (void)line; }
  // Whether presented frames are looked at. A host that shows nothing (a replay, the headless
  // demo) lets the game skip composing them; every rule of the game runs all the same.
  virtual bool wantsPixels() const { return true; }
};
