// buildModeList over 500 modes, against a baseline that only formats the 500 mode texts (the
// least work any listing has to do). The ratio of the two is the figure to watch.
#include <benchmark/benchmark.h>

#include "fakes.h"

using namespace modset;
using namespace modset::testing;

namespace {

constexpr int kModes = 500;

// 500 distinct sizes: the dedupe search meets every earlier entry.
std::vector<ModeSize> distinctSizes() {
  std::vector<ModeSize> modes;
  for (int i = 0; i < kModes; ++i) modes.push_back({640 + 4 * i, 480 + 2 * i});
  return modes;
}

// 50 sizes at 10 rates each, the shape real drivers report.
std::vector<ModeSize> sizesAtRates() {
  std::vector<ModeSize> modes;
  for (int s = 0; s < kModes / 10; ++s) {
    for (int r = 0; r < 10; ++r) modes.push_back({640 + 16 * s, 480 + 8 * s});
  }
  return modes;
}

void Baseline_FormatModeTexts(benchmark::State& state) {
  const auto modes = distinctSizes();
  for (auto _ : state) {
    std::vector<std::string> texts;
    for (const auto& m : modes) texts.push_back(modeText(m));
    benchmark::DoNotOptimize(texts.data());
  }
}

void runBuild(benchmark::State& state, std::vector<ModeSize> modes) {
  Rig rig;
  rig.display.modes = std::move(modes);
  rig.display.desktop = rig.display.modes[rig.display.modes.size() / 2];
  auto form = rig.makeForm();
  for (auto _ : state) {
    form.buildModeList();
    benchmark::DoNotOptimize(rig.list.lines.data());
  }
  state.counters["lines"] = static_cast<double>(rig.list.lines.size());
}

void BuildModeList_500DistinctSizes(benchmark::State& state) {
  runBuild(state, distinctSizes());
}
void BuildModeList_50SizesAt10Rates(benchmark::State& state) {
  runBuild(state, sizesAtRates());
}

}  // namespace

BENCHMARK(Baseline_FormatModeTexts);
BENCHMARK(BuildModeList_500DistinctSizes);
BENCHMARK(BuildModeList_50SizesAt10Rates);
BENCHMARK_MAIN();
