#pragma once
// The web front end: the game's window on the page's canvas, its input from the page's
// listeners, and the session's loop driven by animation frames. Waiting gives the browser
// control back (Asyncify), so the session's loop and its modal boxes run unchanged.
#include <cstdint>
#include <optional>
#include <string>

#include "address_options.h"
#include "browser.h"
#include "canvas_painter.h"
#include "host.h"
#include "session/game_session.h"
#include "session/session_window.h"
#include "session/view_scale.h"
#include "ui/modal_box.h"

class WebHost : public Host, public SessionWindow {
 public:
  explicit WebHost(const AddressOptions& options);

  // Runs the game until it ends; returns the program's exit status.
  int run(GameSession& session);
  // What draws on the canvas (the tests read where its playfield is).
  const CanvasPainter& painter() const { return painter_; }
  CanvasPainter& painter() { return painter_; }

  // SessionWindow.
  void show() override;
  void pumpInput() override;
  bool inputWaiting() override { return web::eventWaiting(); }
  void deliver(const DemoInput& input) override;
  bool closing() const override { return closing_; }
  void markDirty() override { dirty_ = true; }
  void redraw(bool force) override;
  int presents() const override { return presents_; }
  void wait(std::optional<std::int64_t> wakeAt) override;
  std::int64_t nowMs() override { return static_cast<std::int64_t>(web::nowMs()); }
  std::int64_t nowUs() const override { return static_cast<std::int64_t>(web::nowMs() * 1000); }
  void sleepUs(std::int64_t us) override;
  void beforeTick() override { web::noteTick(); }
  void frontTrace(const std::string& line) override;

  // Host.
  void presentFrame(const dx::Surface& surface) override;
  void presentChanges(const dx::Surface& surface, const std::vector<dx::Rect>& changed) override;
  std::vector<std::uint8_t> readFile(const std::string& fileName) override;
  ui::TPoint cursorPos() override { return pointer_; }
  void closeProgram() override { closing_ = true; }
  void showMessage(const std::string& caption, const std::string& text) override;
  std::string inputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  std::uint32_t randomSeed() override;
  void changeToProgramFolder() override {}
  void trace(const std::string& line) override { web::trace(line); }

 private:
  void dispatch(const web::Event& e);
  void layOut();
  void paint(bool force);
  void updateCursor();
  // Runs a box until it closes: input goes to it, window timers keep firing.
  void modalLoop(ui::ModalBox& box, bool message);
  // The box is centred on the part of the layout the page shows.
  void placeBox();

  AddressOptions options_;
  CanvasPainter painter_;
  view::ViewScale view_;
  ui::TPoint pointer_{-1, -1};
  GameSession* session_ = nullptr;
  ui::ModalBox* box_ = nullptr;
  int areaWidth_ = 0;
  int areaHeight_ = 0;
  bool closing_ = false;
  bool dirty_ = true;
  bool shown_ = false;
  bool firstPresentTraced_ = false;
  int presents_ = 0;
  int cursorShown_ = 1 << 30;
  double cursorScale_ = 0;
};
