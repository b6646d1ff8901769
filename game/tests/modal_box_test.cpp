// The in-window message and input boxes: their keys, typed text with Slovak letters, the clicks
// on what is drawn where, the centring on the part of the layout the window shows, and that a
// closed box takes no more input.
#include "ui/modal_box.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fixed_font.h"

namespace {

using ui::BoxKey;
using ui::BoxRect;
using ui::ModalBox;

// Measures with the fixed-width font; keeps where each text was drawn and the fills.
class RecordingCanvas : public ui::Canvas {
 public:
  int textWidth(const std::string& text, const ui::TFont& font) override {
    return font_.textWidth(text, font);
  }
  int lineHeight(const ui::TFont& font) override { return font_.lineHeight(font); }
  void clear(ui::TColor) override {}
  void fillRect(int left, int top, int width, int height, ui::TColor color) override {
    fills.push_back({BoxRect{left, top, width, height}, color});
  }
  void drawText(const std::string& text, const ui::TFont&, int x, int y) override {
    texts[text] = ui::TPoint{x, y};
  }
  void drawPicture(const std::shared_ptr<const dx::Picture>&, int, int) override {}
  void drawPlayfield(int, int) override {}
  void clip(int left, int top, int width, int height) override {
    clips.push_back(BoxRect{left, top, width, height});
  }
  void unclip() override {}

  struct Fill {
    BoxRect rect;
    ui::TColor color;
  };
  std::vector<Fill> fills;
  std::map<std::string, ui::TPoint> texts;
  std::vector<BoxRect> clips;

