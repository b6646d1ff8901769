// Composing a full level's sprite world, and one whole frame tick of level 5, against copying the
// surface once. Prints the ratios at the end; the goals are a compose within 3 copies and a tick
// within 1.2 copies.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "dx/sprite_engine.h"
#include "dx/testing/make_picture.h"
#include "frame_tick_game.h"

namespace {

using dx::Picture;
using dx::Pixel;
using dx::rgb;

constexpr Pixel kKey = rgb(255, 0, 255);

// An opaque gradient, like a painted scene.
Picture background() {
  return dx::testing::makePicture("back", 800, 550, [](int x, int y) { return rgb(x, y, x ^ y); });
}

// A keyed picture: an ellipse of colour on the key colour, so rows mix transparent and opaque runs.
Picture figure(const std::string& name, int w, int h, Pixel colour) {
  const double cx = w / 2.0, cy = h / 2.0;
  auto pixelAt = [=](int x, int y) {
    const double u = (x + 0.5 - cx) / cx, v = (y + 0.5 - cy) / cy;
    return u * u + v * v <= 1.0 ? colour + static_cast<Pixel>(x & 7) : kKey;
  };
  return dx::testing::keyed(dx::testing::makePicture(name, w, h, pixelAt), kKey);
}

struct Level {
  Picture back = background();
  Picture soldier = figure("vojak", 50, 100, rgb(40, 80, 40));
  Picture air = figure("air", 130, 42, rgb(120, 120, 130));
  Picture bomb = figure("bomba", 16, 36, rgb(30, 30, 30));
  Picture window = figure("vojak2", 44, 58, rgb(50, 90, 50));
  Picture marker = figure("time", 60, 30, rgb(250, 220, 0));
  dx::TDXSpriteEngine engine;

  // Created in the order the game creates them, every sprite visible and on the playfield.
  Level() {
    auto place = [](dx::TSprite* s, const Picture& p, double x, double y) {
      s->Image = &p;
      s->X = x;
      s->Y = y;
    };
    place(engine.createBackgroundSprite(-2), back, 0, 0);
    place(engine.createImageSprite(), marker, 400, 300);
    place(engine.createImageSprite(), bomb, 600, 200);  // bonus target stand-in
    place(engine.createImageSprite(), air, 370, 50);
    place(engine.createImageSprite(), bomb, 370, 120);
    place(engine.createImageSprite(), window, 686, 290);
    for (int slot = 1; slot <= 15; ++slot)
      place(engine.createImageSprite(), soldier, 30 + slot * 49, 440 + (slot % 3) * 20);
  }
};

void BM_ComposeFrame(benchmark::State& state) {
  Level level;
  dx::Surface surface;
  for (auto _ : state) {
    level.engine.draw(surface);
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeFrame);

void BM_CopySurface(benchmark::State& state) {
  dx::Surface from(800, 550, rgb(1, 2, 3));
  dx::Surface to;
  const std::size_t bytes = 800u * 550u * sizeof(Pixel);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopySurface);

// One frame tick of level 5 with all 15 slots walking (and the frame composed), not presented.
void BM_FrameTick(benchmark::State& state) {
  FrameTickGame game(state.range(0) != 0);
  if (!game.ready()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  for (auto _ : state) {
    game.tick();
    benchmark::DoNotOptimize(game.surfaceData());
    benchmark::ClobberMemory();
  }
}
// Arg 1: the whole tick; arg 0: the moves alone, without composing the frame.
BENCHMARK(BM_FrameTick)->Arg(1)->Arg(0);

// Prints the usual table and keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}  // plain text, readable when piped
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        times[run.run_name.function_name +
              (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
            run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto compose = reporter.times.find("BM_ComposeFrame");
  const auto copy = reporter.times.find("BM_CopySurface");
  if (compose != reporter.times.end() && copy != reporter.times.end() && copy->second > 0) {
    std::cout << "compose / copy = " << compose->second / copy->second << " (goal: at most 3)\n";
  }
  const auto tick = reporter.times.find("BM_FrameTick/1");
  if (tick != reporter.times.end() && copy != reporter.times.end() && copy->second > 0) {
    std::cout << "tick / copy = " << tick->second / copy->second << " (goal: at most 1.2)\n";
  }
  return 0;
}
