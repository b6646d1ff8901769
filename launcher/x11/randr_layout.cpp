#include "randr_layout.h"

#include <algorithm>
#include <cmath>

namespace modset {

namespace {

bool sameCrtc(const RandrCrtc& a, const RandrCrtc& b) {
  if (a.mode == 0 && b.mode == 0) return a.id == b.id;
  return a.id == b.id && a.mode == b.mode && a.x == b.x && a.y == b.y && a.rotation == b.rotation &&
         a.outputs == b.outputs && a.transform == b.transform;
}

struct Extent {
  int right = 0;
  int bottom = 0;
};

// Where a CRTC ends on the screen; nothing for one that is off or whose mode is unknown.
std::optional<Extent> extentOf(const std::vector<RandrMode>& modes, const RandrCrtc& crtc) {
  if (crtc.mode == 0) return std::nullopt;
  for (const auto& m : modes) {
    if (m.id != crtc.mode) continue;
    const ModeSize covered = scanoutSize(m, crtc);
    return Extent{crtc.x + covered.width, crtc.y + covered.height};
  }
  return std::nullopt;
}

int scaledMillimetres(int mm, int pixels, int newPixels) {
  if (pixels <= 0) return mm;
  return static_cast<int>(std::lround(static_cast<double>(mm) * newPixels / pixels));
}

// Sizes the target's screen to hold all its CRTCs (at least the screen's minimum and, where given,
// the least size), with millimetres to match. False when the server cannot make it that large.
bool sizeScreenFor(const RandrScreen& screen, ScreenLayout& target, ModeSize least = {}) {
  int width = std::max(screen.minWidth, least.width);
  int height = std::max(screen.minHeight, least.height);
  for (const auto& c : target.crtcs) {
    if (const auto extent = extentOf(screen.modes, c)) {
      width = std::max(width, extent->right);
      height = std::max(height, extent->bottom);
    }
  }
  if ((screen.maxWidth > 0 && width > screen.maxWidth) ||
      (screen.maxHeight > 0 && height > screen.maxHeight)) {
    return false;
  }
  target.mmWidth = scaledMillimetres(screen.mmWidth, screen.width, width);
  target.mmHeight = scaledMillimetres(screen.mmHeight, screen.height, height);
  target.width = width;
  target.height = height;
  return true;
}

// Whether the server's layout is no longer the one read before: a CRTC was set or an output or
// mode came or went since (its timestamps), or the CRTCs differ.
bool changedSince(const RandrScreen& read, const RandrScreen& now) {
  return read.timestamp != now.timestamp || read.configTimestamp != now.configTimestamp ||
         !sameLayout(layoutOf(read), layoutOf(now));
}

}  // namespace

ScreenLayout layoutOf(const RandrScreen& screen) {
  return {screen.width, screen.height, screen.mmWidth, screen.mmHeight, screen.crtcs};
}

bool sameLayout(const ScreenLayout& a, const ScreenLayout& b) {
  if (a.width != b.width || a.height != b.height || a.crtcs.size() != b.crtcs.size()) return false;
  for (size_t i = 0; i < a.crtcs.size(); ++i) {
    if (!sameCrtc(a.crtcs[i], b.crtcs[i])) return false;
  }
  return true;
}

const RandrMode* findMode(const RandrScreen& screen, RandrId id) {
  for (const auto& m : screen.modes) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

const RandrCrtc* findCrtc(const RandrScreen& screen, RandrId id) {
  for (const auto& c : screen.crtcs) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

const RandrOutput* switchedOutput(const RandrScreen& screen) {
  auto isOn = [&screen](const RandrOutput& o) {
    const RandrCrtc* crtc = o.crtc ? findCrtc(screen, o.crtc) : nullptr;
    return crtc && crtc->mode != 0;
  };
  for (const auto& o : screen.outputs) {
    if (o.id == screen.primary && isOn(o)) return &o;
  }
  for (const auto& o : screen.outputs) {
    if (isOn(o)) return &o;
  }
  return nullptr;
}

ModeSize shownSize(const RandrMode& mode, int rotation) {
  if (rotation & (kRotate90 | kRotate270)) return {mode.height, mode.width};
  return {mode.width, mode.height};
}

ModeSize scanoutSize(const RandrMode& mode, const RandrCrtc& crtc) {
  const ModeSize shown = shownSize(mode, crtc.rotation);
  if (crtc.transform.identity()) return shown;
  // The bounds of the shown rectangle's corners through the projective matrix, as the server
  // computes them.
  double m[9];
  for (int i = 0; i < 9; ++i) m[i] = crtc.transform.matrix[static_cast<size_t>(i)] / 65536.0;
  double left = 0, top = 0, right = 0, bottom = 0;
  bool first = true;
  for (const double x : {0.0, static_cast<double>(shown.width)}) {
    for (const double y : {0.0, static_cast<double>(shown.height)}) {
      const double w = m[6] * x + m[7] * y + m[8];
      if (w == 0) return shown;
      const double tx = (m[0] * x + m[1] * y + m[2]) / w;
      const double ty = (m[3] * x + m[4] * y + m[5]) / w;
      left = first ? tx : std::min(left, tx);
      right = first ? tx : std::max(right, tx);
      top = first ? ty : std::min(top, ty);
      bottom = first ? ty : std::max(bottom, ty);
      first = false;
    }
  }
  return {static_cast<int>(std::ceil(right - 1e-9) - std::floor(left + 1e-9)),
          static_cast<int>(std::ceil(bottom - 1e-9) - std::floor(top + 1e-9))};
}

ScreenRect switchedOutputRect(const RandrScreen& screen) {
  const ScreenRect whole{0, 0, screen.width, screen.height};
  const RandrOutput* output = switchedOutput(screen);
  if (!output) return whole;
  const RandrCrtc* crtc = findCrtc(screen, output->crtc);
  const RandrMode* mode = findMode(screen, crtc->mode);
  if (!mode) return whole;
  const ModeSize covered = scanoutSize(*mode, *crtc);
  return {crtc->x, crtc->y, covered.width, covered.height};
}

std::vector<ModeSize> shownModes(const RandrScreen& screen) {
  std::vector<ModeSize> result;
  const RandrOutput* output = switchedOutput(screen);
  if (!output) return result;
  const int rotation = findCrtc(screen, output->crtc)->rotation;
  for (RandrId id : output->modes) {
    if (const RandrMode* m = findMode(screen, id)) result.push_back(shownSize(*m, rotation));
  }
  return result;
}

std::optional<ModeSize> shownCurrentSize(const RandrScreen& screen) {
  const RandrOutput* output = switchedOutput(screen);
  if (!output) return std::nullopt;
  const RandrCrtc* crtc = findCrtc(screen, output->crtc);
  const RandrMode* mode = findMode(screen, crtc->mode);
  if (!mode) return std::nullopt;
  return shownSize(*mode, crtc->rotation);
}

std::optional<ScreenLayout> layoutWithSize(const RandrScreen& screen, ModeSize size) {
  const RandrOutput* output = switchedOutput(screen);
  if (!output) return std::nullopt;
  const RandrCrtc& crtc = *findCrtc(screen, output->crtc);
  const RandrMode* current = findMode(screen, crtc.mode);
  const double currentRate = current ? current->rate : 0;

  // Of the output's modes with this size, the one nearest the current rate (the first on a tie).
  const RandrMode* chosen = nullptr;
  for (RandrId id : output->modes) {
    const RandrMode* m = findMode(screen, id);
    if (!m) continue;
    const ModeSize shown = shownSize(*m, crtc.rotation);
    if (shown.width != size.width || shown.height != size.height) continue;
    if (!chosen || std::fabs(m->rate - currentRate) < std::fabs(chosen->rate - currentRate)) {
      chosen = m;
    }
  }
  if (!chosen) return std::nullopt;

  ScreenLayout target = layoutOf(screen);
  for (auto& c : target.crtcs) {
    if (c.id == crtc.id) c.mode = chosen->id;
  }
  if (!sizeScreenFor(screen, target)) return std::nullopt;
  return target;
}

ApplyResult applyLayout(RandrServer& server, const RandrScreen& now, const ScreenLayout& target) {
  auto targetOf = [&target](const RandrCrtc& c) -> const RandrCrtc* {
    for (const auto& t : target.crtcs) {
      if (t.id == c.id) return &t;
    }
    return nullptr;
  };
  server.grab();
  RandrScreen current;
  if (!server.readScreen(current)) {
    server.ungrab();
    return ApplyResult::Refused;
  }
  if (changedSince(now, current)) {
    server.ungrab();
    return ApplyResult::Changed;
  }
  bool ok = true;
  // CRTCs that change, and any that would not fit the new screen, go off first, so that no step
  // leaves a CRTC outside the screen.
  std::vector<const RandrCrtc*> toSet;
  for (const auto& c : now.crtcs) {
    const RandrCrtc* t = targetOf(c);
    const auto extent = extentOf(now.modes, c);
    const bool fits = !extent || (extent->right <= target.width && extent->bottom <= target.height);
    const bool changes = t && !sameCrtc(c, *t);
    if (changes || !fits) {
      if (c.mode != 0) {
        RandrCrtc off = c;
        off.mode = 0;
        off.outputs.clear();
        ok = server.setCrtc(off) && ok;
      }
      if (t && t->mode != 0)
        toSet.push_back(t);
      else if (!t && c.mode != 0)
        toSet.push_back(&c);  // not in the target: put back as it was
    }
  }
  if (target.width != now.width || target.height != now.height) {
    ok = server.setScreenSize(target.width, target.height, target.mmWidth, target.mmHeight) && ok;
  }
  for (const RandrCrtc* t : toSet) ok = server.setCrtc(*t) && ok;
  server.ungrab();
  return ok ? ApplyResult::Done : ApplyResult::Refused;
}

SwitchUndo undoSwitch(const RandrScreen& before, const RandrScreen* switched,
                      const RandrScreen& now) {
  SwitchUndo undo;
  const RandrOutput* was = switchedOutput(before);
  if (!was) return undo;
  const RandrId oldMode = findCrtc(before, was->crtc)->mode;
  // The same output now (ids last as long as the output), on whatever CRTC drives it.
  const RandrOutput* output = nullptr;
  for (const auto& o : now.outputs) {
    if (o.id == was->id) output = &o;
  }
  const RandrCrtc* crtc = output && output->crtc ? findCrtc(now, output->crtc) : nullptr;
  if (!crtc || crtc->mode == 0 || crtc->mode == oldMode) return undo;

  undo.kind = SwitchUndo::Impossible;
  if (!findMode(now, oldMode) ||
      std::find(output->modes.begin(), output->modes.end(), oldMode) == output->modes.end()) {
    return undo;
  }
  undo.layout = layoutOf(now);
  for (auto& c : undo.layout.crtcs) {
    if (c.id == crtc->id) c.mode = oldMode;
  }
  // A screen nobody resized since the switch gets its old size back (it may have been larger
  // than its monitors); one the user changed is sized for the monitors.
  const bool screenAsLeft =
      !switched || (now.width == switched->width && now.height == switched->height);
  const ModeSize least = screenAsLeft ? ModeSize{before.width, before.height} : ModeSize{};
  if (!sizeScreenFor(now, undo.layout, least) && !sizeScreenFor(now, undo.layout)) return undo;
  if (undo.layout.width == before.width && undo.layout.height == before.height) {
    undo.layout.mmWidth = before.mmWidth;
    undo.layout.mmHeight = before.mmHeight;
  }
  undo.kind = SwitchUndo::Apply;
  return undo;
}

}  // namespace modset