 private:
  FixedFont font_;
};

// The point a little inside where the text was drawn: on its button or in its field.
ui::TPoint onText(const ModalBox& box, const std::string& text) {
  RecordingCanvas canvas;
  box.paint(canvas);
  const auto found = canvas.texts.find(text);
  EXPECT_NE(found, canvas.texts.end()) << "no '" << text << "' drawn";
  if (found == canvas.texts.end()) return ui::TPoint{-100, -100};
  return ui::TPoint{found->second.X + 2, found->second.Y + 5};
}

// One input: 'k' a key, 't' typed text, 'c' a click on the drawn text, 'x' the window's close.
struct Input {
  char kind;
  BoxKey key = BoxKey::Enter;
  std::string text = "";
};

Input k(BoxKey key) {
  return Input{'k', key};
}
Input t(std::string text) {
  return Input{'t', BoxKey::Enter, std::move(text)};
}
Input c(std::string onText) {
  return Input{'c', BoxKey::Enter, std::move(onText)};
}
const Input kClose{'x'};

void feed(ModalBox& box, const Input& in) {
  FixedFont font;
  switch (in.kind) {
    case 'k':
      box.key(in.key);
      break;
    case 't':
      box.text(in.text);
      break;
    case 'c': {
      const ui::TPoint p = onText(box, in.text);
      box.click(p.X, p.Y, font);
      break;
    }
    default:
      box.close();
  }
}

TEST(ModalBox, InputBoxEditsAndClosesWithTheRightAnswer) {
  struct Case {
    const char* what;
    std::vector<Input> inputs;
    ModalBox::Result result;
    std::string answer;
  };
  const Case cases[] = {
      {"typed, Enter", {t("Krab"), k(BoxKey::Enter)}, ModalBox::Result::Ok, "oldKrab"},
      {"typed, Esc keeps the default",
       {t("Krab"), k(BoxKey::Escape)},
       ModalBox::Result::Cancel,
       "old"},
      {"typed, the window's close", {t("Krab"), kClose}, ModalBox::Result::Cancel, "old"},
      {"typed, a click on OK", {t("Krab"), c("OK")}, ModalBox::Result::Ok, "oldKrab"},
      {"typed, a click on Cancel", {t("Krab"), c("Cancel")}, ModalBox::Result::Cancel, "old"},
      {"the caret keys",
       {k(BoxKey::Backspace), k(BoxKey::Backspace), k(BoxKey::Backspace), t("Kab"), k(BoxKey::Left),
        k(BoxKey::Left), t("r"), k(BoxKey::End), t("x"), k(BoxKey::Backspace), k(BoxKey::Home),
        k(BoxKey::Delete), t("Z"), k(BoxKey::Right), k(BoxKey::Enter)},
       ModalBox::Result::Ok,
       "Zrab"},
      // Letters of any layout arrive as text; a Space key is not typed twice.
      {"Slovak letters",
       {t("ľščťž"), k(BoxKey::Left), k(BoxKey::Backspace), t("ý áí"), k(BoxKey::Space),
        k(BoxKey::Enter)},
       ModalBox::Result::Ok,
       "oldľščý áíž"},
      {"a click in the field before its text",
       {t("ab"), c("oldab"), t("<"), k(BoxKey::Enter)},
       ModalBox::Result::Ok,
       "<oldab"},
  };
  for (const Case& cs : cases) {
    ModalBox box = ModalBox::input("Zu zuvi !", "Zadaj heslo", "old");
    for (const Input& in : cs.inputs) feed(box, in);
    EXPECT_EQ(box.result(), cs.result) << cs.what;
    EXPECT_EQ(box.answer(), cs.answer) << cs.what;
  }
}

TEST(ModalBox, AClickInTheFieldPutsTheCaretAtTheNearestLetter) {
  // The fixed font draws each letter of the box's 15-pixel font 8 pixels wide.
  ModalBox box = ModalBox::input("Zu zuvi !", "Zadaj heslo", "čaša");
  const ui::TPoint text = onText(box, "čaša");
  FixedFont font;
  for (const auto& [dx, caret] : std::vector<std::pair<int, std::size_t>>{
           {-2, 0}, {3, 0}, {5, 2}, {13, 3}, {29, 6}, {60, 6}}) {
    ModalBox b = box;
    EXPECT_TRUE(b.click(text.X - 2 + dx, text.Y, font)) << dx;
    EXPECT_EQ(b.entry().caret(), caret) << "click " << dx << " pixels into the text";
  }
}

TEST(ModalBox, MessageBoxClosesWithOk) {
  const std::vector<Input> closing[] = {
      {k(BoxKey::Enter)}, {k(BoxKey::Space)}, {k(BoxKey::Escape)}, {c("OK")}};
  for (const auto& inputs : closing) {
    ModalBox box = ModalBox::message("cinegard", "Cannot open file images/menu.jpg");
    for (const Input& in : inputs) feed(box, in);
    EXPECT_EQ(box.result(), ModalBox::Result::Ok);
  }
  // Other keys, typing and clicks beside the button leave it open.
  ModalBox box = ModalBox::message("cinegard", "Cannot open file images/menu.jpg");
  FixedFont font;
  EXPECT_FALSE(box.key(BoxKey::Left));
  EXPECT_FALSE(box.text("a"));
  EXPECT_FALSE(box.click(5, 5, font));
  EXPECT_FALSE(box.closed());
}

TEST(ModalBox, AClosedBoxTakesNoMoreInput) {
  ModalBox box = ModalBox::input("Zu zuvi !", "Zadaj heslo", "");
  box.text("Krab");
  EXPECT_TRUE(box.key(BoxKey::Escape));
  FixedFont font;
  const ui::TPoint ok = onText(box, "OK");
  EXPECT_FALSE(box.key(BoxKey::Enter));
  EXPECT_FALSE(box.text("x"));
  EXPECT_FALSE(box.click(ok.X, ok.Y, font));
  EXPECT_FALSE(box.close());
  EXPECT_EQ(box.result(), ModalBox::Result::Cancel);
  EXPECT_EQ(box.entry().text(), "Krab");
}

TEST(ModalBox, IsCentredOnItsArea) {
  struct Case {
    BoxRect area;
    BoxRect frame;  // the first fill: the frame
  };
  // The input box is 340 x 140.
  const Case cases[] = {
      {{0, 0, 800, 600}, {230, 230, 340, 140}},
      {{0, 0, 400, 300}, {30, 80, 340, 140}},  // a small window showing the layout one to one
      {{100, 50, 400, 300}, {130, 130, 340, 140}},
  };
  for (const Case& cs : cases) {
    ModalBox box = ModalBox::input("Zu zuvi !", "Zadaj heslo", "");
    box.setArea(cs.area);
    RecordingCanvas canvas;
    box.paint(canvas);
    ASSERT_FALSE(canvas.fills.empty());
    EXPECT_EQ(canvas.fills.front().rect, cs.frame) << cs.area.x << " " << cs.area.w;
    // A click on OK where it is drawn in that area closes the box.
    const ui::TPoint ok = onText(box, "OK");
    FixedFont font;
    EXPECT_TRUE(box.click(ok.X, ok.Y, font));
    EXPECT_EQ(box.result(), ModalBox::Result::Ok);
  }
}

TEST(ModalBox, FieldKeepsTheCaretInView) {
  ModalBox box = ModalBox::input("Zu zuvi !", "Zadaj heslo", "");
  box.text(std::string(60, 'w'));  // 480 pixels in the fixed font, wider than the field
  RecordingCanvas canvas;
  box.paint(canvas);
  ASSERT_EQ(canvas.clips.size(), 1u);
  const BoxRect inside = canvas.clips.front();
  // The caret is the one-pixel-wide black fill; it lies inside the clipped field.
  bool caretSeen = false;
  for (const auto& fill : canvas.fills) {
    if (fill.rect.w != 1 || fill.color != ui::clBlack) continue;
    caretSeen = true;
    EXPECT_TRUE(inside.contains(fill.rect.x, fill.rect.y));
  }
  EXPECT_TRUE(caretSeen);
  // Home brings the text's start back to the field's left edge.
  box.key(BoxKey::Home);
  RecordingCanvas atHome;
  box.paint(atHome);
  EXPECT_EQ(atHome.texts[box.entry().text()].X, inside.x + 2);
  EXPECT_LT(canvas.texts[box.entry().text()].X, inside.x);
}

}  // namespace
