/*
 * Drives the display through a RandrServer, choosing per call between the RandR 1.2 layout path
 * (version 102 or above) and the 1.0 size path. Every 1.2 operation reads the screen afresh and
 * works out a target with the randr_layout functions. It then applies the target, starting over
 * when applyLayout reports Changed, up to kApplyAttempts times, and confirms the outcome with a
 * new read. saveLayout must come before a switch and noteSwitched after it for restoreLayout to
 * know what to undo; noteSwitched does nothing without a saved layout.
 */
#include "xrandr_display.h"

namespace modset {

namespace {

bool sameSize(ModeSize a, ModeSize b) {
  return a.width == b.width && a.height == b.height;
}

// How often a layout change is worked out afresh when another client changed the layout between
// the read and the apply.
constexpr int kApplyAttempts = 3;

}  // namespace

XRandrDisplay::XRandrDisplay(RandrServer& server) : server_(server), version_(server.version()) {}

std::optional<RandrScreen> XRandrDisplay::readScreen() {
  RandrScreen screen;
  if (!server_.readScreen(screen)) return std::nullopt;
  return screen;
}

// Index 0 rebuilds modes_, so callers walk i from 0 upward; other indexes read the list from the
// last rebuild. In 1.0, a size with three rates appears three times, and one with none appears
// once.
std::optional<ModeSize> XRandrDisplay::modeAt(int i) {
  if (i == 0) {
    modes_.clear();
    if (layouts()) {
      if (const auto screen = readScreen()) modes_ = shownModes(*screen);
    } else if (version_ > 0) {
      for (const auto& s : server_.sizes10()) {
        for (int r = 0; r < (s.rateCount > 0 ? s.rateCount : 1); ++r) {
          modes_.push_back({s.width, s.height});
        }
      }
    }
  }
  if (i < 0 || static_cast<size_t>(i) >= modes_.size()) return std::nullopt;
  return modes_[static_cast<size_t>(i)];
}

// Falls back to the root window's size when the screen cannot be read or every output is off.
ModeSize XRandrDisplay::desktopSize() {
  if (layouts()) {
    if (const auto screen = readScreen()) {
      if (const auto size = shownCurrentSize(*screen)) return *size;
    }
  }
  return server_.rootSize();
}

int XRandrDisplay::sizeIndex10(ModeSize size) {
  const auto sizes = server_.sizes10();
  for (size_t s = 0; s < sizes.size(); ++s) {
    if (sizes[s].width == size.width && sizes[s].height == size.height) return static_cast<int>(s);
  }
  return -1;
}

// For 1.2, this only checks that a layout can be computed; nothing is sent to the server.
TestAnswer XRandrDisplay::testMode(ModeSize size) {
  if (layouts()) {
    const auto screen = readScreen();
    return screen && layoutWithSize(*screen, size) ? TestAnswer::Successful : TestAnswer::Failed;
  }
  if (version_ > 0 && sizeIndex10(size) >= 0) return TestAnswer::Successful;
  return TestAnswer::Failed;
}

bool XRandrDisplay::applyMode(ModeSize size) {
  if (layouts()) {
    for (int attempt = 0; attempt < kApplyAttempts; ++attempt) {
      const auto screen = readScreen();
      if (!screen) return false;
      const auto target = layoutWithSize(*screen, size);
      if (!target) return false;
      const ApplyResult result = applyLayout(server_, *screen, *target);
      // Another client changed the layout between the read and the apply; the next attempt reads
      // again and recomputes. After three such attempts, false.
      if (result == ApplyResult::Changed) continue;
      if (result == ApplyResult::Refused) {
        // Refused half way (as Xwayland refuses the screen's new size): put back what was there,
        // and report the switch as not done.
        if (const auto now = readScreen()) applyLayout(server_, *now, layoutOf(*screen));
        return false;
      }
      // X took every request; check that the output really shows the size now.
      const auto after = readScreen();
      const auto shown = after ? shownCurrentSize(*after) : std::nullopt;
      return shown && sameSize(*shown, size);
    }
    return false;
  }
  const int index = version_ > 0 ? sizeIndex10(size) : -1;
  // 1.0 succeeds only when the root window afterwards has exactly the asked size.
  if (index < 0 || !server_.setSize10(index)) return false;
  return sameSize(server_.rootSize(), size);
}

// All three are cleared first, so nothing from an earlier save survives a failed read.
void XRandrDisplay::saveLayout() {
  saved_.reset();
  switched_.reset();
  savedSize10_.reset();
  if (layouts()) {
    saved_ = readScreen();
  } else if (version_ > 0) {
    savedSize10_ = server_.rootSize();
  }
}

void XRandrDisplay::noteSwitched() {
  if (saved_) switched_ = readScreen();
}

bool XRandrDisplay::restoreLayout() {
  if (saved_) {
    for (int attempt = 0; attempt < kApplyAttempts; ++attempt) {
      const auto now = readScreen();
      if (!now) return false;
      const SwitchUndo undo = undoSwitch(*saved_, switched_ ? &*switched_ : nullptr, *now);
      if (undo.kind == SwitchUndo::Nothing) return true;
      if (undo.kind == SwitchUndo::Impossible) return false;
      // Already matching: nothing is sent and the restore counts as done.
      if (sameLayout(layoutOf(*now), undo.layout)) return true;
      if (applyLayout(server_, *now, undo.layout) == ApplyResult::Changed) continue;
      const auto after = readScreen();
      // Reached after Done or Refused alike; success is judged only by what the server shows now.
      return after && sameLayout(layoutOf(*after), undo.layout);
    }
    return false;
  }
  if (savedSize10_) {
    const int index = sizeIndex10(*savedSize10_);
    if (index < 0) return false;
    // The result of setSize10 is not used; the root size decides.
    server_.setSize10(index);
    return sameSize(server_.rootSize(), *savedSize10_);
  }
  return false;
}

}  // namespace modset
