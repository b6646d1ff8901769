// The display driver the mode catalogue works against.
#pragma once

#include <optional>
#include <string>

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
  // Switches to the size (or stores it for the next start). False when the display refused it or
  // took the request but its size did not change (as under a Wayland compositor).
  virtual bool applyMode(ModeSize size) = 0;
  // False when the display cannot change its size at all.
  virtual bool canChangeSize() { return true; }
  // Why every switch is refused, as one line for standard error, where the desktop refuses all
  // switches; empty otherwise.
  virtual std::string refusalReason() { return std::string(); }
  // Remembers the whole layout (every monitor) before a switch.
  virtual void saveLayout() {}
  // Remembers the layout as the switch left it, so that the restore can tell what the switch
  // changed from what the user or the hardware changed later. The launcher calls it after its
  // switch; the guardian once the program has started (the switch is done by then).
  virtual void noteSwitched() {}
  // Undoes what the switch changed (the switched monitor's mode and the positions the switch
  // moved) on the layout as it is now, leaving every other change in place. True when that is
  // done or there is nothing left to undo (the switched monitor is gone); false when there is no
  // saved layout or it could not be put back, and the caller then switches back by size.
  virtual bool restoreLayout() { return false; }
};

}  // namespace modset
