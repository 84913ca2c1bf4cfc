#pragma once
// The one source of random numbers, shared by every subsystem that draws:
// the random line, the automatic test's trials and the batch.
#include <cstdint>

namespace quorvan {

// The 32-bit linear congruential generator every random choice draws from.
struct Generator {
  std::uint32_t randomState = 1;

  // A value in 0..32767: bits 16..30 of the next state.
  std::int32_t nextRandom() {
    randomState = randomState * 22695477u + 1u;
    return static_cast<std::int32_t>((randomState >> 16) & 0x7FFFu);
  }

  // Seeds from the calendar time in whole seconds and discards one value.
  void reseedFromClock(std::uint32_t secondsNow) {
    randomState = secondsNow;
    nextRandom();
  }
};

// A seed for one piece of an experiment (an atlas cell, a point of a sweep)
// from the experiment's seed and the piece's own key, so that a piece gets
// the same numbers however the work is split over jobs and machines.
inline std::uint32_t derivedSeed(std::uint32_t base, std::uint64_t key) {
  // SplitMix64's finaliser: nearby keys give unrelated seeds.
  std::uint64_t z = (std::uint64_t{base} << 32 ^ key) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace quorvan
