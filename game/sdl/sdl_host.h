#pragma once
// The Linux front end: one SDL2 window showing the game's window and its controls, the event
// loop, frame pacing, text through SDL2_ttf, JPEG loading and modal message boxes.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "Unit1.h"
#include "autoplay/autoplayer.h"
#include "cursors.h"
#include "font_cache.h"
#include "frame_pacer.h"
#include "host.h"
#include "painter.h"
#include "screen_shots.h"
#include "session/game_driver.h"

struct SdlOptions {
  bool windowed = false;   // an 800 x 600 window instead of a borderless one covering the screen
  std::string traceFile;   // CINEGARD_TRACE
  bool fixedSeed = false;  // CINEGARD_SEED
  std::uint32_t seed = 0;
  std::string shotsDir;           // CINEGARD_SHOTS: pictures of each kind of screen
  std::string renderer = "auto";  // CINEGARD_RENDERER: auto, opengl or software
  std::string
      frameLog;  // CINEGARD_FRAMELOG: "t <us>" at every frame tick, "p <us>" after every present
  // When main() began; the trace's times count from here.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

class SdlHost : public Host {
 public:
  explicit SdlHost(const SdlOptions& options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Opens the window; false (with a message on stderr) if SDL cannot.
  bool open();
  // Runs the game until its window closes; returns the program's exit status. All input reaches
  // the game through the driver.
  int run(GameDriver& driver);
  // Lets the demo play: its moves go to the real pointer, its clicks and keys into the event
  // queue, so they reach the game as a player's do.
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
  int textWidth(const std::string& text, const ui::TFont& font) override;
  int lineHeight(const ui::TFont& font) override;

 private:
  std::int64_t nowUs() const;
  // A trace line of the front end's own, kept in a recording too.
  void frontTrace(const std::string& line);
  void dispatch(const SDL_Event& e);
  void paint();
  void present();
  void updateCursor();
  // Shows the window (once; it is created hidden).
  void showWindow();
  struct MessageBox;
  // Shows the box over the window and runs window timers and repaints while it is open; returns
  // when it closes.
  void modalLoop(MessageBox& box);

  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  FontCache fonts_;
  std::unique_ptr<Painter> painter_;
  CursorSet cursors_;
  FramePacer pacer_{60};
  std::FILE* traceFile_ = nullptr;
  std::FILE* frameLog_ = nullptr;
  std::unique_ptr<ScreenShots> shots_;
  std::chrono::steady_clock::time_point start_;
  bool firstPresentTraced_ = false;
  int presents_ = 0;
  bool closing_ = false;
  int exitStatus_ = 0;  // 1 when the demo stopped on an error
  bool dirty_ = true;
  int pointerX_ = 0;
  int pointerY_ = 0;

  GameDriver* driver_ = nullptr;
  Autoplayer* autoplayer_ = nullptr;
  // A demo click waiting for the pointer to arrive where it was sent.
  struct PendingClick {
    int x, y;
    Uint8 button;
    std::int64_t deadline;
  };
  std::optional<PendingClick> pendingClick_;
  ui::TApplication* app_ = nullptr;
  TForm1* form_ = nullptr;

  // The open message box, if any (boxes nest when a timer's handler fails while one is open).
  struct MessageBox {
    std::string caption;
    std::string text;
    bool closed = false;
    bool input = false;  // the password box: prompt, edit field, OK and Cancel
    std::string prompt;
    std::string entry;
    bool accepted = false;
  };
  // One step of the demo, if it has one due.
  void pollAutoplay();
  void pushClick(int x, int y, Uint8 button);
  // Keys and clicks while a box is open go to the box only.
  void dispatchToBox(const SDL_Event& e);
  MessageBox* box_ = nullptr;
};
