#pragma once
// The base of our form controls: a rectangle in window pixels with visibility, a cursor and the
// two mouse events the game handles.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace ui {

// Colours as 0xRRGGBB.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clYellow = 0xFFFF00;
constexpr TColor clRed = 0xFF0000;

// Cursor numbers of the application's cursor table.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crHSplit = -14;
constexpr TCursor crHandPoint = -21;

struct TPoint {
  int X = 0;
  int Y = 0;
};

// A bold or plain font of a given character height in pixels.
struct TFont {
  std::string Name = "Arial CE";
  int Height = 20;
  bool Bold = true;
  TColor Color = clWhite;
};

using TNotifyEvent = std::function<void()>;
// X and Y relative to the control's top-left corner.
using TMouseMoveEvent = std::function<void(int X, int Y)>;

class TControl {
 public:
  explicit TControl(std::string name) : Name(std::move(name)) {}
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  void SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
  }
  void Show() { Visible = true; }
  void Hide() { Visible = false; }
  bool Contains(int x, int y) const {
    return x >= Left && x < Left + Width && y >= Top && y < Top + Height;
  }

  std::string Name;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Visible = true;
  // A disabled control takes no mouse input; the window under it gets it instead.
  bool Enabled = true;
  TCursor Cursor = crDefault;
  TNotifyEvent OnClick;
  TMouseMoveEvent OnMouseMove;
};

}  // namespace ui
