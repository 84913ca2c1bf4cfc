#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/lattice.h"
#include "values.h"

namespace quorvan {

inline constexpr std::uint8_t NotSeen = 255;

// 6^n for n = 0..9.
inline constexpr std::array<std::int32_t, 10> kPow6 = {1,    6,     36,     216,     1296,
                                                       7776, 46656, 279936, 1679616, 10077696};

// One flat byte table per N = 3..9, 6^N entries each.
// A table holds zeros until first used, as every record does at start; it
// takes its memory (up to 10 MB for N = 9) only then, so a laboratory that
// works with one N (an atlas cell, a sweep point) pays for that one alone.
struct PatternTables {
  std::vector<std::uint8_t>& forN(int n) const {
    std::vector<std::uint8_t>& t = tables[n - MinPoints];
    if (t.empty()) t.assign(kPow6[n], 0);
    return t;
  }
  mutable std::array<std::vector<std::uint8_t>, MaxPoints - MinPoints + 1> tables;
};

// What the direct analysis makes of a record, kept between analyses.
struct AnalysisGrids {
  // Before any analysis the value grid holds no value, so the "F(3)" grid
  // draws nothing. The parity grid is written only where a cell has a mark
  // and keeps the rest: a cell never written holds 0, as every record does
  // at start.
  AnalysisGrids() {
    for (auto& row : valueGrid) row.fill(-99);
    for (auto& row : parityGrid) row.fill(0);
  }
  MarkMatrix<std::int16_t> valueGrid;
  MarkMatrix<std::int16_t> parityGrid;
};

// The six result panels' texts as one construction builds them, lines
// joined by '\n'. The strings keep their capacity from one construction to
// the next.
struct PanelTexts {
  std::array<std::string, 6> text;
  std::array<std::int32_t, 6> lines{};
  void clear() {
    for (auto& t : text) t.clear();
    lines.fill(0);
  }
  void add(int panel, const char* line, std::size_t length) {
    std::string& t = text[panel];
    if (lines[panel] > 0) t.push_back('\n');
    t.append(line, length);
    ++lines[panel];
  }
  void add(int panel, const std::string& line) { add(panel, line.data(), line.size()); }
};

// The pattern-table entries a scan entered, in the order it entered them,
// so that the next construction can bring its results up to date from them
// alone. Its room is taken once; a scan that enters more than that marks it
// overflowed and the construction starts from scratch.
struct EntryJournal {
  static constexpr std::size_t Capacity = std::size_t{1} << 16;
  EntryJournal() { entries.reserve(Capacity); }
  void note(std::uint32_t index) {
    if (entries.size() < Capacity)
      entries.push_back(index);
    else
      overflowed = true;
  }
  void clear() {
    entries.clear();
    overflowed = false;
  }
  std::vector<std::uint32_t> entries;
  bool overflowed = false;
};

// The table construction's symmetric completion and counters.
struct ConstructionState {
  // The completion of N = 5..9, zeros until first used (see PatternTables).
  std::vector<std::uint8_t>& symmetricForN(int n) const {
    std::vector<std::uint8_t>& t = symmetric[n - 5];
    if (t.empty()) t.assign(kPow6[n], 0);
    return t;
  }
  mutable std::array<std::vector<std::uint8_t>, MaxPoints - 4> symmetric;  // N = 5..9

  std::array<std::int32_t, 6> valueCounts{};
  std::array<std::int32_t, 3> unionCounts{};
  std::array<std::int32_t, 6> otherPointHistogram{};
  std::array<std::int32_t, 6> firstPointHistogram{};
  std::int32_t total = 0;
  std::int32_t lastZeroFirstIsOne = 0;
  // Every construction starts its counts and panels from nothing.
  void resetCounts() {
    valueCounts.fill(0);
    unionCounts.fill(0);
    otherPointHistogram.fill(0);
    firstPointHistogram.fill(0);
    total = 0;
    lastZeroFirstIsOne = 0;
    panels.clear();
  }
  // kept from one construction to the next
  std::int32_t previousTotal = 0;
  std::array<std::int32_t, 3> previousUnionCounts{};
  std::int32_t bestRows = 0;
  std::int32_t bestSeedCount = 1;
  std::int32_t bestGain = 1;
  std::int32_t unionGain = 1;

  // What the last construction read, so that the next one can start from
  // its results: the N they describe (0: none, start from scratch), the
  // entries entered since, the first result-0 combinations in index order
  // (the rows of tables 1 and 2), and "U 0".."U 2" before N = 7 raises
  // "U 0" by its listed completion zeros.
  int currentN = 0;
  EntryJournal entered;
  std::array<std::uint32_t, 1000> firstZeros{};
  std::int32_t firstZeroCount = 0;
  std::array<std::int32_t, 3> observedUnionCounts{};
  // Anything but a journaled scan that writes a pattern table must call this.
  void invalidate() {
    currentN = 0;
    entered.clear();
  }

  PanelTexts panels;
  std::string lineBuffer;  // scratch line for slower builders (tests, benchmarks)
};

}  // namespace quorvan
