/*
 * Decides the demo's next input from the form's state on each call. next catches a missing picture
 * and turns it into Stop. decide notes each change of gameState, sets the wait readyAt_, and sends
 * the call to one of three handlers: onScreen for text screens and the menu, inBonus for bonus1,
 * or inLevel for the levels, where it aims and shoots. Every wait is an absolute time compared
 * with nowMs. All random choices come from the class's own generator seed_.
 */
#include "autoplayer.h"

#include <cmath>
#include <cstdlib>

#include "../dx/errors.h"

namespace {

bool isLevel(const std::string& s) {
  // Matches exactly "level1" to "level5"; "level6" and "level10" are false.
  return s.size() == 6 && s.compare(0, 5, "level") == 0 && s[5] >= '1' && s[5] <= '5';
}

bool isTextScreen(const std::string& s) {
  // These are the screens left with Enter. Any nine-character string that starts with "prelevel"
  // counts as one.
  return s == "intro" || s == "endlevel1" || s == "lose" || s == "end" || s == "cinema" ||
         (s.size() == 9 && s.compare(0, 8, "prelevel") == 0);
}

// slack is inclusive on both sides, so a slack of 3 accepts a 7 by 7 square around (x, y).
bool near(ui::TPoint p, int x, int y, int slack) {
  return std::abs(p.X - x) <= slack && std::abs(p.Y - y) <= slack;
}

// Label centres of the menu and the give-up label.
constexpr int kNovaHraX = 142, kNovaHraY = 534;
constexpr int kKoniecX = 653, kKoniecY = 534;
constexpr int kGiveUpX = 411, kGiveUpY = 573;
// The negative codes let aimed_ hold a slot number 1 to 15, or the window, or the plane, without a
// clash; 0 means no target.
constexpr int kWindowTarget = -1;
constexpr int kPlaneTarget = -2;

}  // namespace

Autoplayer::Autoplayer(const AutoplayOptions& options)
    : options_(options), seed_(options.seed ? options.seed : 1) {}

int Autoplayer::random(int n) {
  // A linear congruential step that wraps modulo 2^32 through unsigned overflow. The high 32 bits
  // of seed_ * n map it onto 0..n-1 without a division. For example, seed_ 2^31 with n 800 gives
  // 400.
  seed_ = seed_ * 1664525u + 1013904223u;
  return static_cast<int>((static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(n)) >>
                          32);
}

double Autoplayer::ahead(double x, int speed, int direction, std::int64_t ms) {
  // Speed is in pixels per frame at 60 frames a second. For example, x 100, speed 3, direction 1
  // and 200 ms give 100 + 3 * 0.2 * 60 = 136.
  return x + direction * speed * static_cast<double>(ms) * 60.0 / 1000.0;
}

std::optional<AutoAction> Autoplayer::next(const TForm1& form, ui::TPoint pointer,
                                           std::int64_t nowMs) {
  // Once a stop reason is set, every later call returns Stop without deciding anything.
  if (stopReason_.empty()) {
    try {
      return decide(form, pointer, nowMs);
    } catch (const dx::EPictureCollectionError& e) {
      // The demo tells its targets by their pictures; without them it cannot play.
      stopReason_ = e.what();
    }
  }
  return AutoAction{AutoAction::Stop, 0, 0, 0};
}

std::optional<AutoAction> Autoplayer::decide(const TForm1& form, ui::TPoint pointer,
                                             std::int64_t nowMs) {
  const std::string& state = form.gameState.str();
  // A new state clears the aim and the bonus move count. It also sets the reading wait: 1.2 to 1.8
  // s for text screens other than the intro, 0.25 to 0.45 s for levels, and 0.5 to 0.8 s for the
  // rest.
  if (state != lastState_) {
    lastState_ = state;
    stateSince_ = nowMs;
    aimed_ = 0;
    bonusMoves_ = 0;
    // Time to take in the new screen before acting on it.
    readyAt_ = nowMs + (isTextScreen(state) && state != "intro" ? between(1200, 1800)
                        : isLevel(state)                        ? between(250, 450)
                                                                : between(500, 800));
    // Each entry into "cinema" counts as one win. onScreen uses the count to choose between a new
    // game and Koniec.
    if (state == "cinema") ++wins_;
  }
  if (options_.chaos) {
    // Chaos runs before the wait test, so random input arrives even while the demo is still
    // reading a screen.
    if (auto a = chaos(nowMs)) return a;
  }
  if (nowMs < readyAt_) return std::nullopt;
  if (isLevel(state)) return inLevel(form, pointer, nowMs);
  if (state == "bonus1") return inBonus(form, pointer, nowMs);
  return onScreen(form, pointer, nowMs);
}

