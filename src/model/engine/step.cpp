#include "engine/step.h"

#include <algorithm>
#include <limits>

namespace quorvan {
namespace {

// Next state by current state and whether the cell is fed. Values other than
// C, B and A cannot arise from the rule; should a loaded line hold one, the
// cell keeps it.
struct NextStateTable {
  std::array<std::array<CellState, 2>, 256> next{};
  constexpr NextStateTable() {
    for (int s = 0; s < 256; ++s) next[s] = {static_cast<CellState>(s), static_cast<CellState>(s)};
    next[C] = {B, B};
    next[B] = {C, A};
    next[A] = {A, C};
  }
};
constexpr NextStateTable kNext;

constexpr int kPad = MaxDistance;

// The accumulators and the step count saturate at the ends of their 32-bit
// range instead of wrapping: only a manual run of about a billion steps gets
// there, and from then on the value stays at the end it reached (a balance
// may leave it again in the other direction). Each add is written as a
// clamp first and the add after, so it never overflows and the loop still
// runs as plain vector min/max.
constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kBottom = std::numeric_limits<std::int32_t>::min();

void accumulate(const Line& line, int length, Accumulator& balance, Accumulator& weight) {
  for (int q = 0; q < length; ++q) {
    const bool rest = line[q] == A;
    const std::int32_t b = balance[q], w = weight[q];
    balance[q] = rest ? std::min(b, kTop - 2) + 2 : std::max(b, kBottom + 1) - 1;
    weight[q] = rest ? std::min(w, kTop - 2) + 2 : std::min(w, kTop - 1) + 1;
  }
}

void tallyAndFinish(const Line& line, int length, std::array<std::int32_t, 3>& counts, std::int32_t stepCount,
                    std::uint8_t& finished, std::uint8_t& snapshotTaken, Line& finalCopy,
                    std::int32_t& finishStep) {
  counts = {0, 0, 0};
  for (int q = 0; q < length; ++q)
    if (line[q] <= A) ++counts[line[q]];
  if (counts[C] == 0 && stepCount > 1 && finished == 0) {
    if (snapshotTaken == 0) {
      finalCopy = line;
      snapshotTaken = 1;
    }
    finished = 1;
    finishStep = stepCount;
  }
}

}  // namespace

void advanceLine(Line& line, Line& next, int length, std::int32_t borderMode, const Mask& mask) {
  if (length <= 0) return;
  // One flag per cell, padded by the farthest distance on both sides, so
  // every neighbour test below is a plain shifted read with no modulo.
  std::array<std::uint8_t, MaxCells + 2 * kPad> active{};
  const bool circle = borderMode == Circle;
  if (circle && length >= kPad) {
    // The padding is the line's two ends wrapped around: three block copies,
    // then one pass that turns states into flags.
    std::array<CellState, MaxCells + 2 * kPad> padded;
    std::copy_n(line.begin() + (length - kPad), kPad, padded.begin());
    std::copy_n(line.begin(), length, padded.begin() + kPad);
    std::copy_n(line.begin(), kPad, padded.begin() + kPad + length);
    for (int j = 0; j < length + 2 * kPad; ++j) active[j] = padded[j] == C;
  } else if (circle) {
    // A line shorter than the padding wraps more than once.
    for (int j = 0; j < length + 2 * kPad; ++j) {
      int p = (j - kPad) % length;
      if (p < 0) p += length;
      active[j] = line[p] == C;
    }
  } else {
    for (int q = 0; q < length; ++q) active[q + kPad] = line[q] == C;
  }
  // Beyond either end of a frozen line every cell counts as A, and only
  // distances up to 6 are looked at.
  const int reach = circle ? MaxDistance : 6;
  std::array<std::uint8_t, MaxCells> fed{};
  for (int k = 1; k <= reach; ++k) {
    if (mask.left[k - 1]) {
      const std::uint8_t* src = active.data() + kPad - k;
      for (int q = 0; q < length; ++q) fed[q] |= src[q];
    }
    if (mask.right[k - 1]) {
      const std::uint8_t* src = active.data() + kPad + k;
      for (int q = 0; q < length; ++q) fed[q] |= src[q];
    }
  }
  for (int q = 0; q < length; ++q) next[q] = kNext.next[line[q]][fed[q]];
  std::copy_n(next.begin(), length, line.begin());
}

std::int64_t stepsBeforeSaturation(const LatticeState& s) {
  const std::int64_t top = kTop, bottom = kBottom;
  std::int64_t room = std::min(top - s.stepCount, std::int64_t{s.stepCount} - bottom);
  for (int q = 0; q < s.cells(); ++q) {
    for (const std::int64_t v : {std::int64_t{s.directWeight[q]}, std::int64_t{s.dualWeight[q]},
                                 std::int64_t{s.directBalance[q]}, std::int64_t{s.dualBalance[q]}})
      room = std::min(room, std::min(top - v, v - bottom) / 2);
  }
  return std::max<std::int64_t>(room, 0);
}

void exchangeCB(Line& line, int length) {
  for (int q = 0; q < length; ++q) {
    if (line[q] == C)
      line[q] = B;
    else if (line[q] == B)
      line[q] = C;
  }
}

void stepLattice(LatticeState& s) {
  const int length = s.cells();
  advanceLine(s.directLine, s.directNext, length, s.borderMode, s.mask);
  if (s.directFinished == 0) accumulate(s.directLine, length, s.directBalance, s.directWeight);
  advanceLine(s.dualLine, s.dualNext, length, s.borderMode, s.mask);
  if (s.dualFinished == 0) accumulate(s.dualLine, length, s.dualBalance, s.dualWeight);
  s.stepCount = nextStepCount(s.stepCount, s.reverseTime);
  tallyAndFinish(s.directLine, length, s.directStateCount, s.stepCount, s.directFinished,
                 s.directSnapshotTaken, s.directFinal, s.directFinishStep);
  tallyAndFinish(s.dualLine, length, s.dualStateCount, s.stepCount, s.dualFinished, s.dualSnapshotTaken,
                 s.dualFinal, s.dualFinishStep);
}

}  // namespace quorvan
