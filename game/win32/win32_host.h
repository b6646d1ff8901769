#pragma once
// The Windows front end: one borderless window over the screen from its top-left corner, the
// message loop (window timers through SetTimer, the frame tick in the loop's idle time), GDI
// drawing with its own frame pacing, JPEG through WIC, message boxes and the password dialog.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "../sdl/frame_pacer.h"
#include "Unit1.h"
#include "autoplay/autoplayer.h"
#include "gdi_fonts.h"
#include "gdi_painter.h"
#include "host.h"
#include "session/game_driver.h"

struct Win32Options {
  bool windowed = false;   // an 800 x 600 window instead of the borderless one over the screen
  std::string traceFile;   // CINEGARD_TRACE
  bool fixedSeed = false;  // CINEGARD_SEED
  std::uint32_t seed = 0;
  // When the program began; the trace's times count from here.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

class Win32Host : public Host {
 public:
  Win32Host(HINSTANCE instance, const Win32Options& options);
  ~Win32Host() override;
  Win32Host(const Win32Host&) = delete;
  Win32Host& operator=(const Win32Host&) = delete;

  // Creates the window (hidden); false (with a message on stderr) if Windows cannot.
  bool open();
  // Runs the game until its window closes; returns the program's exit status.
  int run(GameDriver& driver);
  // The self-playing demo: its moves, clicks and keys go through the window's normal input.
  void setAutoplayer(Autoplayer* player) { autoplayer_ = player; }

  // Host.
  std::int64_t nowMs() override;
  void presentFrame(const dx::Surface& surface) override;
  dx::Picture loadJpeg(const std::string& fileName) override;
  ui::TPoint cursorPos() override;
  void closeProgram() override { closing_ = true; }
  void showMessage(const std::string& caption, const std::string& text) override;
  std::string inputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  std::uint32_t randomSeed() override;
  void changeToProgramFolder() override;
  void trace(const std::string& line) override;
  int textWidth(const std::string& text, const ui::TFont& font) override {
    return fonts_.textWidth(text, font);
  }
  int lineHeight(const ui::TFont& font) override { return fonts_.lineHeight(font); }

 private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
  std::int64_t nowUs() const;
  void frontTrace(const std::string& line);
  void paint();
  void present();
  void showWindow();
  // Sets the window timer for the next due game timer (or stops it).
  void armTimer();
  void onTimer();
  HCURSOR cursorFor(int x, int y) const;
  void pollAutoplay();
  void postClick(int x, int y, bool left);

  HINSTANCE instance_;
  Win32Options options_;
  HWND hwnd_ = nullptr;
  GdiFonts fonts_;
  GdiPainter painter_{fonts_};
  FramePacer pacer_{60};
  HCURSOR attackCursor_ = nullptr;
  std::FILE* traceFile_ = nullptr;
  std::chrono::steady_clock::time_point start_;
  bool firstPresentTraced_ = false;
  bool shown_ = false;
  bool activated_ = false;  // the first activation has run; later ones come from Windows
  int presents_ = 0;
  int modalDepth_ = 0;
  bool closing_ = false;
  int exitStatus_ = 0;  // 1 when the demo stopped on an error
  bool dirty_ = true;

  int pointerX_ = 0;
  int pointerY_ = 0;
  Autoplayer* autoplayer_ = nullptr;
  // A demo click waits until the pointer is where the game will read it.
  struct PendingClick {
    int x;
    int y;
    bool left;
    std::int64_t deadline;
  };
  std::optional<PendingClick> pendingClick_;

  GameDriver* driver_ = nullptr;
  ui::TApplication* app_ = nullptr;
  TForm1* form_ = nullptr;
};
