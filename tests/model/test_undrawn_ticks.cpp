// The bit-plane ticks against stepLattice + recordMarks cell by cell: for
// lengths around every word boundary, both borders, random masks, switches,
// weights, finished flags, row limits and tick counts, the two routes leave
// every field of the lattice alike.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "render/undrawn_ticks.h"

namespace quorvan {
namespace {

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
  EXPECT_EQ(a.dirtyRowsByCell, b.dirtyRowsByCell);
  EXPECT_TRUE(a.directCMarks == b.directCMarks);
  EXPECT_TRUE(a.dualCMarks == b.dualCMarks);
  EXPECT_TRUE(a.directAMarks == b.directAMarks);
  EXPECT_TRUE(a.dualAMarks == b.dualAMarks);
  EXPECT_TRUE(a.directCMarkStep == b.directCMarkStep);
  EXPECT_TRUE(a.dualCMarkStep == b.dualCMarkStep);
}

TEST(UndrawnTicks, BitPlanesLeaveTheLatticeAsTheCellByCellRouteDoes) {
  const int lengths[] = {1, 2, 3, 5, 6, 7, 10, 11, 12, 22, 23, 50, 54, 63, 64, 65, 100, 127, 128, 129, 131};
  auto plain = std::make_unique<LatticeState>();
  auto fused = std::make_unique<LatticeState>();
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
      for (int q = 0; q < MaxCells; ++q) {
        s.directLine[q] = static_cast<CellState>(rng.below(3));
        s.dualLine[q] = static_cast<CellState>(rng.below(3));
        s.directWeight[q] = rng.coin(80) ? 0 : rng.below(40);
        s.dualWeight[q] = rng.coin(80) ? 0 : rng.below(40);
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

      DrawSwitches sw;
      sw.ordinary = rng.coin(10);
      sw.notPaint = rng.coin(5);
      sw.mA = rng.coin(80);
      sw.mC = rng.coin(80);
      sw.mdA = rng.coin(80);
      sw.mdC = rng.coin(80);
      const bool testRunning = rng.coin(70);
      const std::int32_t repetitions = variant == 5 ? 0 : (rng.coin(75) ? 1 : 3);
      const std::int64_t ticks = rng.coin(30) ? 1 + rng.below(5) : 400;

      *fused = *plain;
      std::int32_t plainCuts = 2, fusedCuts = 2;
      const UndrawnTicks a = runUndrawnTicksPlainly(*plain, sw, testRunning, plainCuts, ticks, repetitions);
      const UndrawnTicks b = runUndrawnTicks(*fused, sw, testRunning, fusedCuts, ticks, repetitions);
      EXPECT_EQ(a.ticks, b.ticks);
      EXPECT_EQ(a.runEnded, b.runEnded);
      EXPECT_EQ(plainCuts, fusedCuts);
      expectSameLattice(*plain, *fused);
      if (::testing::Test::HasFailure()) return;
      // The next case starts from where this one left the marks.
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
