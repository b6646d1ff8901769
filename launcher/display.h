// The display driver the mode catalogue works against.
#pragma once

#include <optional>

namespace modset {

struct ModeSize {
  int width = 0;
  int height = 0;
};

// The driver's answer to "can the display take this size?".
enum class TestAnswer { Successful, Restart, Failed };

class DisplayDriver {
 public:
  virtual ~DisplayDriver() = default;
  // Mode i of the display in the driver's order (one entry per size and rate, so a size may come
  // several times); nothing once i is past the last mode.
  virtual std::optional<ModeSize> modeAt(int i) = 0;
  // The desktop's size as it is now.
  virtual ModeSize desktopSize() = 0;
  virtual TestAnswer testMode(ModeSize size) = 0;
  // Switches to the size (or stores it for the next start); the result is not needed.
  virtual void applyMode(ModeSize size) = 0;
};

}  // namespace modset
