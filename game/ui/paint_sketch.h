#pragma once
// What a window's controls draw, apart from the playfield's pixels: the control painter's calls
// written down without drawing. Two equal sketches mean the window differs only where the
// playfield's content changed, so a front end can redraw just those areas instead of the whole
// window.
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "form.h"

namespace ui {

class PaintSketch : private Canvas {
 public:
  // Writes down what paintControls draws for the form (null: the empty window); text is
  // measured with the measurer, as the real painting does.
  void take(const TForm* form, TextMeasurer& measurer);
  bool operator==(const PaintSketch& o) const { return calls_ == o.calls_; }
  bool operator!=(const PaintSketch& o) const { return !(*this == o); }

 private:
  struct Call {
    int kind;
    int a, b, c, d;
    unsigned colour;
    std::string text;
    const void* picture;
    bool operator==(const Call& o) const {
      return kind == o.kind && a == o.a && b == o.b && c == o.c && d == o.d && colour == o.colour &&
             text == o.text && picture == o.picture;
    }
  };
  void add(int kind, int a, int b, int c, int d, unsigned colour = 0, std::string text = {},
           const void* picture = nullptr);

  // Canvas.
  int textWidth(const std::string& text, const TFont& font) override;
  int lineHeight(const TFont& font) override;
  void clear(TColor color) override;
  void fillRect(int left, int top, int width, int height, TColor color) override;
  void drawText(const std::string& text, const TFont& font, int x, int y) override;
  void drawPicture(const std::shared_ptr<const dx::Picture>& picture, int left, int top) override;
  void drawPlayfield(int left, int top) override;
  void clip(int left, int top, int width, int height) override;
  void unclip() override;

  TextMeasurer* measurer_ = nullptr;
  std::vector<Call> calls_;
  // The picture last drawn, held so that no other picture can take its address meanwhile.
  std::shared_ptr<const dx::Picture> held_;
};

}  // namespace ui
