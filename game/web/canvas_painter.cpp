#include "canvas_painter.h"

#include <algorithm>
#include <cmath>

#include "browser.h"

namespace {

// Liberation Sans's vertical metrics in font units (2048 an em): ascender, descender, line gap.
// Lines are spaced and placed as the Linux build's text library does from the same font file.
constexpr int kUnitsPerEm = 2048;
constexpr int kAscender = 1854;
constexpr int kLineSpan = 1854 + 434 + 67;

int ceilUnits(int units, int pixels) {
  return (units * pixels + kUnitsPerEm - 1) / kUnitsPerEm;
}

}  // namespace

std::string CanvasPainter::cssFont(const ui::TFont& font) {
  return std::string(font.Bold ? "bold " : "") + std::to_string(font.Height) +
         "px \"Cinegard Sans\"";
}

void CanvasPainter::setPlayfield(const dx::Surface* surface,
                                 const std::vector<view::Rect>* changed) {
  if (changed && surface == playfield_) {
    changes_.listed(*changed);
  } else {
    changes_.unlisted();
  }
  playfield_ = surface;
}

void CanvasPainter::begin() {
  steps_.clear();
}

void CanvasPainter::finish(bool force) {
  if (force || !shownValid_) {
    drawAll();
    return;
  }
  if (steps_ != shown_) {
    // Most often a label's text changed (the clock, the score) and the playfield, drawn last,
    // stayed where it was: the rest is drawn again around it and only its changes are put.
    if (playfieldLastAt(steps_) && playfieldLastAt(shown_) && steps_.back().x == shown_.back().x &&
        steps_.back().y == shown_.back().y) {
      drawAroundPlayfield();
    } else {
      drawAll();
    }
    return;
  }
  // The same steps as on the canvas: only the playfield's changes go out, unless something is
  // drawn over it (a box, the pause's label), which is then drawn again as a whole.
  bool seen = false;
  bool over = false;
  const Step* field = nullptr;
  for (const Step& s : steps_) {
    if (s.kind == Step::playfieldStep) {
      seen = true;
      field = &s;
    } else if (seen) {
      over = true;
    }
  }
  if (!field || !playfield_) return;
  const std::vector<view::Rect> changed = changes_.update(*playfield_);
  if (changed.empty()) return;
  if (over) {
    drawAll();
    return;
  }
  for (const view::Rect& r : changed) putPlayfield(r, field->x, field->y);
}

void CanvasPainter::drawAll() {
  for (const Step& s : steps_) {
    if (s.kind != Step::playfieldStep) {
      drawStep(s);
    } else if (playfield_) {
      changes_.update(*playfield_);
      putPlayfield(view::Rect{0, 0, playfield_->width(), playfield_->height()}, s.x, s.y);
    }
  }
  shown_ = steps_;
  shownValid_ = true;
}

void CanvasPainter::drawStep(const Step& s) {
  switch (s.kind) {
    case Step::fillStep:
      web::fillRect(s.x, s.y, s.w, s.h, s.color);
      break;
    case Step::textStep: {
      const std::size_t cut = s.text.find('\n');
      web::drawText(s.text.substr(cut + 1), s.text.substr(0, cut), s.color, s.x, s.y);
      break;
    }
    case Step::pictureStep:
      web::drawPicture(static_cast<int>(s.color), s.x, s.y);
      break;
    case Step::clipStep:
      web::clip(s.x, s.y, s.w, s.h);
      break;
    case Step::unclipStep:
      web::unclip();
      break;
    case Step::playfieldStep:
      break;
  }
}

bool CanvasPainter::playfieldLastAt(const std::vector<Step>& steps) const {
  return playfield_ && !steps.empty() && steps.back().kind == Step::playfieldStep;
}

void CanvasPainter::drawAroundPlayfield() {
  const Step& field = steps_.back();
  // Whatever the steps before the playfield draw inside it is covered by it: they are drawn
  // outside it only, and inside it the canvas keeps the last playfield plus its changes.
  web::clipOutside(field.x, field.y, playfield_->width(), playfield_->height());
  for (std::size_t i = 0; i + 1 < steps_.size(); ++i) drawStep(steps_[i]);
  web::unclip();
  for (const view::Rect& r : changes_.update(*playfield_)) putPlayfield(r, field.x, field.y);
  shown_ = steps_;
}

void CanvasPainter::putPlayfield(const view::Rect& r, int left, int top) {
  rgba_.resize(static_cast<std::size_t>(r.w) * r.h * 4);
  std::uint8_t* out = rgba_.data();
  for (int y = r.y; y < r.y + r.h; ++y) {
    const dx::Pixel* in = playfield_->row(y) + r.x;
    for (int x = 0; x < r.w; ++x, out += 4) {
      const dx::Pixel p = in[x];
      out[0] = static_cast<std::uint8_t>(p >> 16);
      out[1] = static_cast<std::uint8_t>(p >> 8);
      out[2] = static_cast<std::uint8_t>(p);
      out[3] = 255;
    }
  }
  web::putPixels(rgba_.data(), r.w, r.h, left + r.x, top + r.y);
}

