/*
 * Runs a game session in the page: it fits the canvas to the page's area and turns page events and
 * demo input into the session's mouse and key calls in game coordinates. It paints the form and
 * any open box through the canvas painter. paint is the one path to the canvas; dispatch and
 * deliver only mark the host dirty, and redraw paints when it is marked or forced. A modal box
 * runs its own loop until it closes, then puts back any box it covered.
 */
#include "web_host.h"

#include <cmath>

#include "dx/errors.h"
#include "ui/control_painter.h"

WebHost::WebHost(const AddressOptions& options) : options_(options) {}

// session_ is set before layOut because updateCursor does nothing without a session.
int WebHost::run(GameSession& session) {
  session_ = &session;
  layOut();
  return session.run(*this);
}

void WebHost::show() {
  if (shown_) return;
  shown_ = true;
  frontTrace("window-shown");
}

void WebHost::layOut() {
  web::pageArea(areaWidth_, areaHeight_);
  view_ = options_.scale == view::ScaleMode::none
              ? view::ViewScale()
              : view::ViewScale(options_.scale, areaWidth_, areaHeight_);
  placeBox();
  const view::Rect r = view_.picture();
  web::placeCanvas(r.x, r.y, r.w, r.h, options_.scale == view::ScaleMode::fit);
  // Forces the next updateCursor past its id check.
  cursorShown_ = 1 << 30;  // the cursor's picture follows the scale
  updateCursor();
}

void WebHost::pumpInput() {
  while (!closing_) {
    std::optional<web::Event> e = web::nextEvent();
    if (!e) return;
    dispatch(*e);
  }
}

namespace {

std::optional<ui::BoxKey> boxKey(int code) {
  switch (code) {
    case web::kEnter:
      return ui::BoxKey::Enter;
    case web::kEscape:
      return ui::BoxKey::Escape;
    case web::kSpace:
      return ui::BoxKey::Space;
    case web::kBackspace:
      return ui::BoxKey::Backspace;
    case web::kDelete:
      return ui::BoxKey::Delete;
    case web::kLeft:
      return ui::BoxKey::Left;
    case web::kRight:
      return ui::BoxKey::Right;
    case web::kHome:
      return ui::BoxKey::Home;
    case web::kEnd:
      return ui::BoxKey::End;
    default:
      return std::nullopt;
  }
}

ui::TMouseButton gameButton(int button) {
  // Page button 2 is the right button and 0 the left; any other number counts as middle.
  return button == 2   ? ui::TMouseButton::mbRight
         : button == 0 ? ui::TMouseButton::mbLeft
                       : ui::TMouseButton::mbMiddle;
}

}  // namespace

void WebHost::dispatch(const web::Event& e) {
  switch (e.kind) {
    case web::EventKind::mouseMove: {
      pointer_ = view_.toGame(e.x, e.y);
      session_->mouseMove(pointer_.X, pointer_.Y);
      break;
    }
    case web::EventKind::mouseDown:
    case web::EventKind::mouseUp: {
      pointer_ = view_.toGame(e.x, e.y);
      const ui::TMouseButton button = gameButton(e.button);
      if (e.kind == web::EventKind::mouseDown) {
        session_->mouseDown(pointer_.X, pointer_.Y, button);
      } else {
        session_->mouseUp(pointer_.X, pointer_.Y, button);
        // The box's click comes after the session's mouseUp, and only for the left button;
        // painter_ serves as the text measurer.
        if (box_ && button == ui::TMouseButton::mbLeft)
          box_->click(pointer_.X, pointer_.Y, painter_);
      }
      break;
    }
    case web::EventKind::key:
      // While a box is open, keys go only to it; a key it has no mapping for is dropped but still
      // leads to the cursor update and the dirty mark.
      if (box_) {
        if (const auto key = boxKey(e.code)) box_->key(*key);
        break;
      }
      switch (e.code) {
        case web::kEnter:
          session_->key(13);
          break;
        case web::kSpace:
          session_->key(32);
          break;
        case web::kEscape:
          session_->key(27);
          break;
        case web::kPause:
          session_->key(e.text == "p" ? 'p' : kPauseKey);
          break;
        case web::kContextMenu:
          session_->contextMenu();
          break;
        default:
          // Unmapped keys return before the cursor update and the dirty mark, so they cause no
          // repaint.
          return;
      }
      break;
    case web::EventKind::text:
      if (box_) box_->text(e.text);
      break;
    case web::EventKind::resize:
      layOut();
      break;
    case web::EventKind::focus:
      session_->activate();
      break;
    default:
      return;
  }
  updateCursor();
  dirty_ = true;
}

void WebHost::deliver(const DemoInput& input) {
  // The demo's input takes the player's way in, in game coordinates.
  switch (input.kind) {
    case DemoInput::Move:
      pointer_ = {input.x, input.y};
      session_->mouseMove(input.x, input.y);
      break;
    case DemoInput::Press:
      pointer_ = {input.x, input.y};
      session_->mouseDown(input.x, input.y, input.button);
      break;
    case DemoInput::Release:
      pointer_ = {input.x, input.y};
      session_->mouseUp(input.x, input.y, input.button);
      break;
    case DemoInput::Key:
      session_->key(input.key);
      break;
  }
  updateCursor();
  dirty_ = true;
}

