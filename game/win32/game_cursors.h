#pragma once
// The game's own cursors (the crosshair and any other picture in the cursor table) as Windows
// cursors, scaled with the picture: each pixel of the cursor's picture becomes a block of the
// scaled size, the hot spot moves with it. The other cursor numbers are the system's cursors.
#include <windows.h>

#include <map>
#include <vector>

#include "session/view_scale.h"
#include "ui/screen_cursors.h"

namespace win {

// The cursor's picture at the view's scale (nearest pixel), its hot spot scaled alike.
ui::CursorImage scaleCursorImage(const ui::CursorImage& cursor, const view::ViewScale& scale);

class GameCursors {
 public:
  GameCursors() = default;
  ~GameCursors();
  GameCursors(const GameCursors&) = delete;
  GameCursors& operator=(const GameCursors&) = delete;

  // The crosshair from the program's resources, shown one to one.
  void setResourceCrosshair(HCURSOR attack) { attack_ = attack; }
  // Drops the cursors made at the old scale; the next ones are made at this one.
  void setScale(const view::ViewScale& scale);
  // The cursor for a cursor number under the given cursor table.
  HCURSOR cursor(const ui::TScreen& screen, ui::TCursor id);
  // Sets the cursor; the cursors of an older scale are destroyed once another one shows.
  void show(HCURSOR cursor);

 private:
  HCURSOR attack_ = nullptr;
  view::ViewScale scale_;
  std::map<ui::TCursor, HCURSOR> made_;
  std::vector<HCURSOR> retired_;
};

}  // namespace win