std::string CanvasPainter::playfieldTiles() const {
  const Step* field = nullptr;
  for (const Step& s : shown_)
    if (s.kind == Step::playfieldStep) field = &s;
  if (!field || !playfield_) return "";
  constexpr int kTile = view::FrameChanges::kTile;
  const view::Rect shown = dx::intersection(
      view::Rect{field->x, field->y, playfield_->width(), playfield_->height()},
      view::Rect{0, 0, view::ViewScale::kLayoutWidth, view::ViewScale::kLayoutHeight});
  std::string out = std::to_string(shown.x) + ' ' + std::to_string(shown.y) + ' ' +
                    std::to_string(shown.w) + ' ' + std::to_string(shown.h);
  char hex[12];
  for (int ty = 0; ty < shown.h; ty += kTile) {
    for (int tx = 0; tx < shown.w; tx += kTile) {
      std::uint32_t sum = 0;
      for (int y = ty; y < std::min(ty + kTile, shown.h); ++y) {
        const dx::Pixel* row = playfield_->row(shown.y - field->y + y) + (shown.x - field->x);
        for (int x = tx; x < std::min(tx + kTile, shown.w); ++x) sum += row[x] & 0xFFFFFFu;
      }
      // In hexadecimal without printf, whose formatting code the page would otherwise carry.
      char* end = hex + sizeof hex;
      char* at = end;
      do {
        *--at = "0123456789abcdef"[sum & 15u];
        sum >>= 4;
      } while (sum);
      *--at = ' ';
      out.append(at, end);
    }
  }
  return out;
}

int CanvasPainter::textWidth(const std::string& text, const ui::TFont& font) {
  if (text.empty()) return 0;
  const std::string key = cssFont(font) + '\n' + text;
  auto it = widths_.find(key);
  if (it != widths_.end()) return it->second;
  // The game's texts are few; the memo's layout asks for many prefixes of the same lines.
  if (widths_.size() > 8192) widths_.clear();
  const int width = static_cast<int>(std::lround(web::textWidth(text, cssFont(font))));
  widths_.emplace(key, width);
  return width;
}

int CanvasPainter::lineHeight(const ui::TFont& font) {
  return ceilUnits(kLineSpan, font.Height);
}

void CanvasPainter::clear(ui::TColor color) {
  fillRect(0, 0, view::ViewScale::kLayoutWidth, view::ViewScale::kLayoutHeight, color);
}

void CanvasPainter::fillRect(int left, int top, int width, int height, ui::TColor color) {
  steps_.push_back(Step{Step::fillStep, left, top, width, height, color & 0xFFFFFFu, {}});
}

void CanvasPainter::drawText(const std::string& text, const ui::TFont& font, int x, int y) {
  if (text.empty()) return;
  // The page draws on the baseline: the top of the line plus the font's ascent.
  steps_.push_back(Step{Step::textStep, x, y + ceilUnits(kAscender, font.Height), 0, 0,
                        font.Color & 0xFFFFFFu, cssFont(font) + '\n' + text});
}

void CanvasPainter::drawPicture(const std::shared_ptr<const dx::Picture>& picture, int left,
                                int top) {
  steps_.push_back(Step{Step::pictureStep,
                        left,
                        top,
                        picture->width,
                        picture->height,
                        static_cast<std::uint32_t>(pictureId(picture)),
                        {}});
}

int CanvasPainter::pictureId(const std::shared_ptr<const dx::Picture>& picture) {
  auto it = pictures_.find(picture.get());
  if (it != pictures_.end() && it->second.second == picture) return it->second.first;
  if (it != pictures_.end()) {
    web::forgetPicture(it->second.first);
    pictures_.erase(it);
  }
  // Screens change rarely: a picture no longer shown is let go when the next one comes.
  for (auto old = pictures_.begin(); old != pictures_.end();) {
    if (old->second.second.use_count() == 1) {
      web::forgetPicture(old->second.first);
      old = pictures_.erase(old);
    } else {
      ++old;
    }
  }
  const int id = nextPictureId_++;
  std::vector<std::uint8_t> rgba(picture->pixels.size() * 4);
  for (std::size_t i = 0; i < picture->pixels.size(); ++i) {
    const dx::Pixel p = picture->pixels[i];
    rgba[i * 4] = static_cast<std::uint8_t>(p >> 16);
    rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
    rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
    rgba[i * 4 + 3] = 255;
  }
  web::keepPicture(id, rgba.data(), picture->width, picture->height);
  pictures_[picture.get()] = {id, picture};
  return id;
}

void CanvasPainter::drawPlayfield(int left, int top) {
  steps_.push_back(Step{Step::playfieldStep, left, top, 0, 0, 0, {}});
}

void CanvasPainter::clip(int left, int top, int width, int height) {
  steps_.push_back(Step{Step::clipStep, left, top, width, height, 0, {}});
}

void CanvasPainter::unclip() {
  steps_.push_back(Step{Step::unclipStep, 0, 0, 0, 0, 0, {}});
}
