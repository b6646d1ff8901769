#pragma once
// Draws the game's window on the page's canvas. A paint walks the controls (the core's control
// painter) into a list of drawing steps; the canvas is drawn again only when that list differs
// from the one on it. Otherwise only the playfield's areas that changed are put (the compose's
// own list of them), which is all that changes from one frame to the next while a level is played.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dx/surface.h"
#include "playfield_changes.h"
#include "session/view_scale.h"
#include "ui/canvas.h"
#include "ui/form.h"

class CanvasPainter : public ui::Canvas {
 public:
  // The playfield surface as presented, with the areas the compose changed since its last frame
  // (null when it was presented whole); the surface stays alive while the game runs.
  void setPlayfield(const dx::Surface* surface, const std::vector<view::Rect>* changed);
  // Starts a paint: the steps that follow replace the last paint's.
  void begin();
  // Ends a paint and brings the canvas up to date with it: the whole canvas when the steps
  // changed (or `force`), otherwise the playfield's changed areas.
  void finish(bool force);
  // Where the playfield is on the canvas ("x y w h") and, for each 32 x 32 tile of it that the
  // canvas shows, the sum of its pixels' 0xRRGGBB values modulo 2^32 in hexadecimal: a test
  // compares them with the canvas's own pixels.
  std::string playfieldTiles() const;

  // ui::Canvas.
  int textWidth(const std::string& text, const ui::TFont& font) override;
  int lineHeight(const ui::TFont& font) override;
  void clear(ui::TColor color) override;
  void fillRect(int left, int top, int width, int height, ui::TColor color) override;
  void drawText(const std::string& text, const ui::TFont& font, int x, int y) override;
  void drawPicture(const std::shared_ptr<const dx::Picture>& picture, int left, int top) override;
  void drawPlayfield(int left, int top) override;
  void clip(int left, int top, int width, int height) override;
  void unclip() override;

  // The CSS font of a game font (Liberation Sans Bold from the page's own font file).
  static std::string cssFont(const ui::TFont& font);

 private:
  struct Step {
    enum Kind { fillStep, textStep, pictureStep, playfieldStep, clipStep, unclipStep } kind;
    int x = 0, y = 0, w = 0, h = 0;
    std::uint32_t color = 0;
    std::string text;  // the text, or the CSS font after a '\n'
    bool operator==(const Step& o) const {
      return kind == o.kind && x == o.x && y == o.y && w == o.w && h == o.h && color == o.color &&
             text == o.text;
    }
  };
  void drawAll();
  // Draws one step other than the playfield.
  void drawStep(const Step& s);
  // Whether the steps end with the playfield (nothing is drawn over it).
  bool playfieldLastAt(const std::vector<Step>& steps) const;
  // Draws every step but the playfield outside the playfield's area, then puts its changes.
  void drawAroundPlayfield();
  void putPlayfield(const view::Rect& r, int left, int top);
  int pictureId(const std::shared_ptr<const dx::Picture>& picture);

  const dx::Surface* playfield_ = nullptr;
  std::vector<Step> steps_;
  std::vector<Step> shown_;
  bool shownValid_ = false;
  PlayfieldChanges changes_;
  std::vector<std::uint8_t> rgba_;
  // Pictures the page keeps, held so that their addresses stay theirs.
  std::map<const dx::Picture*, std::pair<int, std::shared_ptr<const dx::Picture>>> pictures_;
  int nextPictureId_ = 1;
  std::map<std::string, int> widths_;
};
