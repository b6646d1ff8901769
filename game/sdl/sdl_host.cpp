#include "sdl_host.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <thread>
#include <utility>

#include "dx/file_bytes.h"
#include "program_folder.h"
#include "renderer_choice.h"
#include "window_icon.h"

namespace {

constexpr int kLayoutWidth = 800;
constexpr int kLayoutHeight = 600;

// Where a display lies on the desktop; display 0 is the primary one. An 800 x 600 area at the
// origin when SDL cannot say.
SDL_Rect displayArea(int index) {
  SDL_Rect area{0, 0, kLayoutWidth, kLayoutHeight};
  if (SDL_GetDisplayBounds(std::max(0, index), &area) != 0) {
    area = SDL_Rect{0, 0, kLayoutWidth, kLayoutHeight};
  }
  return area;
}

}  // namespace

SdlHost::SdlHost(const SdlOptions& options) : options_(options) {
  if (!options_.traceFile.empty()) traceFile_ = std::fopen(options_.traceFile.c_str(), "a");
  if (!options_.frameLog.empty()) frameLog_ = std::fopen(options_.frameLog.c_str(), "w");
  if (frameLog_) std::setvbuf(frameLog_, nullptr, _IOLBF, 0);
  if (!options_.shotsDir.empty()) shots_ = std::make_unique<ScreenShots>(options_.shotsDir);
}

SdlHost::~SdlHost() {
  painter_.reset();
  fonts_.clearTexts();
  if (layout_) SDL_DestroyTexture(layout_);
  if (renderer_ && !surfaceView_) SDL_DestroyRenderer(renderer_);
  surfaceView_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (traceFile_) std::fclose(traceFile_);
  if (frameLog_) std::fclose(frameLog_);
}

