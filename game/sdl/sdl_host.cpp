#include "sdl_host.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <thread>

#include "jpeg/jpeg_reader.h"
#include "program_folder.h"
#include "renderer_choice.h"
#include "ui/memo_layout.h"
#include "window_icon.h"

namespace {

constexpr int kLayoutWidth = 800;
constexpr int kLayoutHeight = 600;

}  // namespace

SdlHost::SdlHost(const SdlOptions& options) : options_(options), start_(options.started) {
  if (!options_.traceFile.empty()) traceFile_ = std::fopen(options_.traceFile.c_str(), "a");
  if (!options_.frameLog.empty()) frameLog_ = std::fopen(options_.frameLog.c_str(), "w");
  if (frameLog_) std::setvbuf(frameLog_, nullptr, _IOLBF, 0);
  if (!options_.shotsDir.empty()) shots_ = std::make_unique<ScreenShots>(options_.shotsDir);
}

SdlHost::~SdlHost() {
  painter_.reset();
  fonts_.clearTexts();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (traceFile_) std::fclose(traceFile_);
  if (frameLog_) std::fclose(frameLog_);
}

bool SdlHost::open() {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    mode.w = kLayoutWidth;
    mode.h = kLayoutHeight;
    mode.refresh_rate = 0;
  }
  if (options_.windowed) {
    window_ = SDL_CreateWindow("cinegard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kLayoutWidth, kLayoutHeight, SDL_WINDOW_HIDDEN);
  } else {
    // Borderless and covering the screen from its top-left corner, so window and screen
    // coordinates agree.
    window_ = SDL_CreateWindow("cinegard", 0, 0, mode.w, mode.h,
                               SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  }
  if (!window_) {
    std::fprintf(stderr, "cinegard: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  setWindowIcon(window_);
  std::string rendererName;
  renderer_ = createGameRenderer(window_, options_.renderer, rendererName);
  if (!renderer_) {
    std::fprintf(stderr, "cinegard: cannot draw in the window: %s\n", SDL_GetError());
    return false;
  }
  painter_ = std::make_unique<Painter>(window_, renderer_, fonts_, *this);
  if (!painter_->createPlayfield()) {
    std::fprintf(stderr, "cinegard: cannot create the playfield: %s\n", SDL_GetError());
    return false;
  }
  SDL_DisplayMode current{};
  int hz = SDL_GetCurrentDisplayMode(0, &current) == 0 ? current.refresh_rate : 0;
  pacer_ = FramePacer(hz);
  return true;
}

std::int64_t SdlHost::nowUs() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

std::int64_t SdlHost::nowMs() {
  return nowUs() / 1000;
}

int SdlHost::run(GameDriver& driver) {
  driver_ = &driver;
  app_ = &driver.app();
  form_ = &driver.form();
  ui::TApplication& app = *app_;
  // The window stays hidden while FormCreate runs and shows with its first screen ready (a
  // start-up message shows it earlier).
  if (!driver.start()) {
    // Without its sprites the game cannot be played; the message has been shown.
    driver.frontTrace("exit 1");
    return 1;
  }
  showWindow();
  driver.activate();
  paint();
  present();
  while (!app.Terminated() && !closing_) {
    SDL_Event e;
    while (!closing_ && SDL_PollEvent(&e)) dispatch(e);
    if (closing_) break;
    pollAutoplay();
    if (driver.timers() > 0) dirty_ = true;
    if (closing_ || app.Terminated()) break;
    if (driver.idleWanted()) {
      // The idle tick runs only while no input waits; input that came in while the timers ran
      // goes first.
      SDL_PumpEvents();
      if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) continue;
      int before = presents_;
      if (frameLog_) std::fprintf(frameLog_, "t %lld\n", static_cast<long long>(nowUs()));
      driver.idle();
      // An idle tick that drew nothing still waits for the next frame: no spinning.
      if (presents_ == before) {
        paint();
        present();
      }
      continue;
    }
    if (dirty_) {
      paint();
      present();
    }
    // Sleep until the next input or the next window timer.
    auto next = app.NextTimerDue();
    bool got;
    // The demo looks at the screen every 10 ms.
    if (autoplayer_ && (!next || *next > nowMs() + 10)) next = nowMs() + 10;
    if (next) {
      std::int64_t wait = std::clamp<std::int64_t>(*next - nowMs(), 0, INT_MAX);
      got = SDL_WaitEventTimeout(&e, static_cast<int>(wait)) == 1;
    } else {
      got = SDL_WaitEvent(&e) == 1;
    }
    if (got) dispatch(e);
  }
  driver.frontTrace("exit 0");
  return 0;
}

void SdlHost::dispatch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closing_ = true;
      return;
    case SDL_WINDOWEVENT:
      // The program becomes active again also while a message box is open.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) driver_->activate();
      dirty_ = true;
      return;
    case SDL_MOUSEMOTION:
      pointerX_ = e.motion.x;
      pointerY_ = e.motion.y;
      if (!box_) driver_->mouseMove(pointerX_, pointerY_);
      updateCursor();
      dirty_ = true;
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      pointerX_ = e.button.x;
      pointerY_ = e.button.y;
      bool up = e.type == SDL_MOUSEBUTTONUP;
      if (box_) {
        dispatchToBox(e);
        return;
      }
      ui::TMouseButton button = e.button.button == SDL_BUTTON_RIGHT  ? ui::TMouseButton::mbRight
                                : e.button.button == SDL_BUTTON_LEFT ? ui::TMouseButton::mbLeft
                                                                     : ui::TMouseButton::mbMiddle;
      if (up) {
        driver_->mouseUp(pointerX_, pointerY_, button);
      } else {
        driver_->mouseDown(pointerX_, pointerY_, button);
      }
      updateCursor();
      dirty_ = true;
      return;
    }
    case SDL_KEYDOWN: {
      SDL_Keycode k = e.key.keysym.sym;
      char c = 0;
      if (k == SDLK_RETURN || k == SDLK_KP_ENTER) c = 13;
      if (k == SDLK_SPACE) c = 32;
      if (k == SDLK_ESCAPE) c = 27;
      if (box_) {
        dispatchToBox(e);
        return;
      }
      if (c != 0) {
        driver_->key(c);
        dirty_ = true;
      } else if (k == SDLK_APPLICATION || (k == SDLK_F10 && (e.key.keysym.mod & KMOD_SHIFT))) {
        // The keyboard's context-menu request acts at the pointer like the right button.
        driver_->mouseUp(pointerX_, pointerY_, ui::TMouseButton::mbRight);
        dirty_ = true;
      }
      return;
    }
    case SDL_TEXTINPUT:
      if (box_) dispatchToBox(e);
      return;
    default:
      return;
  }
}

