#pragma once
// The runtime's random generator: a 32-bit linear congruential generator; Random(N) takes the
// high part of seed * N, so it returns 0 to N - 1.
#include <cstdint>

namespace ui {

class TRandom {
 public:
  int Random(int n) {
    RandSeed = RandSeed * 134775813u + 1u;
    return static_cast<int>(
        (static_cast<std::uint64_t>(RandSeed) * static_cast<std::uint32_t>(n)) >> 32);
  }

  std::uint32_t RandSeed = 0;
};

}  // namespace ui