bool SdlHost::open() {
  if (options_.windowed) {
    window_ =
        SDL_CreateWindow("cinegard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kLayoutWidth,
                         kLayoutHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  } else {
    // Borderless and covering the screen (the primary monitor) from its top-left corner.
    fullArea_ = displayArea(0);
    window_ = SDL_CreateWindow("cinegard", fullArea_.x, fullArea_.y, fullArea_.w, fullArea_.h,
                               SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    fullScreen_ = true;
  }
  if (!window_) {
    std::fprintf(stderr, "cinegard: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  setWindowIcon(window_);
  std::string rendererName;
  renderer_ = createGameRenderer(window_, options_.renderer, rendererName);
  if (renderer_ && rendererName == "software") {
    // On the CPU: the layout is drawn apart and only what changed is drawn, scaled into the
    // window where asked and sent, rather than clearing, drawing and sending the whole window
    // every frame.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    surfaceView_ = SurfaceView::create(window_);
    renderer_ = surfaceView_ ? surfaceView_->renderer()
                             : createGameRenderer(window_, "software", rendererName);
  }
  if (!renderer_) {
    std::fprintf(stderr, "cinegard: cannot draw in the window: %s\n", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  vsyncMade_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  painter_ = std::make_unique<Painter>(renderer_, fonts_);
  if (!painter_->createPlayfield()) {
    std::fprintf(stderr, "cinegard: cannot create the playfield: %s\n", SDL_GetError());
    return false;
  }
  buildView();
  followDisplayRate();
  return true;
}

void SdlHost::followDisplayRate() {
  SDL_DisplayMode current{};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  const int hz = SDL_GetCurrentDisplayMode(display, &current) == 0 ? current.refresh_rate : 0;
  if (hz == refreshHz_) return;
  refreshHz_ = hz;
  pacer_ = FramePacer(hz, options_.tickRate);
  // Ticks faster than the display refreshes: a present that waits for the refresh would hold
  // them back, so the pacer keeps the rate instead; on a monitor fast enough presents wait again.
  followRefreshRate(renderer_, vsyncMade_, pacer_.presentsMayWaitForRefresh());
}

void SdlHost::buildView() {
  if (layout_) SDL_DestroyTexture(layout_);
  layout_ = nullptr;
  view_ = view::ViewScale();
  if (surfaceView_) {
    SDL_GetWindowSize(window_, &viewWidth_, &viewHeight_);
  } else {
    SDL_GetRendererOutputSize(renderer_, &viewWidth_, &viewHeight_);
  }
  if (options_.scale != view::ScaleMode::none) {
    view_ = view::ViewScale(options_.scale, viewWidth_, viewHeight_);
  }
  if (surfaceView_) {
    // A linear filter keeps the letters readable at any factor; integer factors stay sharp.
    surfaceView_->setView(view_, options_.scale == view::ScaleMode::fit);
  } else if (!view_.identity()) {
    // In the window's own format the scaled copy needs no conversion on the way (the software
    // renderer would otherwise convert the whole picture every frame before stretching it).
    Uint32 format = SDL_GetWindowPixelFormat(window_);
    if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
    layout_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET,
                                view::ViewScale::kLayoutWidth, view::ViewScale::kLayoutHeight);
    if (!layout_) {
      std::fprintf(stderr, "cinegard: cannot scale the picture: %s\n", SDL_GetError());
      view_ = view::ViewScale();
    } else {
      // A linear filter keeps the letters readable at any factor; integer factors stay sharp.
      SDL_SetTextureScaleMode(layout_, options_.scale == view::ScaleMode::integer
                                           ? SDL_ScaleModeNearest
                                           : SDL_ScaleModeLinear);
    }
  }
  cursors_.setScale(view_);
  dirty_ = true;
}

void SdlHost::toggleFullScreen() {
  // Full screen and the window both stay on the monitor the window is on now.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  fullScreen_ = !fullScreen_;
  if (fullScreen_) {
    fullArea_ = displayArea(display);
    SDL_SetWindowResizable(window_, SDL_FALSE);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, fullArea_.x, fullArea_.y);
    SDL_SetWindowSize(window_, fullArea_.w, fullArea_.h);
    // A window manager may place the window by the frame it had a moment ago; the window is
    // put back at the monitor's corner when it lands anywhere else (see dispatch).
    cornerRetries_ = 3;
  } else {
    cornerRetries_ = 0;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, kLayoutWidth, kLayoutHeight);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  }
  SDL_RaiseWindow(window_);
  buildView();
}

std::int64_t SdlHost::nowMs() {
  return nowUs() / 1000;
}

int SdlHost::run(GameSession& session) {
  session_ = &session;
  return session.run(*this);
}

void SdlHost::pumpInput() {
  SDL_Event e;
  while (!closing_ && SDL_PollEvent(&e)) dispatch(e);
  pumpedAtUs_ = nowUs();
}

bool SdlHost::inputWaiting() {
  // Input that came in while the window timers ran goes before the frame tick. Asking the X
  // server costs several system calls; right after pumpInput (no timer took long) there is
  // nothing new to ask for.
  if (nowUs() - pumpedAtUs_ >= kFreshPumpUs) SDL_PumpEvents();
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

void SdlHost::beforeTick() {
  if (frameLog_) std::fprintf(frameLog_, "t %lld\n", static_cast<long long>(nowUs()));
}

void SdlHost::redraw(bool force) {
  if (!force && !dirty_) return;
  paint();
  present();
}

void SdlHost::wait(std::optional<std::int64_t> wakeAt) {
  SDL_Event e;
  bool got;
  if (wakeAt) {
    std::int64_t wait = std::clamp<std::int64_t>(*wakeAt - nowMs(), 0, INT_MAX);
    got = SDL_WaitEventTimeout(&e, static_cast<int>(wait)) == 1;
  } else {
    got = SDL_WaitEvent(&e) == 1;
  }
  if (got) dispatch(e);
}

namespace {

ui::TMouseButton gameButton(Uint8 button) {
  return button == SDL_BUTTON_RIGHT  ? ui::TMouseButton::mbRight
         : button == SDL_BUTTON_LEFT ? ui::TMouseButton::mbLeft
                                     : ui::TMouseButton::mbMiddle;
}

}  // namespace

void SdlHost::dispatch(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (std::exchange(closeClosedBox_, false)) return;
      closing_ = true;
      return;
    case SDL_WINDOWEVENT:
      // Closing the window while a box is open closes the box, as Cancel (or OK) does.
      if (e.window.event == SDL_WINDOWEVENT_CLOSE && box_) {
        box_->close();
        closeClosedBox_ = true;
        dirty_ = true;
        return;
      }
      // The program becomes active again also while a message box is open.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) session_->activate();
      // The picture follows the window's size.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) buildView();
      // On another monitor frames follow that monitor's refresh rate.
      if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) followDisplayRate();
      if (e.window.event == SDL_WINDOWEVENT_MOVED && fullScreen_ && cornerRetries_ > 0 &&
          (e.window.data1 != fullArea_.x || e.window.data2 != fullArea_.y)) {
        --cornerRetries_;
        SDL_SetWindowPosition(window_, fullArea_.x, fullArea_.y);
      }
      // What the display showed of the window may be gone: it is sent whole again.
      if (surfaceView_) surfaceView_->redrawAll();
      dirty_ = true;
      return;
    case SDL_MOUSEMOTION: {
      const ui::TPoint p = toGame(e.motion.x, e.motion.y);
      session_->mouseMove(p.X, p.Y);
      updateCursor();
      dirty_ = true;
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (frameLog_ && e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
        // When the click arrived: SDL stamped it in milliseconds of its own clock.
        const std::int64_t waited = std::max<std::int64_t>(0, SDL_GetTicks() - e.button.timestamp);
        std::fprintf(frameLog_, "c %lld\n", static_cast<long long>(nowUs() - waited * 1000));
      }
      const ui::TMouseButton button = gameButton(e.button.button);
      const ui::TPoint p = toGame(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONUP) {
        session_->mouseUp(p.X, p.Y, button);
      } else {
        session_->mouseDown(p.X, p.Y, button);
      }
      if (box_) {
        SDL_Event inGame = e;
        inGame.button.x = p.X;
        inGame.button.y = p.Y;
        dispatchToBox(inGame);
        return;
      }
      updateCursor();
      dirty_ = true;
      return;
    }
    case SDL_KEYDOWN: {
      if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
          (e.key.keysym.mod & KMOD_ALT)) {
        if (!e.key.repeat) toggleFullScreen();
        return;
      }
      if (box_) {
        dispatchToBox(e);
        return;
      }
      SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
        session_->key(13);
      } else if (k == SDLK_SPACE) {
        session_->key(32);
      } else if (k == SDLK_ESCAPE) {
        session_->key(27);
      } else if (k == SDLK_APPLICATION || (k == SDLK_F10 && (e.key.keysym.mod & KMOD_SHIFT))) {
        session_->contextMenu();
      } else if ((k == SDLK_p || k == SDLK_PAUSE) && !e.key.repeat) {
        session_->key(k == SDLK_p ? 'p' : kPauseKey);
      } else {
        return;
      }
      dirty_ = true;
      return;
    }
    case SDL_TEXTINPUT:
      if (box_) dispatchToBox(e);
      return;
    default:
      return;
  }
}