namespace {

// The number of characters (code points) of UTF-8 text.
std::size_t utf8Length(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

void SdlHost::pushClick(int x, int y, Uint8 button) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
}

void SdlHost::pollAutoplay() {
  if (!autoplayer_ || box_) return;
  if (pendingClick_) {
    // The click waits until the pointer is where the game will read it.
    if ((pointerX_ != pendingClick_->x || pointerY_ != pendingClick_->y) &&
        nowMs() < pendingClick_->deadline) {
      return;
    }
    pushClick(pendingClick_->x, pendingClick_->y, pendingClick_->button);
    pendingClick_.reset();
    return;
  }
  auto a = autoplayer_->next(*form_, ui::TPoint{pointerX_, pointerY_}, nowMs());
  if (!a) return;
  switch (a->kind) {
    case AutoAction::Move:
      SDL_WarpMouseInWindow(window_, a->x, a->y);
      return;
    case AutoAction::LeftClick:
    case AutoAction::RightClick: {
      Uint8 button = a->kind == AutoAction::LeftClick ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
      if (pointerX_ == a->x && pointerY_ == a->y) {
        pushClick(a->x, a->y, button);
      } else {
        SDL_WarpMouseInWindow(window_, a->x, a->y);
        pendingClick_ = PendingClick{a->x, a->y, button, nowMs() + 250};
      }
      return;
    }
    case AutoAction::Key: {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.windowID = SDL_GetWindowID(window_);
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = a->key == 13 ? SDLK_RETURN : a->key == 27 ? SDLK_ESCAPE : SDLK_SPACE;
      SDL_PushEvent(&e);
      return;
    }
  }
}

void SdlHost::dispatchToBox(const SDL_Event& e) {
  MessageBox& box = *box_;
  dirty_ = true;
  if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
    SDL_Point p{e.button.x, e.button.y};
    SDL_Rect ok = painter_->okButton();
    SDL_Rect cancel = painter_->cancelButton();
    if (SDL_PointInRect(&p, &ok)) {
      box.accepted = true;
      box.closed = true;
    } else if (box.input && SDL_PointInRect(&p, &cancel)) {
      box.closed = true;
    }
    return;
  }
  if (e.type == SDL_TEXTINPUT && box.input) {
    // One character at a time, so the field holds at most 255 characters.
    const std::string typed = e.text.text;
    for (std::size_t i = 0; i < typed.size();) {
      std::size_t len = 1;
      while (i + len < typed.size() &&
             (static_cast<unsigned char>(typed[i + len]) & 0xC0) == 0x80) {
        ++len;
      }
      if (utf8Length(box.entry) >= 255) break;
      box.entry += typed.substr(i, len);
      i += len;
    }
    return;
  }
  if (e.type != SDL_KEYDOWN) return;
  SDL_Keycode k = e.key.keysym.sym;
  bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER;
  if (box.input) {
    if (enter) {
      box.accepted = true;
      box.closed = true;
    } else if (k == SDLK_ESCAPE) {
      box.closed = true;
    } else if (k == SDLK_BACKSPACE && !box.entry.empty()) {
      std::size_t end = box.entry.size() - 1;
      while (end > 0 && (static_cast<unsigned char>(box.entry[end]) & 0xC0) == 0x80) --end;
      box.entry.erase(end);
    }
    return;
  }
  if (enter || k == SDLK_SPACE || k == SDLK_ESCAPE) box.closed = true;
}