std::optional<AutoAction> Autoplayer::onScreen(const TForm1& form, ui::TPoint pointer,
                                               std::int64_t now) {
  const std::string& state = form.gameState.str();
  if (isTextScreen(state)) {
    readyAt_ = now + 1000;  // one press; the next screen resets the wait
    return AutoAction{AutoAction::Key, 0, 0, 13};
  }
  if (state != "menu" && state != "heslo") return std::nullopt;
  // The demo leaves through Koniec only after at least one win and only when loop is off;
  // otherwise it starts a new game.
  const bool leave = wins_ > 0 && !options_.loop;
  const int x = leave ? kKoniecX : kNovaHraX;
  const int y = leave ? kKoniecY : kNovaHraY;
  // One call moves the pointer near the label and a later call clicks. The click goes where the
  // pointer actually is, not at the label centre.
  if (!near(pointer, x, y, 3)) {
    readyAt_ = now + between(150, 300);
    return AutoAction{AutoAction::Move, x + between(-3, 3), y + between(-3, 3), 0};
  }
  readyAt_ = now + 1000;
  return AutoAction{AutoAction::LeftClick, pointer.X, pointer.Y, 0};
}

std::optional<AutoAction> Autoplayer::inLevel(const TForm1& form, ui::TPoint pointer,
                                              std::int64_t now) {
  // A picture missing here ends the demo through the catch in next.
  const dx::Picture* vojak = form.DXImageList1.find("vojak");
  const dx::Picture* air = form.DXImageList1.find("air");
  const dx::Picture* vojak2 = form.DXImageList1.find("vojak2");
  const bool bombs = form.gameState == "level4" || form.gameState == "level5";

  // What may be shot now: the window soldier first (10 s), then an aircraft that has not yet
  // dropped its bomb (20 s), then the soldier closest to the cinema door.
  auto valid = [&](int target) {
    if (target == kWindowTarget) {
      return form.windowSprite->Visible && form.windowSprite->Image == vojak2;
    }
    if (target == kPlaneTarget) {
      const dx::TImageSprite& p = *form.planeSprite;
      // A plane counts only while it still shows "air" and its X lies between 10 and 300.
      return bombs && p.Visible && p.Image == air && p.X > 10 && p.X < 300;
    }
    if (target < 1 || target > 15) return false;
    const postav& slot = form.postavy[target];
    const dx::TImageSprite& s = *slot.sprite;
    return s.Visible && s.Image == vojak &&
           (slot.kind == kindSoldier || slot.kind == kindDisguised) && s.X > 0 && s.X < 800;
  };
  // A soldier being aimed at is kept, unless the window soldier or the aircraft shows up: they
  // cost more.
  int target = valid(aimed_) && aimed_ < 0 ? aimed_ : 0;
  if (target == 0) {
    if (valid(kWindowTarget)) {
      target = kWindowTarget;
    } else if (valid(kPlaneTarget)) {
      target = kPlaneTarget;
    } else if (valid(aimed_)) {
      target = aimed_;
    } else if (valid(kWindowTarget)) {
      target = kWindowTarget;
    } else if (valid(kPlaneTarget)) {
      target = kPlaneTarget;
    } else {
      // Among the valid slots, the one whose X is nearest 380 wins; on a tie the lower slot is
      // kept.
      double best = 1e9;
      for (int k = 1; k <= 15; ++k) {
        if (!valid(k)) continue;
        double d = std::abs(form.postavy[k].sprite->X - 380);
        if (d < best) {
          best = d;
          target = k;
        }
      }
    }
  }
  if (target == 0) {
    aimed_ = 0;
    return std::nullopt;
  }

  // Where the target is after ms, and whether the pointer is on it now (with a margin).
  auto place = [&](std::int64_t ms) -> ui::TPoint {
    if (target == kWindowTarget) return {686, 290};
    if (target == kPlaneTarget) {
      return {static_cast<int>(ahead(form.planeSprite->X, 10, 1, ms)), 50};
    }
    const postav& slot = form.postavy[target];
    int dir = slot.direction == "doprava" ? 1 : slot.direction == "dolava" ? -1 : 0;
    return {static_cast<int>(ahead(slot.sprite->X, slot.speed, dir, ms)),
            static_cast<int>(slot.sprite->Y)};
  };
  auto onTarget = [&]() {
    if (target == kWindowTarget) {
      return 668 < pointer.X && pointer.X < 704 && 265 < pointer.Y && pointer.Y < 315;
    }
    ui::TPoint c = place(0);
    // These boxes are smaller than the game's hit boxes: 40 by 19 against 50 by 25 for a figure,
    // 53 by 16 against 65 by 21 for the plane. The margin lets a jittered pointer still land
    // inside.
    int halfW = target == kPlaneTarget ? 65 - 12 : 50 - 10;
    int halfH = target == kPlaneTarget ? 21 - 5 : 25 - 6;
    return std::abs(pointer.X - c.X) < halfW && std::abs(pointer.Y - c.Y) < halfH;
  };

  // A shot needs two calls: one to aim at the target, then a later one that finds the pointer on
  // it. A plane takes the right button because only FormContextPopup hits planes.
  if (aimed_ == target && onTarget()) {
    aimed_ = 0;
    readyAt_ = now + between(70, 160);
    AutoAction::Kind kind = target == kPlaneTarget ? AutoAction::RightClick : AutoAction::LeftClick;
    return AutoAction{kind, pointer.X, pointer.Y, 0};
  }
  // Aim where the target will be when the hand gets there: a first aim takes a reaction time,
  // a correction less.
  std::int64_t reaction = aimed_ == target ? between(40, 80) : between(140, 260);
  aimed_ = target;
  readyAt_ = now + reaction;
  ui::TPoint p = place(reaction);
  return AutoAction{AutoAction::Move, p.X + between(-4, 4), p.Y + between(-4, 4), 0};
}

