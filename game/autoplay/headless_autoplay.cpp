#include "headless_autoplay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../headless/null_host.h"
#include "../session/game_session.h"

namespace {

// Nobody reads a box of the headless demo: it closes at once, and the recording notes its
// closing as a window's does, so the run replays.
class DemoHost : public NullHost {
 public:
  void showMessage(const std::string& caption, const std::string& text) override {
    NullHost::showMessage(caption, text);
    if (driver) driver->closeBox();
  }
  GameDriver* driver = nullptr;
};

}  // namespace

HeadlessAutoplayResult runHeadlessAutoplay(const std::string& programFolder,
                                           const AutoplayOptions& options, std::uint32_t gameSeed,
                                           long maxTicks, std::FILE* traceOut, Recorder* recorder) {
  // The real picture files, the trace written out rather than kept, and no frames composed.
  DemoHost host;
  host.realPictures = true;
  host.traceOut = traceOut;
  host.keepTrace = false;
  host.composeFrames = false;
  host.keepFrames = false;
  host.programFolder = programFolder;
  host.seed = gameSeed;
  GameSession session(host, recorder, &options);
  host.driver = &session.driver();
  HeadlessAutoplayResult result;

  if (!session.start()) return result;
  session.activate();
  std::int64_t before = 0;
  const PassHooks hooks{nullptr, [&] { before = host.now; }, nullptr};
  // A game that never reaches a level (the menu picture missing) runs no frame tick: ten
  // minutes on the fake clock without one end the run (the screens between levels take seconds).
  constexpr std::int64_t kStuckMs = 600000;
  std::int64_t lastTickAt = host.now;
  while (!session.ended() && !host.closed && result.ticks < maxTicks &&
         host.now - lastTickAt < kStuckMs) {
    const std::vector<DemoInput> input = session.demoInput(host.now);
    for (const DemoInput& in : input) {
      if (in.kind != DemoInput::Key) host.pointer = {in.x, in.y};
      switch (in.kind) {
        case DemoInput::Move:
          session.mouseMove(in.x, in.y);
          break;
        case DemoInput::Press:
          session.mouseDown(in.x, in.y, in.button);
          break;
        case DemoInput::Release:
          session.mouseUp(in.x, in.y, in.button);
          break;
        case DemoInput::Key:
          session.key(in.key);
          break;
      }
    }
    if (!input.empty()) continue;
    const PassResult r = session.pass(host.now, hooks);
    if (r.ticked) {
      ++result.ticks;
      lastTickAt = host.now;
      if (host.now == before) host.now += NullHost::kFrameMs;
      continue;
    }
    // Nothing to draw: on to the next timer or the demo's next look at the screen.
    host.now = std::max(*r.wakeAt, host.now + 1);
  }
  result.finished = (session.ended() && !session.demoStopped()) || host.closed;
  result.wins = session.autoplayer()->wins();
  const bool ok = options.loop ? result.ticks >= maxTicks : result.finished && result.wins > 0;
  result.status = ok ? 0 : 1;
  session.driver().frontTrace("exit " + std::to_string(result.status));
  return result;
}
