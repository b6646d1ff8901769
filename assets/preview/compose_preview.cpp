// compose_preview: draws one frame of the game's street with the game's own draw layer and
// writes it as PNG, so the pictures can be judged together in place.
//
//   compose_preview IMAGES_DIR OUT.png [street|bonus]
//
// The sprites are created in the game's start-up order, so they stack as they do in play.
#include <exception>
#include <iostream>
#include <string>

#include "dx/file_bytes.h"
#include "dx/image_list.h"
#include "dx/sprite_engine.h"
#include "png_out.h"

namespace {

struct Placed {
  const char* picture;
  double x;
  double y;
};

// Characters on the walking line (Y 480), one shot, one at the cinema door.
const Placed kStreetSlots[] = {
    {"vojak", 70, 480},   {"arabka", 150, 480},  {"arab", 230, 480},    {"boom", 300, 480},
    {"vojak", 392, 480},  {"arabka1", 470, 480}, {"arabka2", 560, 480}, {"vojak", 640, 480},
    {"arabka", 720, 480}, {"arab", 780, 480},
};

int run(const std::string& imagesDir, const std::string& out, const std::string& scene) {
  dx::TDXImageList sprites(dx::readFileBytes);
  dx::TDXImageList back(dx::readFileBytes);
  sprites.loadFromFile(imagesDir + "/postavy.dxg");
  back.loadFromFile(imagesDir + "/back.dxg");

  dx::TDXSpriteEngine engine;
  dx::TBackgroundSprite* backSprite = engine.createBackgroundSprite(-2);
  backSprite->Image = back.find("back");
  auto add = [&](const char* picture, double x, double y, bool visible) {
    dx::TImageSprite* s = engine.createImageSprite();
    s->Image = sprites.find(picture);
    s->X = x;
    s->Y = y;
    s->Visible = visible;
    return s;
  };
  const bool bonus = scene == "bonus";
  add("time", 392, 372, !bonus);    // penalty marker, rising from the door
  add("zibat", 400, 225, bonus);    // bonus target
  add("air", 250, 50, true);        // aircraft
  add("bomba", 370, 120, !bonus);   // bomb on its way down
  add("vojak2", 686, 290, !bonus);  // window soldier
  for (const Placed& p : kStreetSlots) add(p.picture, p.x, p.y, !bonus);

  dx::Surface surface;
  engine.draw(surface);
  preview::writePng(out, surface);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: compose_preview IMAGES_DIR OUT.png [street|bonus]\n";
    return 2;
  }
  try {
    return run(argv[1], argv[2], argc == 4 ? argv[3] : "street");
  } catch (const std::exception& e) {
    std::cerr << "compose_preview: " << e.what() << '\n';
    return 1;
  }
}
