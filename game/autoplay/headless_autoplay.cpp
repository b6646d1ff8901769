#include "headless_autoplay.h"

#include <algorithm>
#include <vector>

#include "../headless/null_host.h"
#include "../session/game_session.h"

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
  GameSession session(host, recorder, &options);
  HeadlessAutoplayResult result;

  if (!session.start()) return result;
  session.activate();
  std::int64_t before = 0;
  const PassHooks hooks{nullptr, [&] { before = host.now; }};
  while (!session.ended() && !host.closed && result.ticks < maxTicks) {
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
      if (host.now == before) host.now += NullHost::kFrameMs;
      continue;
    }
    // Nothing to draw: on to the next timer or the demo's next look at the screen.
    host.now = std::max(*r.wakeAt, host.now + 1);
  }
  result.finished = session.ended() || host.closed;
  result.wins = session.autoplayer()->wins();
  session.driver().frontTrace(std::string("exit ") + (result.finished ? "0" : "1"));
  return result;
}