void WebHost::redraw(bool force) {
  if (!force && !dirty_) return;
  paint(force);
}

// The box is painted after the controls, so its steps follow any playfield step, and finish then
// draws the whole canvas instead of only the playfield's changes.
void WebHost::paint(bool force) {
  painter_.begin();
  ui::paintControls(session_ ? &session_->form() : nullptr, painter_);
  if (box_) box_->paint(painter_);
  painter_.finish(force);
  dirty_ = false;
  ++presents_;
  if (!firstPresentTraced_) {
    firstPresentTraced_ = true;
    frontTrace("first-present " + std::to_string(nowMs()));
  }
}

void WebHost::wait(std::optional<std::int64_t> wakeAt) {
  web::waitForInputOr(wakeAt ? static_cast<double>(*wakeAt) : -1.0);
}

void WebHost::sleepUs(std::int64_t us) {
  // Rounds up to whole milliseconds: 1500 us waits 2 ms, 1 us waits 1 ms and 0 waits 0.
  web::sleepMs(static_cast<int>((us + 999) / 1000));
}

void WebHost::frontTrace(const std::string& line) {
  // Before the game runs there is no driver to keep the line in a recording.
  if (session_) {
    session_->driver().frontTrace(line);
  } else {
    trace(line);
  }
}

void WebHost::presentFrame(const dx::Surface& surface) {
  // Without a list of changes, the painter compares the whole playfield with the last one to find
  // its changed areas.
  painter_.setPlayfield(&surface, nullptr);
  paint(false);
}

void WebHost::presentChanges(const dx::Surface& surface, const std::vector<dx::Rect>& changed) {
  // Unless the controls changed, only these areas of the playfield go to the canvas.
  painter_.setPlayfield(&surface, &changed);
  paint(false);
}

std::vector<std::uint8_t> WebHost::readFile(const std::string& fileName) {
  std::optional<std::vector<std::uint8_t>> bytes = web::fetchFile(fileName);
  if (!bytes) throw dx::EFOpenError(fileName);
  return std::move(*bytes);
}

std::uint32_t WebHost::randomSeed() {
  if (options_.fixedSeed) return options_.seed;
  // Microseconds from the page's clock are reduced modulo 2^32 before the cast so the value fits,
  // then xored with a fixed constant.
  return static_cast<std::uint32_t>(std::fmod(web::nowMs() * 1000.0, 4294967296.0)) ^ 0x9E3779B9u;
}

void WebHost::showMessage(const std::string& caption, const std::string& text) {
  show();
  ui::ModalBox box = ui::ModalBox::message(caption, text);
  modalLoop(box, true);
}

std::string WebHost::inputBox(const std::string& caption, const std::string& prompt,
                              const std::string& defaultText) {
  ui::ModalBox box = ui::ModalBox::input(caption, prompt, defaultText);
  modalLoop(box, false);
  // The answer is read once the loop returns, which also happens when closing_ is set before the
  // box closes.
  return box.answer();
}

void WebHost::placeBox() {
  if (!box_) return;
  // The box gets the part of the page area that shows the layout, so it follows resizes through
  // layOut.
  const view::Rect shown = view_.shownLayout(areaWidth_, areaHeight_);
  box_->setArea(ui::BoxRect{shown.x, shown.y, shown.w, shown.h});
}

void WebHost::modalLoop(ui::ModalBox& box, bool message) {
  // Boxes can nest: the outer box is kept and put back when this one closes.
  ui::ModalBox* outer = box_;
  box_ = &box;
  placeBox();
  session_->boxOpened();
  updateCursor();
  paint(false);
  while (!box.closed() && !closing_) {
    const std::optional<std::int64_t> next = session_->nextTimerDue();
    // Waits for input or the session's next timer, so the game's timers keep running while the box
    // is open.
    web::waitForInputOr(next ? static_cast<double>(*next) : -1.0);
    pumpInput();
    // Window timers keep firing while the box is open.
    if (!box.closed() && session_->boxPass() > 0) dirty_ = true;
    // Paints only while the box is open; after it closes, dirty_ is set and a later redraw paints.
    if (dirty_ && !box.closed()) paint(false);
  }
  box_ = outer;
  updateCursor();
  dirty_ = true;
  session_->boxClosed(message);
}

void WebHost::updateCursor() {
  if (!session_) return;
  TForm1& f = session_->form();
  // While a box is open the default cursor is shown, whatever lies under the pointer.
  const ui::TCursor id = box_ ? ui::crDefault : f.CursorAt(pointer_.X, pointer_.Y);
  const double scale = view_.factor();
  if (id == cursorShown_ && scale == cursorScale_) return;
  cursorShown_ = id;
  cursorScale_ = scale;
  auto own = f.Screen.Cursors.find(id);
  if (own == f.Screen.Cursors.end()) {
    web::setCursor(id, nullptr, 0, 0, 0, 0, scale);
    return;
  }
  const ui::CursorImage& img = own->second;
  web::setCursor(id, img.pixels.data(), img.width, img.height, img.hotX, img.hotY, scale);
}