void SdlHost::presentFrame(const dx::Surface& surface) {
  painter_->uploadPlayfield(surface);
  paint();
  present();
}

void SdlHost::present() {
  if (shots_ && form_) shots_->beforePresent(renderer_, *form_);
  std::int64_t before = nowUs();
  SDL_RenderPresent(renderer_);
  std::int64_t after = nowUs();
  ++presents_;
  dirty_ = false;
  if (!firstPresentTraced_) {
    firstPresentTraced_ = true;
    frontTrace("first-present " + std::to_string(after / 1000));
  }
  std::int64_t sleep = pacer_.afterPresent(before, after);
  if (sleep > 0) std::this_thread::sleep_for(std::chrono::microseconds(sleep));
  if (frameLog_) std::fprintf(frameLog_, "p %lld\n", static_cast<long long>(nowUs()));
}

void SdlHost::paint() {
  // Every repaint follows a change of the screen (a key, a timer, a frame tick), so the cursor
  // becomes the one of whatever control is now under the pointer without waiting for a move.
  updateCursor();
  MessageBoxView view;
  if (box_)
    view = MessageBoxView{box_->caption, box_->text, box_->input, box_->prompt, box_->entry};
  painter_->paint(form_, box_ ? &view : nullptr);
}

void SdlHost::showWindow() {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) == 0) return;
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  frontTrace("window-shown");
}

void SdlHost::showMessage(const std::string& caption, const std::string& text) {
  // A box during start-up shows the window it is drawn in.
  showWindow();
  MessageBox box;
  box.caption = caption;
  box.text = text;
  modalLoop(box);
  if (driver_) driver_->closeBox();
}

void SdlHost::modalLoop(MessageBox& shown) {
  MessageBox* outer = box_;
  box_ = &shown;
  updateCursor();
  MessageBox* box = box_;
  paint();
  present();
  while (!box->closed && !closing_) {
    SDL_Event e;
    bool got;
    auto next = app_ ? app_->NextTimerDue() : std::nullopt;
    if (next) {
      std::int64_t wait = std::clamp<std::int64_t>(*next - nowMs(), 0, INT_MAX);
      got = SDL_WaitEventTimeout(&e, static_cast<int>(wait)) == 1;
    } else {
      got = SDL_WaitEvent(&e) == 1;
    }
    if (got) {
      dispatch(e);
      while (!box->closed && !closing_ && SDL_PollEvent(&e)) dispatch(e);
    }
    // Window timers keep firing while the box is open.
    if (driver_ && !box->closed && driver_->timers() > 0) dirty_ = true;
    if (dirty_ && !box->closed) {
      paint();
      present();
    }
  }
  box_ = outer;
  updateCursor();
  dirty_ = true;
}

std::string SdlHost::inputBox(const std::string& caption, const std::string& prompt,
                              const std::string& defaultText) {
  MessageBox box;
  box.caption = caption;
  box.input = true;
  box.prompt = prompt;
  box.entry = defaultText;
  SDL_StartTextInput();
  modalLoop(box);
  return box.accepted ? box.entry : defaultText;
}

dx::Picture SdlHost::loadJpeg(const std::string& fileName) {
  return dx::loadJpeg(fileName);
}

ui::TPoint SdlHost::cursorPos() {
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  return ui::TPoint{x, y};
}

std::uint32_t SdlHost::randomSeed() {
  if (options_.fixedSeed) return options_.seed;
  return static_cast<std::uint32_t>(SDL_GetPerformanceCounter());
}

void SdlHost::changeToProgramFolder() {
  std::string folder = programFolder();
  if (folder.empty() || chdir(folder.c_str()) != 0) return;  // a failure is ignored
}

void SdlHost::frontTrace(const std::string& line) {
  // Before the game runs there is no driver to keep the line in a recording.
  if (driver_) {
    driver_->frontTrace(line);
  } else {
    trace(line);
  }
}

void SdlHost::trace(const std::string& line) {
  if (shots_) shots_->onTrace(line);
  if (!traceFile_) return;
  std::fprintf(traceFile_, "%s\n", line.c_str());
  std::fflush(traceFile_);
}

int SdlHost::textWidth(const std::string& text, const ui::TFont& font) {
  return fonts_.textWidth(text, font);
}

int SdlHost::lineHeight(const ui::TFont& font) {
  return fonts_.lineHeight(font);
}

void SdlHost::updateCursor() {
  if (!form_) return;
  cursors_.show(form_->Screen, box_ ? ui::crDefault : form_->CursorAt(pointerX_, pointerY_));
}