std::optional<AutoAction> Autoplayer::inBonus(const TForm1& form, ui::TPoint pointer,
                                              std::int64_t now) {
  // Chase the target a few times, then give up.
  if (bonusMoves_ < 4) {
    ++bonusMoves_;
    readyAt_ = now + between(450, 800);
    return AutoAction{AutoAction::Move, static_cast<int>(form.bonusSprite->X) + between(-20, 20),
                      static_cast<int>(form.bonusSprite->Y) + between(-20, 20), 0};
  }
  if (!near(pointer, kGiveUpX, kGiveUpY, 6)) {
    readyAt_ = now + between(300, 500);
    return AutoAction{AutoAction::Move, kGiveUpX + between(-4, 4), kGiveUpY + between(-3, 3), 0};
  }
  readyAt_ = now + 1000;
  return AutoAction{AutoAction::LeftClick, pointer.X, pointer.Y, 0};
}

std::optional<AutoAction> Autoplayer::chaos(std::int64_t now) {
  if (now < nextChaos_) return std::nullopt;
  nextChaos_ = now + between(100, 1500);
  const std::string& state = lastState_;
  int x = random(800);
  int y = random(600);
  // Never "Koniec": the soak would end the program.
  if ((state == "menu" || state == "heslo") && x >= 600 && y >= 510 && y < 555) x -= 300;
  // Out of ten draws: 0 gives a key, 1 and 2 a right click, 3 a move, and 4 to 9 a left click.
  switch (random(10)) {
    case 0:
      // Enter, space or Escape, each with equal chance.
      return AutoAction{AutoAction::Key, 0, 0, "\r \x1b"[random(3)]};
    case 1:
    case 2:
      return AutoAction{AutoAction::RightClick, x, y, 0};
    case 3:
      return AutoAction{AutoAction::Move, x, y, 0};
    default:
      return AutoAction{AutoAction::LeftClick, x, y, 0};
  }
}
