// Screen layouts over RandR 1.2: the primary output's modes as shown, a layout with only the
// primary output switched, and applying a whole layout in an order the server accepts.
#pragma once

#include <optional>
#include <vector>

#include "randr_server.h"

namespace modset {

// What can be put back: the screen's size and every CRTC's mode, position, rotation, transform
// and outputs.
struct ScreenLayout {
  int width = 0;
  int height = 0;
  int mmWidth = 0;
  int mmHeight = 0;
  std::vector<RandrCrtc> crtcs;
};

ScreenLayout layoutOf(const RandrScreen& screen);
bool sameLayout(const ScreenLayout& a, const ScreenLayout& b);

const RandrMode* findMode(const RandrScreen& screen, RandrId id);
const RandrCrtc* findCrtc(const RandrScreen& screen, RandrId id);

// The output whose size the launcher shows and changes: the primary one when it is on, otherwise
// the first output that is on; nullptr when every output is off.
const RandrOutput* switchedOutput(const RandrScreen& screen);

// A mode's size as the output shows it: turned by 90 or 270 degrees, width and height swap.
ModeSize shownSize(const RandrMode& mode, int rotation);

// The area a CRTC covers on the screen: its mode as shown, through its transform (a scaled
// CRTC covers more or less of the screen than its mode's size).
ModeSize scanoutSize(const RandrMode& mode, const RandrCrtc& crtc);

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where the switched output (the primary) lies on the screen; the whole screen when no output
// is on.
ScreenRect switchedOutputRect(const RandrScreen& screen);

// The switched output's modes as shown, in the server's order (one per mode, so a size with
// several rates comes several times).
std::vector<ModeSize> shownModes(const RandrScreen& screen);

// The switched output's current size as shown; nothing when no output is on.
std::optional<ModeSize> shownCurrentSize(const RandrScreen& screen);

// The layout with the switched output at this size (the mode nearest the current rate) and every
// other CRTC as it is; the screen's size is the extent of all CRTCs. Nothing when the output
// offers no such size or the screen cannot be that large.
std::optional<ScreenLayout> layoutWithSize(const RandrScreen& screen, ModeSize size);

// How an apply ended: done, refused by the server at some step, or not begun because the layout
// was no longer the one it was computed from (another client changed it after the read).
enum class ApplyResult { Done, Refused, Changed };

// Moves the server from its current layout to the target under a server grab: the layout is read
// again under the grab and, if it is not `now` any more, nothing is sent (Changed); otherwise
// CRTCs that change are turned off first, then the screen is resized, then the changed CRTCs are
// set.
ApplyResult applyLayout(RandrServer& server, const RandrScreen& now, const ScreenLayout& target);

// The restore after a switch, worked out on the layout as it is now: the output the switch changed
// (the switched output of `before`) gets its mode from before back, wherever it is now and however
// turned or scaled; every other CRTC, the primary and the outputs stay as they are. The screen is
// sized for the result, and back to its old size when nobody changed it since the switch
// (`switched`, when known, is the screen as the switch left it).
struct SwitchUndo {
  enum Kind {
    Nothing,     // the switched output is off or gone, or already shows its old mode
    Apply,       // apply `layout`
    Impossible,  // its old mode is not offered any more, or the screen cannot hold it
  } kind = Nothing;
  ScreenLayout layout;
};
SwitchUndo undoSwitch(const RandrScreen& before, const RandrScreen* switched,
                      const RandrScreen& now);

}  // namespace modset
