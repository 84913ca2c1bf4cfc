// The construction brought up to date from the entries a scan noted must be
// the construction from scratch. Trials rarely observe two members of one
// orbit with values that disagree under the symmetries, so the entries here
// are drawn from a few orbits with any values: whichever member the
// completion takes an entry from then shows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "analysis/construction.h"
#include "tables/store.h"

namespace quorvan {
namespace {

std::size_t imageOf(std::size_t p, int n, int kind) {
  std::size_t image = 0, weight = 1;
  for (int k = 0; k < n; ++k, p /= 6, weight *= 6) image += kSymmetry[kind][p % 6] * weight;
  return image;
}

void expectSame(int n, const std::uint8_t* table, const ConstructionState& kept, ConstructionState& scratch,
                const ConstructionOptions& opt) {
  auto rows = std::make_unique<ResolutionTable>();
  auto keptRows = std::make_unique<ResolutionTable>();
  resetTable(*rows, n);
  resetTable(*keptRows, n);
  ConstructionOptions withRows = opt;
  withRows.table1 = rows.get();
  constructTables(n, table, scratch, withRows);
  appendZeroRows(n, kept, *keptRows);
  ASSERT_EQ(kept.valueCounts, scratch.valueCounts);
  ASSERT_EQ(kept.unionCounts, scratch.unionCounts);
  ASSERT_EQ(kept.otherPointHistogram, scratch.otherPointHistogram);
  ASSERT_EQ(kept.firstPointHistogram, scratch.firstPointHistogram);
  ASSERT_EQ(kept.total, scratch.total);
  ASSERT_TRUE(kept.symmetricForN(n) == scratch.symmetricForN(n));
  ASSERT_EQ(keptRows->rowCount, rows->rowCount);
  ASSERT_EQ(std::memcmp(keptRows->rows.data(), rows->rows.data(), sizeof(TableRow) * rows->rowCount), 0);
  PanelTexts panels;
  buildPanelTexts(n, table, kept, opt, panels);
  ASSERT_EQ(panels.text, scratch.panels.text);
}

TEST(ConstructionEntries, AgreeWithTheConstructionFromScratch) {
  auto kept = std::make_unique<ConstructionState>();
  auto scratch = std::make_unique<ConstructionState>();
  std::uint32_t seed = 20261212;
  auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (int n = 7; n <= 9; ++n) {
    for (const bool classPanels : {false, true}) {
      SCOPED_TRACE("N = " + std::to_string(n) + (classPanels ? ", class panels" : ""));
      std::vector<std::uint8_t> table(static_cast<std::size_t>(kPow6[n]), NotSeen);
      ConstructionOptions opt;
      opt.classPanels = classPanels;
      // A few orbits, so that their members are entered again and again.
      std::vector<std::size_t> bases(12);
      for (auto& b : bases) b = rnd() % table.size();
      kept->invalidate();
      updateConstruction(n, table.data(), *kept, classPanels);
      for (int round = 0; round < 12; ++round) {
        const int count = 1 + static_cast<int>(rnd() % 9);
        for (int i = 0; i < count; ++i) {
          const std::size_t p = imageOf(bases[rnd() % bases.size()], n, static_cast<int>(rnd() % 6));
          if (table[p] != NotSeen) continue;
          table[p] = static_cast<std::uint8_t>(rnd() % 6);
          kept->entered.note(static_cast<std::uint32_t>(p));
        }
        updateConstruction(n, table.data(), *kept, classPanels);
        ASSERT_NO_FATAL_FAILURE(expectSame(n, table.data(), *kept, *scratch, opt)) << "round " << round;
      }
    }
  }
}

// More result-0 combinations than a table holds: the first thousand in
// index order are kept, whichever order they were entered in.
TEST(ConstructionEntries, KeepTheFirstThousandZerosInIndexOrder) {
  auto kept = std::make_unique<ConstructionState>();
  auto scratch = std::make_unique<ConstructionState>();
  std::vector<std::uint8_t> table(static_cast<std::size_t>(kPow6[7]), NotSeen);
  updateConstruction(7, table.data(), *kept, false);
  for (int round = 0; round < 3; ++round) {
    for (auto p = static_cast<std::int64_t>(table.size()) - 1 - round; p >= 0; p -= 7 * 97) {
      if (table[p] != NotSeen) continue;
      table[p] = 0;
      kept->entered.note(static_cast<std::uint32_t>(p));
    }
    updateConstruction(7, table.data(), *kept, false);
    ASSERT_NO_FATAL_FAILURE(expectSame(7, table.data(), *kept, *scratch, ConstructionOptions{}));
  }
  EXPECT_EQ(kept->firstZeroCount, TableRows);
  // More entries than the journal has room for: read from scratch.
  for (std::size_t p = 0; p < table.size(); p += 3) {
    if (table[p] != NotSeen) continue;
    table[p] = static_cast<std::uint8_t>(p / 3 % 6);
    kept->entered.note(static_cast<std::uint32_t>(p));
  }
  ASSERT_TRUE(kept->entered.overflowed);
  updateConstruction(7, table.data(), *kept, false);
  ASSERT_NO_FATAL_FAILURE(expectSame(7, table.data(), *kept, *scratch, ConstructionOptions{}));
}

// The rows of result 0 as appendRow takes them one at a time, for every N
// and tables that start empty, part full, nearly full and full: the first N
// values of each row written, the rest of the row and the rows past the
// last kept as they were.
TEST(ConstructionEntries, ZeroRowsAreAppendedAsRowByRow) {
  auto st = std::make_unique<ConstructionState>();
  auto want = std::make_unique<ResolutionTable>();
  auto got = std::make_unique<ResolutionTable>();
  std::uint32_t seed = 77;
  auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  const std::int32_t starts[] = {0, 17, 995, 999, 1000};
  for (int n = MinPoints; n <= MaxPoints; ++n) {
    for (const std::int32_t start : starts) {
      SCOPED_TRACE(::testing::Message() << "N = " << n << ", " << start << " rows before");
      st->firstZeroCount = static_cast<std::int32_t>(rnd() % 1001);
      for (auto& p : st->firstZeros)
        p = static_cast<std::uint32_t>(rnd() % static_cast<std::uint32_t>(kPow6[n]));
      for (auto& row : want->rows)
        for (auto& v : row) v = static_cast<PointValue>(rnd() % 256);
      want->rowCount = start;
      *got = *want;
      for (std::int32_t i = 0; i < st->firstZeroCount; ++i) {
        PointValue d[MaxPoints]{};
        std::uint32_t p = st->firstZeros[static_cast<std::size_t>(i)];
        for (int k = n - 1; k >= 0; --k, p /= 6) d[k] = static_cast<PointValue>(p % 6);
        appendRow(*want, d, n);
      }
      appendZeroRows(n, *st, *got);
      EXPECT_EQ(got->rowCount, want->rowCount);
      EXPECT_TRUE(got->rows == want->rows);
    }
  }
}

}  // namespace
}  // namespace quorvan
