#pragma once
// The Linux front end: one SDL2 window showing the game's window and its controls, the event
// loop, frame pacing, text through SDL2_ttf, JPEG loading and modal message boxes.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "cursors.h"
#include "font_cache.h"
#include "host.h"
#include "painter.h"
#include "screen_shots.h"
#include "session/frame_pacer.h"
#include "session/game_session.h"
#include "session/session_window.h"
#include "session/view_scale.h"
#include "session/window_options.h"
#include "surface_view.h"
#include "ui/modal_box.h"
#include "ui/paint_sketch.h"

struct SdlOptions : WindowOptions {
  std::string shotsDir;           // CINEGARD_SHOTS: pictures of each kind of screen
  std::string renderer = "auto";  // CINEGARD_RENDERER: auto, opengl or software
  // CINEGARD_FRAMELOG: "t <us>" at every frame tick, "p <us>" when each present returned (the
  // picture shown), "c <us>" when a left click arrived
  std::string frameLog;
};

class SdlHost : public Host, public SessionWindow {
 public:
  explicit SdlHost(const SdlOptions& options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Opens the window; false (with a message on stderr) if SDL cannot.
  bool open();
  // Runs the game until its window closes; returns the program's exit status. All input reaches
  // the game through the session. The demo's moves go to the real pointer, its clicks and keys
  // into the event queue, so they reach the game as a player's do.
  int run(GameSession& session);

  // SessionWindow.
  void show() override { showWindow(); }
  void pumpInput() override;
  bool inputWaiting() override;
  void deliver(const DemoInput& input) override;
  bool closing() const override { return closing_; }
  void markDirty() override { dirty_ = true; }
  void redraw(bool force) override;
  int presents() const override { return presents_; }
  void beforeTick() override;
  void wait(std::optional<std::int64_t> wakeAt) override;
  // A trace line of the front end's own, kept in a recording too.
  void frontTrace(const std::string& line) override;

  // Host.
  std::int64_t nowMs() override;
  void presentFrame(const dx::Surface& surface) override;
  void presentChanges(const dx::Surface& surface, const std::vector<dx::Rect>& changed) override;
  std::vector<std::uint8_t> readFile(const std::string& fileName) override;
  ui::TPoint cursorPos() override;
  void closeProgram() override { closing_ = true; }
  void showMessage(const std::string& caption, const std::string& text) override;
  std::string inputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  std::uint32_t randomSeed() override;
  void changeToProgramFolder() override;
  void trace(const std::string& line) override;

 private:
  std::int64_t nowUs() const override { return options_.sinceStartUs(); }
  void dispatch(const SDL_Event& e);
  TForm1* form() { return session_ ? &session_->form() : nullptr; }
  void paint();
  // Shows what was painted; with changed (layout coordinates), only those areas changed.
  void present(const std::vector<view::Rect>* changed = nullptr);
  void updateCursor();
  // Paces frames by the refresh rate of the monitor the window is on (again after a move).
  void followDisplayRate();
  // With --scale fit or integer: where the layout sits in the window, and the 800 x 600 target
  // the window is drawn into before it is scaled there. None at one to one.
  void buildView();
  // Alt+Enter: between the borderless window over the screen and a normal, resizable window.
  void toggleFullScreen();
  ui::TPoint toGame(int x, int y) const { return view_.toGame(x, y); }
  // Shows the window (once; it is created hidden).
  void showWindow();
  // Shows the box over the window and runs window timers and repaints while it is open; returns
  // when it closes.
  void modalLoop(ui::ModalBox& box, bool message);
  // Centres the open box on the part of the layout the window shows.
  void placeBox();

  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  FontCache fonts_;
  std::unique_ptr<Painter> painter_;
  CursorSet cursors_;
  view::ViewScale view_;
  SDL_Texture* layout_ = nullptr;
  // Drawing on the CPU: the layout in a surface, shown by changes (renderer_ is its renderer).
  std::unique_ptr<SurfaceView> surfaceView_;
  // What the last paint drew apart from the playfield's pixels, and whether a box was open then:
  // while both stay the same, a new frame is painted and shown only where the playfield changed.
  ui::PaintSketch paintedSketch_;
  ui::PaintSketch nextSketch_;
  bool boxPainted_ = false;
  std::vector<view::Rect> areas_;
  std::vector<SDL_Rect> paintAreas_;
  bool fullScreen_ = false;
  // The monitor's area the full-screen window covers, and the times the window is put back at
  // its corner after a switch to full screen.
  SDL_Rect fullArea_{0, 0, 800, 600};
  // The window's size in the pixels view_ was made for.
  int viewWidth_ = 800;
  int viewHeight_ = 600;
  int cornerRetries_ = 0;
  FramePacer pacer_{60};
  int refreshHz_ = -1;      // the rate pacer_ was made for (0: unknown)
  bool vsyncMade_ = false;  // the renderer was made to wait for the vertical blank
  std::FILE* traceFile_ = nullptr;
  std::FILE* frameLog_ = nullptr;
  // When pumpInput last took the window system's events; a check for waiting input within
  // kFreshPumpUs of it does not ask the window system again.
  static constexpr std::int64_t kFreshPumpUs = 500;
  std::int64_t pumpedAtUs_ = std::numeric_limits<std::int64_t>::min() / 2;
  std::unique_ptr<ScreenShots> shots_;
  bool firstPresentTraced_ = false;
  int presents_ = 0;
  bool closing_ = false;
  bool dirty_ = true;
  GameSession* session_ = nullptr;

  // The open box, if any (boxes nest when a timer's handler fails while one is open).
  // Keys and clicks while a box is open go to the box only.
  void dispatchToBox(const SDL_Event& e);
  ui::ModalBox* box_ = nullptr;
  // The window manager's close request closed a box; the quit event SDL sends after it is not
  // meant for the game.
  bool closeClosedBox_ = false;
};
