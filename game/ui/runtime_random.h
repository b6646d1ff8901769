#pragma once
// The runtime's random generator: a 32-bit linear congruential generator; Random(N) takes the
// high part of seed * N, so it returns 0 to N - 1. Tests can script the values it returns.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ui {

class TRandom {
 public:
  int Random(int n) {
    if (!Script.empty()) {
      int v = Script.front();
      Script.pop_front();
      if (v < 0 || v >= n) throw std::logic_error("scripted random value out of range");
      Calls.push_back({n, v});
      return v;
    }
    RandSeed = RandSeed * 134775813u + 1u;
    int v = static_cast<int>(
        (static_cast<std::uint64_t>(RandSeed) * static_cast<std::uint32_t>(n)) >> 32);
    if (Logging) Calls.push_back({n, v});
    return v;
  }

  std::uint32_t RandSeed = 0;
  // Values Random returns next, in order, before the generator is used again (tests only).
  std::deque<int> Script;
  // Every scripted call, and every call while Logging is on: (N, value).
  std::vector<std::pair<int, int>> Calls;
  bool Logging = false;
};

}  // namespace ui
