#include "game_cursors.h"

namespace win {

namespace {

// A two-colour cursor as the resource's crosshair is: black where the picture is opaque,
// transparent elsewhere.
HCURSOR makeCursor(const ui::CursorImage& image) {
  const int w = image.width;
  const int h = image.height;
  // Monochrome bitmap rows are padded to 16 bits; the AND mask (1 = transparent) on top of the
  // XOR mask (all 0 = black).
  const int rowBytes = ((w + 15) / 16) * 2;
  std::vector<BYTE> bits(static_cast<std::size_t>(rowBytes) * h * 2, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((image.pixels[static_cast<std::size_t>(y) * w + x] >> 24) == 0) {
        bits[static_cast<std::size_t>(y) * rowBytes + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
      }
    }
  }
  HBITMAP mask = CreateBitmap(w, h * 2, 1, 1, bits.data());
  if (!mask) return nullptr;
  ICONINFO info{};
  info.fIcon = FALSE;
  info.xHotspot = static_cast<DWORD>(image.hotX);
  info.yHotspot = static_cast<DWORD>(image.hotY);
  info.hbmMask = mask;
  HCURSOR cursor = CreateIconIndirect(&info);
  DeleteObject(mask);
  return cursor;
}

}  // namespace

ui::CursorImage scaleCursorImage(const ui::CursorImage& cursor, const view::ViewScale& scale) {
  ui::CursorImage out;
  out.width = scale.scaleLength(cursor.width);
  out.height = scale.scaleLength(cursor.height);
  out.hotX = scale.scaleLength(cursor.hotX);
  out.hotY = scale.scaleLength(cursor.hotY);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const int sy = y * cursor.height / out.height;
    for (int x = 0; x < out.width; ++x) {
      const int sx = x * cursor.width / out.width;
      out.pixels[static_cast<std::size_t>(y) * out.width + x] =
          cursor.pixels[static_cast<std::size_t>(sy) * cursor.width + sx];
    }
  }
  return out;
}

GameCursors::~GameCursors() {
  for (auto& [id, c] : made_) DestroyCursor(c);
  for (HCURSOR c : retired_) DestroyCursor(c);
}

void GameCursors::setScale(const view::ViewScale& scale) {
  scale_ = scale;
  // The one shown may be among them: they go once another cursor is set.
  for (auto& [id, c] : made_) retired_.push_back(c);
  made_.clear();
}

HCURSOR GameCursors::cursor(const ui::TScreen& screen, ui::TCursor id) {
  auto own = screen.Cursors.find(id);
  if (own != screen.Cursors.end()) {
    // One to one, the crosshair is the program's resource.
    if (scale_.identity() && id == ui::crHSplit && attack_) return attack_;
    auto made = made_.find(id);
    if (made == made_.end()) {
      const ui::CursorImage& image = own->second;
      made =
          made_.emplace(id, makeCursor(scale_.identity() ? image : scaleCursorImage(image, scale_)))
              .first;
    }
    if (made->second) return made->second;
  }
  if (id == ui::crHandPoint) return LoadCursorA(nullptr, IDC_HAND);
  if (id == ui::crHSplit) return LoadCursorA(nullptr, IDC_SIZEWE);
  return LoadCursorA(nullptr, IDC_ARROW);
}

void GameCursors::show(HCURSOR cursor) {
  SetCursor(cursor);
  for (HCURSOR c : retired_) {
    if (c != cursor) DestroyCursor(c);
  }
  retired_.clear();
}

}  // namespace win
