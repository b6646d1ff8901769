#include "headless_autoplay.h"

#include <algorithm>
#include <memory>

#include "../headless/null_host.h"
#include "../session/game_driver.h"
#include "../session/recording_host.h"

HeadlessAutoplayResult runHeadlessAutoplay(const std::string& programFolder,
                                           const AutoplayOptions& options, std::uint32_t gameSeed,
                                           long maxTicks, std::FILE* traceOut, Recorder* recorder) {
  // The real picture files, the trace written out rather than kept, and no frames composed.
  NullHost host;
  host.realPictures = true;
  host.traceOut = traceOut;
  host.keepTrace = false;
  host.composeFrames = false;
  host.keepFrames = false;
  host.programFolder = programFolder;
  host.seed = gameSeed;
  std::unique_ptr<RecordingHost> recording;
  if (recorder) recording = std::make_unique<RecordingHost>(host, *recorder);
  ui::TApplication app(recording ? static_cast<Host&>(*recording) : host);
  TForm1 form(app);
  GameDriver driver(app, form, recorder);
  Autoplayer player(options);
  HeadlessAutoplayResult result;

  if (!driver.start()) return result;
  driver.activate();
  while (!app.Terminated() && !host.closed && result.ticks < maxTicks) {
    if (auto a = player.next(form, host.pointer, host.now)) {
      switch (a->kind) {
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
      continue;
    }
    driver.timers();
    if (driver.idleWanted()) {
      std::int64_t before = host.now;
      driver.idle();
      ++result.ticks;
      if (host.now == before) host.now += NullHost::kFrameMs;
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
