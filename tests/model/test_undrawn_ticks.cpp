// The bit-plane ticks against stepLattice + recordMarks cell by cell: for
// lengths around every word boundary, both borders, random masks, switches,
// weights, finished flags, row limits and tick counts, the two routes leave
// every field of the lattice alike (the dirty rows no lower). Both builds
// of the kernel are held to it: the portable one and, on a processor that
// has its extensions, the extended one.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "processor.h"
#include "render/undrawn_ticks.h"
#include "support/test_rng.h"

namespace quorvan {
namespace {

using testing_support::Rng;

void expectSameLattice(const LatticeState& a, const LatticeState& b) {
  EXPECT_EQ(a.directLine, b.directLine);
  EXPECT_EQ(a.directNext, b.directNext);
  EXPECT_EQ(a.dualLine, b.dualLine);
  EXPECT_EQ(a.dualNext, b.dualNext);
  EXPECT_EQ(a.directFinal, b.directFinal);
  EXPECT_EQ(a.dualFinal, b.dualFinal);
  EXPECT_EQ(a.stepCount, b.stepCount);
  EXPECT_EQ(a.stepCallCount, b.stepCallCount);
  EXPECT_EQ(a.directFinished, b.directFinished);
  EXPECT_EQ(a.dualFinished, b.dualFinished);
  EXPECT_EQ(a.directFinishStep, b.directFinishStep);
  EXPECT_EQ(a.dualFinishStep, b.dualFinishStep);
  EXPECT_EQ(a.directSnapshotTaken, b.directSnapshotTaken);
  EXPECT_EQ(a.dualSnapshotTaken, b.dualSnapshotTaken);
  EXPECT_EQ(a.directStateCount, b.directStateCount);
  EXPECT_EQ(a.dualStateCount, b.dualStateCount);
  EXPECT_EQ(a.directBalance, b.directBalance);
  EXPECT_EQ(a.directWeight, b.directWeight);
  EXPECT_EQ(a.dualBalance, b.dualBalance);
  EXPECT_EQ(a.dualWeight, b.dualWeight);
  EXPECT_EQ(a.markRows, b.markRows);
  EXPECT_TRUE(a.directCMarks == b.directCMarks);
  EXPECT_TRUE(a.dualCMarks == b.dualCMarks);
  EXPECT_TRUE(a.directAMarks == b.directAMarks);
  EXPECT_TRUE(a.dualAMarks == b.dualAMarks);
  EXPECT_TRUE(a.directCMarkStep == b.directCMarkStep);
  EXPECT_TRUE(a.dualCMarkStep == b.dualCMarkStep);
  // The planes raise every cell of the line once, to a row no mark of the
  // call lies above: never below the cell's own marks, which is all a reset
  // needs (it rewrites the rows below). Cells past the line are untouched.
  const int length = a.cells();
  for (int q = 0; q < MaxCells; ++q) {
    if (q < length)
      EXPECT_GE(b.dirtyRowsByCell[q], a.dirtyRowsByCell[q]) << "cell " << q;
    else
      EXPECT_EQ(b.dirtyRowsByCell[q], a.dirtyRowsByCell[q]) << "cell " << q;
  }
}

// The builds of the kernel this processor runs: the portable one always.
std::vector<KernelBuilds> kernelBuilds() {
  std::vector<KernelBuilds> k{KernelBuilds::Portable};
  useKernelBuilds(KernelBuilds::Fastest);
  if (runExtendedBuilds()) k.push_back(KernelBuilds::Fastest);
  return k;
}

const char* buildName(KernelBuilds k) { return k == KernelBuilds::Portable ? "portable" : "extended"; }

// Runs the same ticks from `start` by the plain route (into `plain`) and by
// each kernel, and compares.
void expectRoutesAgree(const LatticeState& start, LatticeState& plain, LatticeState& fused,
                       const DrawSwitches& sw, bool testRunning, std::int64_t ticks,
                       std::int32_t repetitions, RunEnd end = RunEnd::Ordinary) {
  plain = start;
  std::int32_t plainCuts = 2;
  const UndrawnTicks a = runUndrawnTicksPlainly(plain, sw, testRunning, plainCuts, ticks, repetitions, end);
  for (KernelBuilds builds : kernelBuilds()) {
    SCOPED_TRACE(buildName(builds));
    fused = start;
    std::int32_t fusedCuts = 2;
    useKernelBuilds(builds);
    const UndrawnTicks b = runUndrawnTicks(fused, sw, testRunning, fusedCuts, ticks, repetitions, end);
    useKernelBuilds(KernelBuilds::Fastest);
    EXPECT_EQ(a.ticks, b.ticks);
    EXPECT_EQ(a.runEnded, b.runEnded);
    EXPECT_EQ(a.statusStep, b.statusStep);
    EXPECT_EQ(plainCuts, fusedCuts);
    expectSameLattice(plain, fused);
  }
}

TEST(UndrawnTicks, BitPlanesLeaveTheLatticeAsTheCellByCellRouteDoes) {
  const int lengths[] = {1, 2, 3, 5, 6, 7, 10, 11, 12, 22, 23, 50, 54, 63, 64, 65, 100, 127, 128, 129, 131};
  auto plain = std::make_unique<LatticeState>();
  auto fused = std::make_unique<LatticeState>();
  auto start = std::make_unique<LatticeState>();
  Rng rng{0x9e3779b97f4a7c15ull};
  for (int length : lengths) {
    for (int variant = 0; variant < 6; ++variant) {
      SCOPED_TRACE(::testing::Message() << "length " << length << " variant " << variant);
      LatticeState& s = *plain;
      s.lineLength = length;
      s.borderMode = rng.coin(70) ? Circle : FrozenA;
      for (int k = 0; k < MaxDistance; ++k) {
        s.mask.left[k] = rng.coin(25);
        s.mask.right[k] = rng.coin(25);
      }
      // Weights start at 0 after a reset; a few cases hold negative ones,
      // whose halves round toward zero.
      const int lowestWeight = rng.coin(15) ? -25 : 0;
      for (int q = 0; q < MaxCells; ++q) {
        s.directLine[q] = static_cast<CellState>(rng.below(3));
        s.dualLine[q] = static_cast<CellState>(rng.below(3));
        s.directWeight[q] = rng.coin(80) ? 0 : lowestWeight + rng.below(40);
        s.dualWeight[q] = rng.coin(80) ? 0 : lowestWeight + rng.below(40);
        s.directBalance[q] = rng.below(9) - 4;
        s.dualBalance[q] = rng.below(9) - 4;
      }
      const std::uint8_t flags[] = {0, 0, 0, 1, 2};
      s.directFinished = flags[rng.below(5)];
      s.dualFinished = flags[rng.below(5)];
      s.directSnapshotTaken = static_cast<std::uint8_t>(rng.below(2));
      s.dualSnapshotTaken = 0;
      s.stepCount = rng.below(4);
      s.reverseTime = rng.coin(15) ? 1 : 0;
      const std::int32_t limits[] = {100, 100, 12, 0, -3, 3003};
      s.markRowLimit = limits[rng.below(6)];
      s.markRows = 0;
      // Rows counted dirty from a reset (0) up to all of them.
      for (auto& d : s.dirtyRowsByCell) d = rng.coin(50) ? 0 : rng.below(MaxRows + 1);

      DrawSwitches sw;
      sw.ordinary = rng.coin(10);
      sw.notPaint = rng.coin(5);
      sw.mA = rng.coin(80);
      sw.mC = rng.coin(80);
      sw.mdA = rng.coin(80);
      sw.mdC = rng.coin(80);
      const bool testRunning = rng.coin(70);
      const std::int32_t repetitions = variant == 5 ? 0 : (rng.coin(60) ? 1 : 2 + rng.below(3));
      const std::int64_t ticks = rng.coin(30) ? 1 + rng.below(5) : 400;

      // A batch's runs end by its own test, and write the status bar every
      // 32 steps.
      const RunEnd end = rng.coin(25) ? RunEnd::Batch : RunEnd::Ordinary;

      *start = s;
      expectRoutesAgree(*start, *plain, *fused, sw, testRunning, ticks, repetitions, end);
      if (::testing::Test::HasFailure()) return;
      // The next case starts from where this one left the marks.
    }
  }
}

// Short lines finish, stir again and finish within a few steps, so many
// starts with several steps a tick meet every order of finishing, marking
// and stepping inside one tick.
TEST(UndrawnTicks, ShortLinesFinishingInsideATickEndAsTheCellByCellRouteLeavesThem) {
  auto plain = std::make_unique<LatticeState>();
  auto fused = std::make_unique<LatticeState>();
  auto start = std::make_unique<LatticeState>();
  Rng rng{0xfeedc0ffee15ull};
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    // A fresh run; the marks stay from the rounds before.
    LatticeState& s = *start;
    s.mask = Mask{};
    s.directWeight.fill(0);
    s.dualWeight.fill(0);
    s.directBalance.fill(0);
    s.dualBalance.fill(0);
    s.directFinished = s.dualFinished = s.directSnapshotTaken = s.dualSnapshotTaken = 0;
    s.lineLength = 3 + rng.below(7);
    s.borderMode = rng.coin(50) ? Circle : FrozenA;
    s.mask.left[0] = rng.coin(70);
    s.mask.right[0] = rng.coin(50);
    s.mask.left[1] = rng.coin(20);
    for (int q = 0; q < s.lineLength; ++q) {
      s.directLine[q] = static_cast<CellState>(rng.below(3));
      s.dualLine[q] = static_cast<CellState>(rng.below(3));
    }
    s.stepCount = rng.below(3);
    s.markRowLimit = rng.coin(20) ? 4 : 100;
    for (auto& d : s.dirtyRowsByCell) d = 0;
    DrawSwitches sw;
    sw.mA = rng.coin(80);
    sw.mC = rng.coin(80);
    sw.mdA = rng.coin(80);
    sw.mdC = rng.coin(80);
    expectRoutesAgree(s, *plain, *fused, sw, rng.coin(50), 1 + rng.below(30), 1 + rng.below(4));
    if (::testing::Test::HasFailure()) return;
  }
}

// A frozen line (A beyond both ends, distances past six ignored) through
// whole runs as the automatic test makes them: lines on both sides of
// every word boundary, masks reaching one end, the other or both, and
// masks whose far boxes a frozen line must not see.
TEST(UndrawnTicks, FrozenLinesRunAsTheCellByCellRouteRunsThem) {
  struct MaskCase {
    const char* what;
    std::initializer_list<int> left, right;
  };
  const MaskCase masks[] = {
      {"start-up mask", {1, 2}, {1}},
      {"left only", {1, 3, 6}, {}},
      {"right only", {}, {2, 5}},
      {"every box", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"far boxes only, which see nothing", {7, 9, 11}, {8, 10}},
  };
  const int lengths[] = {1, 4, 6, 7, 13, 50, 63, 64, 65, 100, 127, 128, 129, 131};
  auto plain = std::make_unique<LatticeState>();
  auto fused = std::make_unique<LatticeState>();
  auto start = std::make_unique<LatticeState>();
  Rng rng{0x51f15eedull};
  for (const MaskCase& m : masks) {
    for (int length : lengths) {
      SCOPED_TRACE(::testing::Message() << m.what << ", length " << length);
      LatticeState& s = *start;
      s = LatticeState{};
      s.lineLength = length;
      s.borderMode = FrozenA;
      s.markRowLimit = 100;
      for (int d : m.left) s.mask.left[d - 1] = true;
      for (int d : m.right) s.mask.right[d - 1] = true;
      for (int q = 0; q < length; ++q) {
        // C cells at both ends, so that the border is met at once.
        s.directLine[q] = q == 0 || q == length - 1 ? C : static_cast<CellState>(rng.below(3));
        s.dualLine[q] = static_cast<CellState>(rng.below(3));
      }
      for (auto& d : s.dirtyRowsByCell) d = 0;
      DrawSwitches sw;
      sw.mA = sw.mC = sw.mdA = sw.mdC = true;
      expectRoutesAgree(s, *plain, *fused, sw, true, 5000, 1);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// A line holding a value the rule never makes keeps it; the planes cannot
// hold it, so such a lattice takes the cell-by-cell route with the same result.
TEST(UndrawnTicks, AStrayCellValueKeepsItsValue) {
  auto plain = std::make_unique<LatticeState>();
  plain->lineLength = 20;
  for (int q = 0; q < 20; ++q) plain->directLine[q] = static_cast<CellState>(q % 3);
  plain->directLine[7] = 9;
  plain->mask.left[0] = plain->mask.right[0] = true;
  auto fused = std::make_unique<LatticeState>(*plain);
  DrawSwitches sw;
  sw.mA = sw.mC = true;
  std::int32_t cutsA = 0, cutsB = 0;
  runUndrawnTicksPlainly(*plain, sw, true, cutsA, 30, 1);
  runUndrawnTicks(*fused, sw, true, cutsB, 30, 1);
  EXPECT_EQ(fused->directLine[7], 9);
  expectSameLattice(*plain, *fused);
}

// Near the end of the counters' range the planes, which add without
// saturating, hand over to the cell-by-cell route in time: both routes end
// alike, with every counter held at its end.
TEST(UndrawnTicks, CountersNearTheirLimitEndAsTheCellByCellRouteLeavesThem) {
  constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
  auto plain = std::make_unique<LatticeState>();
  plain->lineLength = 3;  // C B A turns round the circle for ever
  plain->directLine[0] = C, plain->directLine[1] = B, plain->directLine[2] = A;
  plain->dualLine[0] = C, plain->dualLine[1] = A, plain->dualLine[2] = B;
  plain->mask.left[0] = plain->mask.left[1] = plain->mask.right[0] = true;
  for (int q = 0; q < 3; ++q) {
    plain->directWeight[q] = plain->dualWeight[q] = top - 40 - q;
    plain->directBalance[q] = plain->dualBalance[q] = top - 30;
  }
  plain->stepCount = top - 100;
  auto fused = std::make_unique<LatticeState>(*plain);
  DrawSwitches sw;
  sw.notPaint = true;
  std::int32_t cutsA = 0, cutsB = 0;
  const UndrawnTicks a = runUndrawnTicksPlainly(*plain, sw, false, cutsA, 60, 3);
  std::int64_t ticks = 0;
  while (ticks < 60) ticks += runUndrawnTicks(*fused, sw, false, cutsB, 60 - ticks, 3).ticks;
  EXPECT_EQ(a.ticks, 60);
  expectSameLattice(*plain, *fused);
  EXPECT_EQ(fused->stepCount, top);
  for (int q = 0; q < 3; ++q) EXPECT_EQ(fused->directWeight[q], top);
}

}  // namespace
}  // namespace quorvan
