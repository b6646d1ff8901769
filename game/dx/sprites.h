#pragma once
// The sprite world: image sprites centred on their position and the tiled background.
#include "picture.h"
#include "rect.h"
#include "surface.h"

namespace dx {

class TSprite {
 public:
  virtual ~TSprite() = default;
  void draw(Surface& surface) const {
    drawIn(surface, Rect{0, 0, surface.width(), surface.height()});
  }
  // Draws only inside clip, which lies within the surface: the same pixels draw() gives there.
  virtual void drawIn(Surface& surface, const Rect& clip) const = 0;
  // The pixels draw() writes on a surface of that size, within it; empty when it draws nothing.
  virtual Rect footprint(int width, int height) const = 0;

  double X = 0;
  double Y = 0;
  bool Visible = true;
  const Picture* Image = nullptr;  // the picture shown; null draws nothing

  int Z() const { return z_; }

 protected:
  explicit TSprite(int z) : z_(z) {}

 private:
  friend class TDXSpriteEngine;
  int z_;
  // What the engine drew of it last: where, and which picture.
  Rect drawnArea_;
  const Picture* drawnImage_ = nullptr;
};

// Draws Image centred on (Trunc(X), Trunc(Y)), only while 0 < Trunc(X) < surface width and
// 0 < Trunc(Y) < surface height, clipped at the surface's edges.
class TImageSprite : public TSprite {
 public:
  void drawIn(Surface& surface, const Rect& clip) const override;
  Rect footprint(int width, int height) const override;

 private:
  friend class TDXSpriteEngine;
  explicit TImageSprite(int z) : TSprite(z) {}
};

// Tiles Image over the whole surface in picture-sized cells from the top-left corner.
class TBackgroundSprite : public TSprite {
 public:
  void drawIn(Surface& surface, const Rect& clip) const override;
  Rect footprint(int width, int height) const override;

 private:
  friend class TDXSpriteEngine;
  explicit TBackgroundSprite(int z) : TSprite(z) {}
};

}  // namespace dx
