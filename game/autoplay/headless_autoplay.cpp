#include "headless_autoplay.h"

#include <algorithm>
#include <memory>

#include "../headless/headless_host.h"
#include "../jpeg/jpeg_reader.h"
#include "../session/game_driver.h"
#include "../session/recording_host.h"

namespace {

// The headless host with the real picture files, the trace written out rather than kept, and
// no frames composed.
class AutoplayHost : public HeadlessHost {
 public:
  explicit AutoplayHost(std::FILE* out) : out_(out) {}
  dx::Picture loadJpeg(const std::string& fileName) override { return dx::loadJpeg(fileName); }
  void trace(const std::string& line) override {
    if (out_) std::fprintf(out_, "%s\n", line.c_str());
  }
  bool wantsPixels() const override { return false; }
  // Nobody reads the box: it closes at once, and the recording notes its closing as a window's
  // does.
  void showMessage(const std::string& caption, const std::string& text) override {
    HeadlessHost::showMessage(caption, text);
    if (driver) driver->closeBox();
  }
  void presentFrame(const dx::Surface&) override {
    ++presents;
    now = (now / kFrameMs + 1) * kFrameMs;
  }

  GameDriver* driver = nullptr;

 private:
  std::FILE* out_;
};

}  // namespace

HeadlessAutoplayResult runHeadlessAutoplay(const std::string& programFolder,
                                           const AutoplayOptions& options, std::uint32_t gameSeed,
                                           long maxTicks, std::FILE* traceOut, Recorder* recorder) {
  AutoplayHost host(traceOut);
  host.programFolder = programFolder;
  host.seed = gameSeed;
  std::unique_ptr<RecordingHost> recording;
  if (recorder) recording = std::make_unique<RecordingHost>(host, *recorder);
  ui::TApplication app(recording ? static_cast<Host&>(*recording) : host);
  TForm1 form(app);
  GameDriver driver(app, form, recorder);
  host.driver = &driver;
  Autoplayer player(options);
  HeadlessAutoplayResult result;

  if (!driver.start()) return result;
  driver.activate();
  // A game that never reaches a level (the menu picture missing) runs no frame tick: ten
  // minutes on the fake clock without one end the run (the screens between levels take seconds).
  constexpr std::int64_t kStuckMs = 600000;
  std::int64_t lastTickAt = host.now;
  while (!app.Terminated() && !host.closed && result.ticks < maxTicks &&
         host.now - lastTickAt < kStuckMs) {
    if (auto a = player.next(form, host.pointer, host.now)) {
      switch (a->kind) {
        case AutoAction::Stop:
          app.ShowError(player.stopReason());
          break;
        case AutoAction::Key:
          driver.key(a->key);
          break;
        case AutoAction::Move:
          host.pointer = {a->x, a->y};
          driver.mouseMove(a->x, a->y);
          break;
        case AutoAction::LeftClick:
        case AutoAction::RightClick: {
          if (host.pointer.X != a->x || host.pointer.Y != a->y) {
            host.pointer = {a->x, a->y};
            driver.mouseMove(a->x, a->y);
          }
          auto b = a->kind == AutoAction::LeftClick ? ui::TMouseButton::mbLeft
                                                    : ui::TMouseButton::mbRight;
          driver.mouseDown(a->x, a->y, b);
          driver.mouseUp(a->x, a->y, b);
          break;
        }
      }
      if (a->kind == AutoAction::Stop) break;
      continue;
    }
    driver.timers();
    if (driver.idleWanted()) {
      std::int64_t before = host.now;
      driver.idle();
      ++result.ticks;
      lastTickAt = host.now;
      if (host.now == before) host.now += HeadlessHost::kFrameMs;
      continue;
    }
    // Nothing to draw: on to the next timer, looking at the screen every 10 ms.
    std::int64_t step = host.now + 10;
    if (auto due = app.NextTimerDue()) step = std::min(step, std::max(*due, host.now + 1));
    host.now = step;
  }
  result.finished = app.Terminated() || host.closed;
  result.wins = player.wins();
  driver.frontTrace(std::string("exit ") + (result.finished ? "0" : "1"));
  return result;
}