void SdlHost::deliver(const DemoInput& input) {
  SDL_Event e{};
  // The first window pixel that shows the game pixel.
  const view::Rect at = view_.toWindow(view::Rect{input.x, input.y, 1, 1});
  switch (input.kind) {
    case DemoInput::Move:
      SDL_WarpMouseInWindow(window_, at.x, at.y);
      return;
    case DemoInput::Press:
    case DemoInput::Release:
      e.type = input.kind == DemoInput::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = SDL_GetWindowID(window_);
      e.button.button =
          input.button == ui::TMouseButton::mbLeft ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
      e.button.state = input.kind == DemoInput::Press ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = at.x;
      e.button.y = at.y;
      break;
    case DemoInput::Key:
      e.type = SDL_KEYDOWN;
      e.key.windowID = SDL_GetWindowID(window_);
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = input.key == 13 ? SDLK_RETURN : input.key == 27 ? SDLK_ESCAPE : SDLK_SPACE;
      break;
  }
  SDL_PushEvent(&e);
}

namespace {

std::optional<ui::BoxKey> boxKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return ui::BoxKey::Enter;
    case SDLK_ESCAPE:
      return ui::BoxKey::Escape;
    case SDLK_SPACE:
      return ui::BoxKey::Space;
    case SDLK_BACKSPACE:
      return ui::BoxKey::Backspace;
    case SDLK_DELETE:
      return ui::BoxKey::Delete;
    case SDLK_LEFT:
      return ui::BoxKey::Left;
    case SDLK_RIGHT:
      return ui::BoxKey::Right;
    case SDLK_HOME:
      return ui::BoxKey::Home;
    case SDLK_END:
      return ui::BoxKey::End;
    default:
      return std::nullopt;
  }
}

}  // namespace

void SdlHost::dispatchToBox(const SDL_Event& e) {
  dirty_ = true;
  if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
    placeBox();
    box_->click(e.button.x, e.button.y, painter_->measurer());
  } else if (e.type == SDL_TEXTINPUT) {
    box_->text(e.text.text);
  } else if (e.type == SDL_KEYDOWN) {
    if (const auto key = boxKey(e.key.keysym.sym)) box_->key(*key);
  }
}

void SdlHost::placeBox() {
  const view::Rect shown = view_.shownLayout(viewWidth_, viewHeight_);
  box_->setArea(ui::BoxRect{shown.x, shown.y, shown.w, shown.h});
}

void SdlHost::presentFrame(const dx::Surface& surface) {
  painter_->uploadPlayfield(surface);
  paint();
  present();
}

void SdlHost::presentChanges(const dx::Surface& surface, const std::vector<dx::Rect>& changed) {
  painter_->uploadPlayfield(surface, changed);
  TForm1* f = form();
  if (surfaceView_ && f && !box_ && !boxPainted_) {
    nextSketch_.take(f, painter_->measurer());
    if (nextSketch_ == paintedSketch_) {
      // Only the playfield's pixels changed: they alone are painted and shown.
      const view::Rect layout{0, 0, kLayoutWidth, kLayoutHeight};
      areas_.clear();
      paintAreas_.clear();
      for (const dx::Rect& r : changed) {
        if (!f->DXDraw1.Visible) break;
        const view::Rect a = dx::intersection(
            view::Rect{r.x + f->DXDraw1.Left, r.y + f->DXDraw1.Top, r.w, r.h}, layout);
        if (a.empty()) continue;
        areas_.push_back(a);
        paintAreas_.push_back(SDL_Rect{a.x, a.y, a.w, a.h});
      }
      updateCursor();
      painter_->paintAreas(f, paintAreas_);
      present(&areas_);
      return;
    }
  }
  paint();
  present();
}

