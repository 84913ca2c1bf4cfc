// The direct analysis's two kernels against literal versions, in each of
// their builds (see processor.h):
// - the point-value build against 64-bit arithmetic cell by cell, on rows
//   of every width the reduction picks;
// - the scan against a version that looks every point up by its wrapped
//   position, one cell at a time: for random grids, window sizes, offsets
//   (huge ones included), row widths on both sides of the matrices' width
//   and tables already partly filled, both enter the same entries in the
//   same order and report the same ambiguities.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "analysis/direct_analysis.h"
#include "processor.h"
#include "support/test_rng.h"

namespace quorvan {
namespace {

using testing_support::Rng;

struct Seen {
  int row, cell, old, now;
  std::array<int, MaxPoints> values;
  bool operator==(const Seen&) const = default;
};

struct Outcome {
  int entered = 0;
  std::vector<Seen> ambiguities;
  std::vector<std::uint32_t> journal;
};

Outcome literalScan(const AnalysisGrids& g, int n, const std::int32_t* offsets, int firstRow, int lastRow,
                    int cells, int columns, std::uint8_t* table, int stopAfter) {
  Outcome out;
  for (int r = firstRow; r < lastRow; ++r)
    for (int x = 0; x < cells; ++x) {
      std::uint32_t index = 0;
      bool ok = true;
      std::array<int, MaxPoints> values{};
      for (int k = 0; k < n; ++k) {
        const int q = wrappedPosition(x, offsets[k], columns);
        const int v = q < 0 ? -1 : g.valueGrid[r][q];
        ok = ok && v >= 0 && v <= 5;
        values[k] = v;
        index = index * 6 + static_cast<std::uint32_t>(v);
      }
      const int e = g.valueGrid[r + 1][x];
      if (!ok || e < 0 || e > 5) continue;
      std::uint8_t& entry = table[index];
      if (entry == NotSeen) {
        entry = static_cast<std::uint8_t>(e);
        ++out.entered;
        out.journal.push_back(index);
      } else if (entry != e) {
        out.ambiguities.push_back(Seen{r, x, entry, e, values});
        if (static_cast<int>(out.ambiguities.size()) == stopAfter) return out;
      }
    }
  return out;
}

// Runs `body` once for each build of the kernels this processor runs.
template <typename Body>
void forEachBuild(Body&& body) {
  for (KernelBuilds builds : {KernelBuilds::Portable, KernelBuilds::Fastest}) {
    SCOPED_TRACE(builds == KernelBuilds::Portable ? "portable build" : "fastest build");
    useKernelBuilds(builds);
    body();
    useKernelBuilds(KernelBuilds::Fastest);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(PointValues, EveryRowWidthGivesTheValuesOfWideArithmetic) {
  constexpr int kRows = 60;
  constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
  auto start = std::make_unique<LatticeState>();
  auto startGrids = std::make_unique<AnalysisGrids>();
  Rng rng{0x1234567887654321ull};
  for (int r = 0; r < kRows; ++r) {
    // Rows of small steps, of steps at both edges of 16 bits (step - 1
    // still fits), of steps just past them, of 32 bits and with the
    // smallest int32 (whose step - 1 only 64 bits hold).
    const int kind = r % 5;
    for (int x = 0; x < MaxCells; ++x) {
      auto step = [&]() -> std::int32_t {
        const int pick = rng.below(10);
        if (pick < 5 || kind == 0) return rng.below(400) - 1;
        const std::int32_t inside[] = {-32767, -32766, 32767, 32768};
        if (kind == 1) return inside[rng.below(4)];
        if (kind == 2) return pick < 8 ? inside[rng.below(4)] : rng.coin(50) ? -32768 : 32769;
        if (kind == 3)
          return pick < 8 ? static_cast<std::int32_t>(std::int64_t{rng.next()} - (std::int64_t{1} << 31))
                          : highest;
        return pick < 7 ? lowest : lowest + rng.below(3);
      };
      start->directCMarkStep[r][x] = step();
      start->dualCMarkStep[r][x] = step();
      start->directCMarks[r][x] = rng.coin(40) ? 1 : 0;
      start->dualCMarks[r][x] = rng.coin(40) ? 1 : 0;
      startGrids->parityGrid[r][x] = static_cast<std::int16_t>(rng.below(5) - 1);
    }
  }
  const int cellChoices[] = {0, 1, 7, 50, 131, 150};
  for (int cells : cellChoices) {
    SCOPED_TRACE(::testing::Message() << cells << " cells");
    forEachBuild([&] {
      auto lattice = std::make_unique<LatticeState>(*start);
      auto grids = std::make_unique<AnalysisGrids>(*startGrids);
      reduceMarkStepsToPointValues(*lattice, *grids, kRows - 1, cells);
      for (int r = 0; r < kRows; ++r)
        for (int x = 0; x < MaxCells; ++x) {
          const std::int64_t d = std::int64_t{start->directCMarkStep[r][x]} - 1;
          const std::int64_t u = std::int64_t{start->dualCMarkStep[r][x]} - 1;
          const bool dm = start->directCMarks[r][x] != 0, um = start->dualCMarks[r][x] != 0;
          const bool inside = x < cells;
          std::int64_t value = startGrids->valueGrid[r][x], parity = startGrids->parityGrid[r][x];
          std::int64_t dStep = start->directCMarkStep[r][x], uStep = start->dualCMarkStep[r][x];
          if (inside) {
            value = um ? u % 3 + 3 : dm ? d % 3 : -99;
            if (dm) parity = d % 2;
            if (um) parity = u % 2 + 2;
            dStep = d % 3;
            uStep = u % 3;
          }
          ASSERT_EQ(grids->valueGrid[r][x], value) << "row " << r << " cell " << x;
          ASSERT_EQ(grids->parityGrid[r][x], parity) << "row " << r << " cell " << x;
          ASSERT_EQ(lattice->directCMarkStep[r][x], dStep) << "row " << r << " cell " << x;
          ASSERT_EQ(lattice->dualCMarkStep[r][x], uStep) << "row " << r << " cell " << x;
        }
    });
  }
}

TEST(DirectScan, EntersAndReportsAsTheLiteralScanDoes) {
  auto grids = std::make_unique<AnalysisGrids>();
  Rng rng{0x2545f4914f6cdd1dull};
  const int cellChoices[] = {0, 1, 3, 11, 50, 64, 131, 150};
  for (int round = 0; round < 160; ++round) {
    const int n = MinPoints + round % (MaxPoints - MinPoints + 1);
    const int cells = cellChoices[rng.below(8)];
    // Rows narrower, as wide and wider than the line, up to past the
    // matrices, and rows of no columns at all.
    const int columnChoices[] = {cells, cells, std::max(cells - 3, 1), cells + 7, 150, 151, 160, 997, 0, -4};
    const int columns = columnChoices[rng.below(10)];
    std::int32_t offsets[OffsetSlots] = {};
    for (int k = 1; k < n; ++k) {
      const int kind = rng.below(10);
      offsets[k] = kind < 7    ? rng.below(23) - 11
                   : kind == 7 ? static_cast<std::int32_t>(std::int64_t{rng.next()} - (std::int64_t{1} << 31))
                   : kind == 8 ? std::numeric_limits<std::int32_t>::min()
                               : std::numeric_limits<std::int32_t>::max();
    }
    const int rows = 1 + rng.below(12);
    const int marked = rng.below(100);
    for (int r = 0; r <= rows; ++r)
      for (int x = 0; x < MaxCells; ++x) {
        const int pick = rng.below(100);
        grids->valueGrid[r][x] = static_cast<std::int16_t>(pick < marked   ? rng.below(6)
                                                           : pick % 4 == 0 ? -99
                                                           : pick % 4 == 1 ? -1 - rng.below(2)
                                                           : pick % 4 == 2 ? 6 + rng.below(300)
                                                                           : -30000);
      }
    // A table already holding entries, so that both new entries and
    // disagreements arise; a small window's table is mostly full.
    std::vector<std::uint8_t> literal(static_cast<std::size_t>(kPow6[n]), NotSeen);
    for (auto& e : literal)
      if (rng.coin(n <= 4 ? 60 : 2)) e = static_cast<std::uint8_t>(rng.below(6));
    const int stopAfter = rng.coin(20) ? 1 + rng.below(3) : -1;
    const int firstRow = rng.below(2);
    SCOPED_TRACE(::testing::Message()
                 << "round " << round << " n " << n << " cells " << cells << " columns " << columns);

    const std::vector<std::uint8_t> before = literal;
    const Outcome want =
        literalScan(*grids, n, offsets, firstRow, rows, cells, columns, literal.data(), stopAfter);
    forEachBuild([&] {
      std::vector<std::uint8_t> fast = before;
      Outcome got;
      EntryJournal journal;
      got.entered = scanRecord(
          *grids, n, offsets, firstRow, rows, cells, columns, fast.data(),
          [&](const Ambiguity& a) {
            got.ambiguities.push_back(Seen{a.row, a.cell, a.old, a.now, a.values});
            return static_cast<int>(got.ambiguities.size()) != stopAfter;
          },
          &journal);
      got.journal = journal.entries;
      EXPECT_EQ(got.entered, want.entered);
      EXPECT_EQ(got.journal, want.journal);
      ASSERT_EQ(got.ambiguities.size(), want.ambiguities.size());
      for (std::size_t i = 0; i < want.ambiguities.size(); ++i)
        EXPECT_TRUE(got.ambiguities[i] == want.ambiguities[i]) << i;
      EXPECT_TRUE(fast == literal);
    });
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace quorvan
