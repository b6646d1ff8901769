// cinegard in a web browser: reads the page's address, plays one session on the page's canvas
// and hands the page the recording, if one was asked for, and the program's end.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "address_options.h"
#include "browser.h"
#include "canvas_painter.h"
#include "memo_rows.h"
#include "session/launch_options.h"
#include "session/recorder.h"
#include "web_host.h"

namespace {

// The recording lives in the page's memory file system until it is downloaded.
constexpr const char* kRecording = "/cinegard.rec";

// The running game's host, for the tests' reports.
WebHost* runningHost = nullptr;

}  // namespace

// The page's download button: the recording so far (its lines are flushed first).
extern "C" EMSCRIPTEN_KEEPALIVE void cinegard_offer_recording() {
  std::fflush(nullptr);
  web::offerRecording(kRecording);
}

// Every memo text's rows as the page lays them out, kept as cinegardPage.reports.memoRows (a
// test compares them with the Linux build's).
extern "C" EMSCRIPTEN_KEEPALIVE void cinegard_memo_rows() {
  CanvasPainter measurer;
  web::keepReport("memoRows", memoRowsReport(measurer));
}

// The playfield's tiles as the game last composed them, kept as
// cinegardPage.reports.playfieldTiles (a test compares them with the canvas).
extern "C" EMSCRIPTEN_KEEPALIVE void cinegard_playfield_tiles() {
  web::keepReport("playfieldTiles", runningHost ? runningHost->painter().playfieldTiles() : "");
}

// Draws the canvas again whole from the last paint's steps (a test compares the canvas before
// and after: drawing only what changed must leave it the same).
extern "C" EMSCRIPTEN_KEEPALIVE void cinegard_redraw_whole() {
  if (runningHost) runningHost->painter().finish(true);
}

int main() {
  std::string problem;
  const AddressOptions options = parseAddressOptions(web::query(), problem);
  if (!problem.empty()) web::notice(problem);
  std::unique_ptr<Recorder> recorder;
  if (options.record && !openRecorder(kRecording, recorder)) recorder.reset();
  SessionSetup setup;
  setup.recorder = recorder.get();
  setup.tickRate = options.tickRate;
  if (options.autoplay) {
    AutoplayOptions play;
    play.seed = options.fixedSeed ? options.seed : static_cast<std::uint32_t>(web::nowMs());
    setup.demo = play;
  }
  int status = 1;
  {
    WebHost host(options);
    GameSession session(host, setup);
    runningHost = &host;
    status = host.run(session);
    runningHost = nullptr;
  }
  if (recorder) {
    recorder->finish();
    recorder.reset();
    web::offerRecording(kRecording);
  }
  web::ended(status);
  return status;
}
