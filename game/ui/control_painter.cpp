/*
 * Paints a form's visible controls in stacking order onto a canvas, after clearing it with the
 * form's colour. Each control is matched against the known control types and painted by its
 * helper. A control of any other type is skipped. The canvas also measures text, so centring and
 * memo wrapping use the same font metrics as the drawing.
 */
#include "control_painter.h"

#include "../dx/tdxdraw.h"
#include "memo_layout.h"
#include "timage.h"
#include "tlabel.h"
#include "tmemo.h"
#include "tpanel.h"

namespace ui {

namespace {

void paintImage(const TImage& image, Canvas& canvas) {
  std::shared_ptr<const dx::Picture> picture = image.SharedPicture();
  // A null picture, or one with no width, draws nothing. The image's area then keeps what lies
  // under it.
  if (picture && picture->width > 0) canvas.drawPicture(picture, image.Left, image.Top);
}

void paintLabel(const TLabel& label, TColor background, Canvas& canvas) {
  if (!label.Transparent) {
    canvas.fillRect(label.Left, label.Top, label.Width, label.Height, background);
  }
  if (label.Centred) {
    canvas.drawText(label.Caption, label.Font,
                    label.Left + (label.Width - canvas.textWidth(label.Caption, label.Font)) / 2,
                    label.Top + (label.Height - canvas.lineHeight(label.Font)) / 2);
    return;
  }
  canvas.drawText(label.Caption, label.Font, label.Left, label.Top);
}

void paintMemo(const TMemo& memo, Canvas& canvas) {
  canvas.fillRect(memo.Left, memo.Top, memo.Width, memo.Height, memo.Color);
  // The memo is laid out again on each paint, from its current text and width.
  const MemoLayout layout = layoutMemo(memo.Text(), memo.Width, memo.Font, canvas);
  // Clipping keeps rows that are lower than the memo, or a too-wide broken character, inside its
  // box.
  canvas.clip(memo.Left, memo.Top, memo.Width, memo.Height);
  for (const MemoRow& row : layout.rows) {
    canvas.drawText(row.text, memo.Font, memo.Left + row.x, memo.Top + row.y);
  }
  canvas.unclip();
}

}  // namespace

void paintControls(const TForm* form, Canvas& canvas) {
  // Labels without transparency fill with this colour. With no form, the window is cleared to
  // black and nothing else is drawn.
  const TColor background = form ? form->Color : clBlack;
  canvas.clear(background);
  if (!form) return;
  for (const TControl* c : form->Controls()) {
    if (!c->Visible) continue;
    if (auto* image = dynamic_cast<const TImage*>(c)) {
      paintImage(*image, canvas);
    } else if (auto* label = dynamic_cast<const TLabel*>(c)) {
      paintLabel(*label, background, canvas);
    } else if (auto* memo = dynamic_cast<const TMemo*>(c)) {
      paintMemo(*memo, canvas);
    } else if (auto* panel = dynamic_cast<const TPanel*>(c)) {
      canvas.fillRect(panel->Left, panel->Top, panel->Width, panel->Height, panel->Color);
    } else if (auto* draw = dynamic_cast<const dx::TDXDraw*>(c)) {
      canvas.drawPlayfield(draw->Left, draw->Top);
    }
  }
}

}  // namespace ui