void SdlHost::present(const std::vector<view::Rect>* changed) {
  if (shots_ && session_) shots_->beforePresent(renderer_, layout_, session_->form());
  std::int64_t before = nowUs();
  if (surfaceView_ && changed) {
    surfaceView_->present(*changed);
  } else if (surfaceView_) {
    surfaceView_->present();
  } else {
    SDL_RenderPresent(renderer_);
  }
  std::int64_t after = nowUs();
  ++presents_;
  dirty_ = false;
  if (!firstPresentTraced_) {
    firstPresentTraced_ = true;
    frontTrace("first-present " + std::to_string(after / 1000));
  }
  // The picture is shown when the present returns, before any sleep that paces the next one.
  if (frameLog_) std::fprintf(frameLog_, "p %lld\n", static_cast<long long>(after));
  std::int64_t sleep = pacer_.afterPresent(before, after);
  if (sleep > 0) std::this_thread::sleep_for(std::chrono::microseconds(sleep));
}

void SdlHost::paint() {
  // Every repaint follows a change of the screen (a key, a timer, a frame tick), so the cursor
  // becomes the one of whatever control is now under the pointer without waiting for a move.
  updateCursor();
  if (surfaceView_) {
    paintedSketch_.take(form(), painter_->measurer());
    boxPainted_ = box_ != nullptr;
  }
  if (box_) placeBox();
  if (!layout_) {
    // One to one, or into the surface view's own layout.
    painter_->paint(form(), box_);
    return;
  }
  // The layout at 800 x 600, then scaled once into its place with black bars around it.
  SDL_SetRenderTarget(renderer_, layout_);
  painter_->paint(form(), box_);
  SDL_SetRenderTarget(renderer_, nullptr);
  // Only the bars are filled: the picture covers the rest.
  const view::Rect r = view_.picture();
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const SDL_Rect bars[] = {{0, 0, w, r.y},
                           {0, r.y + r.h, w, h - r.y - r.h},
                           {0, r.y, r.x, r.h},
                           {r.x + r.w, r.y, w - r.x - r.w, r.h}};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  }
  const SDL_Rect dst{r.x, r.y, r.w, r.h};
  SDL_RenderCopy(renderer_, layout_, nullptr, &dst);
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
  ui::ModalBox box = ui::ModalBox::message(caption, text);
  modalLoop(box, true);
}

void SdlHost::modalLoop(ui::ModalBox& shown, bool message) {
  ui::ModalBox* outer = box_;
  box_ = &shown;
  session_->boxOpened();
  updateCursor();
  ui::ModalBox* box = box_;
  paint();
  present();
  while (!box->closed() && !closing_) {
    SDL_Event e;
    bool got;
    auto next = session_->nextTimerDue();
    if (next) {
      std::int64_t wait = std::clamp<std::int64_t>(*next - nowMs(), 0, INT_MAX);
      got = SDL_WaitEventTimeout(&e, static_cast<int>(wait)) == 1;
    } else {
      got = SDL_WaitEvent(&e) == 1;
    }
    if (got) {
      dispatch(e);
      while (!box->closed() && !closing_ && SDL_PollEvent(&e)) dispatch(e);
    }
    // Window timers keep firing while the box is open.
    if (!box->closed() && session_->boxPass() > 0) dirty_ = true;
    if (dirty_ && !box->closed()) {
      paint();
      present();
    }
  }
  box_ = outer;
  updateCursor();
  dirty_ = true;
  session_->boxClosed(message);
}

std::string SdlHost::inputBox(const std::string& caption, const std::string& prompt,
                              const std::string& defaultText) {
  ui::ModalBox box = ui::ModalBox::input(caption, prompt, defaultText);
  SDL_StartTextInput();
  modalLoop(box, false);
  return box.answer();
}

std::vector<std::uint8_t> SdlHost::readFile(const std::string& fileName) {
  return dx::readFileBytes(fileName);
}

ui::TPoint SdlHost::cursorPos() {
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  return toGame(x, y);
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
  if (session_) {
    session_->driver().frontTrace(line);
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

void SdlHost::updateCursor() {
  if (!session_) return;
  TForm1& f = session_->form();
  const ui::TPoint p = session_->pointer();
  cursors_.show(f.Screen, box_ ? ui::crDefault : f.CursorAt(p.X, p.Y));
}
