#include "headless_autoplay.h"

#include <algorithm>
#include <vector>

#include "../headless/headless_host.h"
#include "../jpeg/jpeg_reader.h"
#include "../session/game_session.h"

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
  void presentFrame(const dx::Surface&) override {
    ++presents;
    now = (now / kFrameMs + 1) * kFrameMs;
  }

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
      if (host.now == before) host.now += HeadlessHost::kFrameMs;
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
