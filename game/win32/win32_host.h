#pragma once
// The Windows front end: one borderless window over the screen from its top-left corner (or a
// normal window; Alt+Enter switches), the message loop (the session's passes; it sleeps until the
// next input, frame or window timer), GDI drawing with its own frame pacing, the picture scaled
// to the window's size with --scale, JPEG through WIC, message boxes and the password dialog.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "game_cursors.h"
#include "gdi_fonts.h"
#include "gdi_painter.h"
#include "host.h"
#include "session/game_session.h"
#include "session/present_pacing.h"
#include "session/session_window.h"
#include "session/timer_arming.h"
#include "session/view_scale.h"
#include "session/window_options.h"

using Win32Options = WindowOptions;

class Win32Host : public Host, public SessionWindow {
 public:
  Win32Host(HINSTANCE instance, const Win32Options& options);
  ~Win32Host() override;
  Win32Host(const Win32Host&) = delete;
  Win32Host& operator=(const Win32Host&) = delete;

  // Creates the window (hidden); false (with a message on stderr) if Windows cannot.
  bool open();
  // Runs the game until its window closes; returns the program's exit status. All input reaches
  // the game through the session; the demo's moves, clicks and keys go through the window's
  // normal input.
  int run(GameSession& session);

  // SessionWindow.
  void show() override;
  void pumpInput() override;
  void deliver(const DemoInput& input) override;
  bool closing() const override { return closing_; }
  void markDirty() override { dirty_ = true; }
  void redraw(bool force) override;
  int presents() const override { return presents_; }
  void wait(std::optional<std::int64_t> wakeAt) override;
  void frontTrace(const std::string& line) override;

  // Host.
  std::int64_t nowMs() override;
  void presentFrame(const dx::Surface& surface) override;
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
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  // The keys of a box's loop (Windows' own): Alt+Enter reaches the game's window.
  static LRESULT CALLBACK boxKeys(int code, WPARAM wp, LPARAM lp);
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
  std::int64_t nowUs() const override { return options_.sinceStartUs(); }
  void paint();
  void present();
  void showWindow();
  // Inside a modal box (whose loop is Windows' own): sets the window timer for the next due
  // game timer when that time changed, or stops it.
  void armBoxTimer();
  void onTimer();
  void openBox();
  void closeBox(bool message);
  // The cursor at a point of the game's 800 x 600 frame.
  HCURSOR cursorFor(int x, int y);
  // Where the picture goes in the window at its present size, and the cursors at that scale.
  void buildView();
  // Between the borderless window over the window's monitor and a normal 800 x 600 window.
  void toggleFullScreen();
  // A window pixel in the game's frame.
  ui::TPoint toGame(int x, int y) const { return view_.toGame(x, y); }
  // The game's picture on the screen, where boxes are centred.
  RECT pictureOnScreen() const;
  TForm1* form() { return session_ ? &session_->form() : nullptr; }

  HINSTANCE instance_;
  Win32Options options_;
  HWND hwnd_ = nullptr;
  GdiFonts fonts_;
  GdiPainter painter_{fonts_};
  PresentPacing pacing_{0, 0};
  win::GameCursors cursors_;
  view::ViewScale view_;
  bool fullScreen_ = false;
  bool sizing_ = false;  // the user drags the window's frame (Windows' own loop runs)
  std::FILE* traceFile_ = nullptr;
  bool firstPresentTraced_ = false;
  bool shown_ = false;
  bool activated_ = false;  // the first activation has run; later ones come from Windows
  int presents_ = 0;
  bool closing_ = false;
  bool dirty_ = true;
  TimerArming boxTimer_;
  HHOOK boxKeyHook_ = nullptr;

  GameSession* session_ = nullptr;
};
