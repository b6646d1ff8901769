// The walk over the window's controls, on a canvas that records what it is asked to draw:
// stacking order, visibility, the opaque and transparent labels, the memo's colour, centred rows
// and clipping.
#include "ui/control_painter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dx/tdxdraw.h"
#include "dx/testing/make_picture.h"
#include "fixed_font.h"
#include "headless/null_host.h"
#include "ui/timage.h"
#include "ui/tlabel.h"
#include "ui/tmemo.h"
#include "ui/tpanel.h"

namespace {

std::string hex(ui::TColor c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c));
  return buf;
}

std::string at(int x, int y) {
  return " " + std::to_string(x) + " " + std::to_string(y);
}

std::string box(int left, int top, int width, int height) {
  return at(left, top) + at(width, height);
}

// Measures with the fixed-width font and writes each drawing call as one line.
class RecordingCanvas : public ui::Canvas {
 public:
  int textWidth(const std::string& text, const ui::TFont& font) override {
    return font_.textWidth(text, font);
  }
  int lineHeight(const ui::TFont& font) override { return font_.lineHeight(font); }
  void clear(ui::TColor color) override { calls.push_back("clear " + hex(color)); }
  void fillRect(int left, int top, int width, int height, ui::TColor color) override {
    calls.push_back("fill" + box(left, top, width, height) + " " + hex(color));
  }
  void drawText(const std::string& text, const ui::TFont& font, int x, int y) override {
    calls.push_back("text '" + text + "'" + at(x, y) + " " + hex(font.Color));
  }
  void drawPicture(const std::shared_ptr<const dx::Picture>& picture, int left, int top) override {
    calls.push_back("picture " + picture->name + at(left, top));
  }
  void drawPlayfield(int left, int top) override { calls.push_back("playfield" + at(left, top)); }
  void clip(int left, int top, int width, int height) override {
    calls.push_back("clip" + box(left, top, width, height));
  }
  void unclip() override { calls.push_back("unclip"); }

  std::vector<std::string> calls;

 private:
  FixedFont font_;
};

class ControlPainterTest : public ::testing::Test {
 protected:
  NullHost host;
  ui::TApplication app{host};
  ui::TForm form{"Form1", app};
  RecordingCanvas canvas;
};

TEST_F(ControlPainterTest, DrawsVisibleControlsBottomToTopWithTheirBackgrounds) {
  form.Color = 0x102030;
  ui::TImage image("Image1", [](const std::string& f) {
    return dx::testing::solidPicture(f, 30, 20, dx::rgb(1, 2, 3));
  });
  image.LoadFromFile("screen.jpg");
  image.SetBounds(10, 20, 30, 20);
  ui::TImage empty("Empty", [](const std::string&) { return dx::Picture{}; });
  ui::TLabel opaque("Label2");
  opaque.SetBounds(16, 560, 90, 27);
  opaque.Caption = "Čas:100";
  ui::TLabel clear("koniec");
  clear.SetBounds(605, 518, 97, 32);
  clear.Caption = "Koniec";
  clear.Font.Color = ui::clYellow;
  clear.Transparent = true;
  ui::TLabel hidden("hidden");
  hidden.Caption = "hidden";
  hidden.Hide();
  dx::TDXDraw draw("DXDraw1");
  ui::TMemo memo("Memo1");
  memo.SetBounds(56, 40, 689, 497);
  memo.Color = 0x000080;
  ui::TPanel panel("cover");
  panel.SetBounds(0, 0, 800, 550);
  panel.Color = 0x203040;
  for (ui::TControl* c : std::initializer_list<ui::TControl*>{&image, &empty, &opaque, &clear,
                                                              &hidden, &draw, &memo, &panel}) {
    form.AddControl(c);
  }

  ui::paintControls(&form, canvas);
  const std::vector<std::string> expected = {
      "clear 102030",
      "picture screen.jpg 10 20",
      // An opaque label fills its box with the window's colour; a transparent one does not.
      "fill 16 560 90 27 102030",
      "text 'Čas:100' 16 560 FFFFFF",
      "text 'Koniec' 605 518 FFFF00",
      "playfield 0 0",
      // An empty memo still covers its box with its colour.
      "fill 56 40 689 497 000080",
      "clip 56 40 689 497",
      "unclip",
      // A panel covers its box with its colour.
      "fill 0 0 800 550 203040",
  };
  EXPECT_EQ(canvas.calls, expected);

  canvas.calls.clear();
  ui::paintControls(nullptr, canvas);
  EXPECT_EQ(canvas.calls, std::vector<std::string>{"clear 000000"}) << "no window: all black";
}

TEST_F(ControlPainterTest, MemoRowsAreCentredAndClippedToTheMemo) {
  ui::TMemo memo("Memo1");
  memo.SetBounds(100, 50, 110, 60);  // 10 characters a row, room for two and a half rows
  memo.SetText("ab \r\rkoniec riadku ccc");
  ui::TLabel label("Label4");  // above the memo, drawn after it and not clipped
  label.SetBounds(150, 100, 40, 27);
  label.Caption = "OK. Vzdávam sa !";
  label.Transparent = true;
  form.AddControl(&memo);
  form.AddControl(&label);

  ui::paintControls(&form, canvas);
  // 11 pixels a character, 23 a line; trailing spaces do not count for centring.
  const std::vector<std::string> expected = {
      "clear 000000",
      "fill 100 50 110 60 000000",
      "clip 100 50 110 60",
      "text 'ab ' " + std::to_string(100 + (110 - 22) / 2) + " 50 FFFFFF",
      "text '' 155 73 FFFFFF",
      "text 'koniec ' " + std::to_string(100 + (110 - 66) / 2) + " 96 FFFFFF",
      "text 'riadku ccc' 100 119 FFFFFF",  // below the memo's box: cut by the clip
      "unclip",
      "text 'OK. Vzdávam sa !' 150 100 FFFFFF",
  };
  EXPECT_EQ(canvas.calls, expected);
}

}  // namespace
