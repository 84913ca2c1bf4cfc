#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/lattice.h"

namespace quorvan {

// Advances one line in place by the step rule (reads only `line`).
void advanceLine(Line& line, Line& next, int length, std::int32_t borderMode, const Mask& mask);

// One unit of time for both automata: advance, accumulate, move the clock,
// tally the states and detect finishes.
void stepLattice(LatticeState& s);

// The step count after one more step, forwards or (in reverse time)
// backwards, held at the ends of its range rather than wrapping.
constexpr std::int32_t nextStepCount(std::int32_t count, std::uint8_t reverseTime) {
  constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
  return reverseTime ? std::max(count, bottom + 1) - 1 : std::min(count, top - 1) + 1;
}

// One more call of the step handler counted, held at the top of the range.
inline void countStepCall(LatticeState& s) {
  if (s.stepCallCount < std::numeric_limits<std::int32_t>::max()) ++s.stepCallCount;
}

// The steps the lattice can certainly take before a weight, a balance or
// the step count would reach the end of its 32-bit range (each moves by at
// most 2 a step). Below this bound the saturating adds never saturate, so
// a route that adds without them (the bit planes) may run that far.
std::int64_t stepsBeforeSaturation(const LatticeState& s);

// Exchanges C and B in cells 0..length-1 (A stays): the backward step and
// "Reverse" rest on it.
void exchangeCB(Line& line, int length);

}  // namespace quorvan
