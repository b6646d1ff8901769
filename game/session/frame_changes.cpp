/*
 * Finds which 32-pixel tiles of a picture differ from a kept copy and merges them into rectangles.
 * update compares row by row, skipping identical rows with one memcmp, marks changed tile columns
 * in each tile row and copies the new row in. It then joins neighbouring changed tiles into runs
 * and lets a run from the row above grow down when its span matches. keep copies areas in without
 * comparing, and forget makes the next update report the whole picture.
 */
#include "frame_changes.h"

#include <algorithm>
#include <cstring>

namespace view {

std::vector<Rect> FrameChanges::update(const ConstPixels32& picture) {
  const int w = picture.width;
  const int h = picture.height;
  std::vector<Rect> out;
  if (w <= 0 || h <= 0) return out;
  // A size change, including width_ 0 after forget, reallocates the copy and reports one
  // whole-picture rectangle; rows are still copied, but no runs are built.
  const bool whole = w != width_ || h != height_;
  if (whole) {
    previous_.assign(static_cast<std::size_t>(w) * h, 0);
    width_ = w;
    height_ = h;
    out.push_back(Rect{0, 0, w, h});
  }
  const int columns = (w + kTile - 1) / kTile;
  std::vector<bool> changed(static_cast<std::size_t>(columns));
  // out[above, open) holds the runs ending at the previous tile row; only they can grow down.
  std::size_t open = out.size();  // the runs of the tile row above, which may grow down
  for (int top = 0; top < h; top += kTile) {
    const int rows = std::min(kTile, h - top);
    std::fill(changed.begin(), changed.end(), whole);
    for (int y = top; y < top + rows; ++y) {
      const std::uint32_t* now = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.pitch;
      std::uint32_t* was = previous_.data() + static_cast<std::size_t>(y) * w;
      if (!whole && std::memcmp(now, was, sizeof(std::uint32_t) * w) == 0) continue;
      for (int c = 0; c < columns; ++c) {
        const int x = c * kTile;
        // The last column may be narrower: with w 100, columns is 4 and the last tile holds the 4
        // pixels at x 96 to 99.
        const std::size_t bytes = sizeof(std::uint32_t) * std::min(kTile, w - x);
        if (!changed[c] && std::memcmp(now + x, was + x, bytes) != 0) changed[c] = true;
      }
      std::memcpy(was, now, sizeof(std::uint32_t) * w);
    }
    if (whole) continue;
    const std::size_t above = open;
    open = out.size();
    for (int c = 0; c < columns;) {
      if (!changed[c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < columns && changed[end]) ++end;
      const Rect run{c * kTile, top, std::min(end * kTile, w) - c * kTile, rows};
      // A run of the same span in the tile row above grows down instead.
      auto same = std::find_if(out.begin() + above, out.begin() + open, [&](const Rect& r) {
        return r.x == run.x && r.w == run.w && r.y + r.h == top;
      });
      if (same != out.begin() + open) {
        same->h += rows;
        // It stays open for the next tile row: move it among this row's runs.
        Rect grown = *same;
        // Erasing it from before open keeps this row's runs after open, so open drops by one.
        out.erase(same);
        --open;
        out.push_back(grown);
      } else {
        out.push_back(run);
      }
      c = end;
    }
  }
  return out;
}

void FrameChanges::keep(const ConstPixels32& picture, const std::vector<Rect>& areas) {
  // A copy of another size cannot take these areas; forgetting makes the next update report
  // everything.
  if (picture.width != width_ || picture.height != height_) {
    forget();
    return;
  }
  for (const Rect& r : areas) {
    // Areas reaching outside the picture copy only their inside part.
    const Rect a = intersection(r, Rect{0, 0, width_, height_});
    for (int y = a.y; y < a.y + a.h; ++y) {
      std::memcpy(previous_.data() + static_cast<std::size_t>(y) * width_ + a.x,
                  picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.pitch + a.x,
                  sizeof(std::uint32_t) * a.w);
    }
  }
}

}  // namespace view
