// The display driver on X over RandR: with RandR 1.2 or later the size is the primary output's,
// and a switch changes that output only; RandR 1.0 switches the whole screen.
#pragma once

#include <optional>
#include <vector>

#include "display.h"
#include "randr_layout.h"
#include "randr_server.h"

namespace modset {

class XRandrDisplay : public DisplayDriver {
 public:
  explicit XRandrDisplay(RandrServer& server);

  // The primary output's modes as shown (1.2), or one per size and rate of the screen (1.0), in
  // the server's order; read afresh when i is 0.
  std::optional<ModeSize> modeAt(int i) override;
  // The primary output's mode as shown (1.2), or the root window's size (1.0).
  ModeSize desktopSize() override;
  // Successful when the output offers the size and the screen can hold the new layout.
  TestAnswer testMode(ModeSize size) override;
  // Switches the primary output for the running X session; false whenever the output does not
  // show the size afterwards: the layout could not be read, X refused a step (the layout is then
  // put back), took the requests without effect, or kept changing under the switch.
  bool applyMode(ModeSize size) override;
  bool canChangeSize() override { return version_ > 0; }
  void saveLayout() override;
  void noteSwitched() override;
  // Puts the switched output's old mode back on the layout as it is now (RandR 1.0: the old
  // screen size); true as well when that output is off or gone, as nothing is left to undo.
  bool restoreLayout() override;

 private:
  bool layouts() const { return version_ >= 102; }
  std::optional<RandrScreen> readScreen();
  int sizeIndex10(ModeSize size);

  RandrServer& server_;
  int version_;
  std::vector<ModeSize> modes_;
  std::optional<RandrScreen> saved_;
  std::optional<RandrScreen> switched_;
  std::optional<ModeSize> savedSize10_;
};

}  // namespace modset
