#pragma once
// What the game needs from the platform it runs on. Each front end (the SDL2 and Win32 programs,
// the null host of the runs without a window) implements this one interface; the game's code
// reads no clock, input device or file of its own. Text is measured and drawn by the painters,
// which own the fonts.
#include <cstdint>
#include <string>
#include <vector>

#include "dx/picture.h"
#include "dx/rect.h"
#include "dx/surface.h"
#include "ui/control.h"

class Host {
 public:
  virtual ~Host() = default;
  // Milliseconds on a monotonic clock.
  virtual std::int64_t nowMs() = 0;
  // Shows the playfield surface (when the playfield control is visible) and returns after the
  // display's vertical blank.
  virtual void presentFrame(const dx::Surface& surface) = 0;
  // The same, told the areas of the surface that changed since the last frame presented (none
  // when nothing did). A host that shows only what changed sends just those; by default the
  // whole surface is presented.
  virtual void presentChanges(const dx::Surface& surface, const std::vector<dx::Rect>& changed) {
    (void)changed;
    presentFrame(surface);
  }
  // The bytes of a file, named as the program gives it (relative to the current directory);
  // throws dx::EFOpenError ("Cannot open file <name>") when it cannot be opened or read.
  virtual std::vector<std::uint8_t> readFile(const std::string& fileName) = 0;
  // A JPEG picture: decodes the bytes readFile gives; throws dx::EFOpenError / dx::EInvalidImage.
  virtual dx::Picture loadJpeg(const std::string& fileName);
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
