// One scaled present of the 800 x 600 layout into a 1920 x 1080 window (fit: 1440 x 1080 with
// bars) against the unscaled copy, each way the software front end can do it:
//   Sdl*        SDL's software renderer, a texture in the window's format copied into the
//               window surface (what the game did for every frame before it showed changes)
//   Scaler*     our scaler over the whole picture
//   Changes*    a frame of level 5 compared with the one before and only the changed part
//               scaled, as the game now presents on the CPU (the real pictures, all 15 slots
//               walking, so more changes than in level 1)
// The sending of the pixels to the display is not counted (the X server does it).
// Prints each scaled present's CPU time in unscaled copies at the end (CPU time: the machine
// may be shared).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "dx/surface.h"
#include "frame_tick_game.h"
#include "session/frame_changes.h"
#include "session/picture_scaler.h"
#include "session/view_scale.h"

namespace {

constexpr int kWindowW = 1920;
constexpr int kWindowH = 1080;
constexpr int kLayoutW = 800;
constexpr int kLayoutH = 600;
const view::Rect kFit{240, 0, 1440, 1080};
const view::Rect kOne{0, 0, 800, 600};

// A layout with some texture, so nothing is uniform.
std::vector<std::uint32_t> layoutPixels() {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(kLayoutW) * kLayoutH);
  std::mt19937 random(5);
  for (auto& v : p) v = random() | 0xFF000000u;
  return p;
}

// SDL's software renderer drawing into a window-sized surface from a layout texture.
struct SdlPath {
  SDL_Surface* window =
      SDL_CreateRGBSurfaceWithFormat(0, kWindowW, kWindowH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
  SDL_Texture* layout = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                          SDL_TEXTUREACCESS_STREAMING, kLayoutW, kLayoutH);
  explicit SdlPath(SDL_ScaleMode mode) {
    const auto pixels = layoutPixels();
    SDL_UpdateTexture(layout, nullptr, pixels.data(), kLayoutW * 4);
    SDL_SetTextureScaleMode(layout, mode);
  }
  ~SdlPath() {
    SDL_DestroyTexture(layout);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(window);
  }
  void copy(const view::Rect& to) {
    const SDL_Rect dst{to.x, to.y, to.w, to.h};
    SDL_RenderCopy(renderer, layout, nullptr, &dst);
    SDL_RenderFlush(renderer);
  }
};

void BM_SdlUnscaled(benchmark::State& state) {
  SdlPath sdl(SDL_ScaleModeNearest);
  for (auto _ : state) sdl.copy(kOne);
}
BENCHMARK(BM_SdlUnscaled);

void BM_SdlFitLinear(benchmark::State& state) {
  SdlPath sdl(SDL_ScaleModeLinear);
  for (auto _ : state) sdl.copy(kFit);
}
BENCHMARK(BM_SdlFitLinear);

void BM_SdlFitNearest(benchmark::State& state) {
  SdlPath sdl(SDL_ScaleModeNearest);
  for (auto _ : state) sdl.copy(kFit);
}
BENCHMARK(BM_SdlFitNearest);

struct ScalerPath {
  std::vector<std::uint32_t> layout = layoutPixels();
  std::vector<std::uint32_t> window = std::vector<std::uint32_t>(kWindowW * kWindowH);
  view::ConstPixels32 from{layout.data(), kLayoutW, kLayoutH, kLayoutW};
  view::Pixels32 to{window.data(), kWindowW, kWindowH, kWindowW};
};

void BM_ScalerUnscaled(benchmark::State& state) {
  ScalerPath p;
  const view::PictureScaler scaler(kLayoutW, kLayoutH, kOne, view::PictureScaler::Filter::nearest);
  for (auto _ : state) {
    scaler.scale(p.from, p.to, kOne);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScalerUnscaled);

void BM_ScalerFitLinear(benchmark::State& state) {
  ScalerPath p;
  const view::PictureScaler scaler(kLayoutW, kLayoutH, kFit, view::PictureScaler::Filter::linear);
  for (auto _ : state) {
    scaler.scale(p.from, p.to, kFit);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScalerFitLinear);

// Consecutive frames of level 5 in the layout (the playfield at its top), cycled.
struct LevelFrames {
  std::vector<std::vector<std::uint32_t>> frames;
  std::string error;
  LevelFrames() {
    FrameTickGame game;
    if (!game.ready()) {
      error = game.error();
      return;
    }
    for (int i = 0; i < 60; ++i) {
      game.tick();
      std::vector<std::uint32_t> f(static_cast<std::size_t>(kLayoutW) * kLayoutH, 0xFF000000u);
      std::memcpy(f.data(), game.surfaceData(),
                  sizeof(std::uint32_t) * dx::kPlayfieldWidth * dx::kPlayfieldHeight);
      frames.push_back(std::move(f));
    }
  }
};

void changedPresents(benchmark::State& state, const view::Rect& picture,
                     view::PictureScaler::Filter filter) {
  static LevelFrames level;
  if (!level.error.empty()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  std::vector<std::uint32_t> window(kWindowW * kWindowH);
  const view::Pixels32 to{window.data(), kWindowW, kWindowH, kWindowW};
  const view::PictureScaler scaler(kLayoutW, kLayoutH, picture, filter);
  view::FrameChanges changes;
  changes.update({level.frames.back().data(), kLayoutW, kLayoutH, kLayoutW});
  std::size_t i = 0;
  long long pixels = 0;
  for (auto _ : state) {
    const view::ConstPixels32 from{level.frames[i].data(), kLayoutW, kLayoutH, kLayoutW};
    for (const view::Rect& r : changes.update(from)) {
      const view::Rect a = scaler.affected(r);
      scaler.scale(from, to, a);
      pixels += static_cast<long long>(a.w) * a.h;
    }
    benchmark::ClobberMemory();
    i = (i + 1) % level.frames.size();
  }
  state.counters["window px"] =
      benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}

void BM_ChangesUnscaled(benchmark::State& state) {
  changedPresents(state, kOne, view::PictureScaler::Filter::nearest);
}
BENCHMARK(BM_ChangesUnscaled);

void BM_ChangesFitLinear(benchmark::State& state) {
  changedPresents(state, kFit, view::PictureScaler::Filter::linear);
}
BENCHMARK(BM_ChangesFitLinear);

class TimesReporter : public benchmark::ConsoleReporter {
 public:
  TimesReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.run_name.function_name] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto& t = reporter.times;
  auto ratio = [&](const char* a, const char* b) {
    if (!t.count(a) || !t.count(b) || t.at(b) <= 0) return;
    std::cout << a << " / " << b << " = " << t.at(a) / t.at(b) << "\n";
  };
  ratio("BM_SdlFitLinear", "BM_SdlUnscaled");
  ratio("BM_SdlFitNearest", "BM_SdlUnscaled");
  ratio("BM_ScalerFitLinear", "BM_SdlUnscaled");
  ratio("BM_ChangesFitLinear", "BM_SdlUnscaled");
  ratio("BM_ChangesUnscaled", "BM_SdlUnscaled");
  // At 60 frames a second, the share of one core the present alone takes.
  for (const char* name : {"BM_SdlUnscaled", "BM_SdlFitLinear", "BM_ScalerFitLinear",
                           "BM_ChangesFitLinear", "BM_ChangesUnscaled"}) {
    if (t.count(name))
      std::cout << name << " at 60 Hz: " << t.at(name) * 60 / 1e9 * 100 << "% of a core\n";
  }
  return 0;
}
