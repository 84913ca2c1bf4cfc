#pragma once
// The kernel tests' own small generator (xorshift): cheap, the same on every
// machine, and apart from the laboratory's, whose sequence is a result.
#include <cstdint>

namespace quorvan::testing_support {

struct Rng {
  std::uint64_t x;
  std::uint32_t next() {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return static_cast<std::uint32_t>(x >> 11);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
  bool coin(int percent) { return below(100) < percent; }
};

}  // namespace quorvan::testing_support
