#pragma once
// The direct analysis: a finished run's marks become point values, and every
// combination seen through the analysis window is entered into the pattern
// table of N together with the value that followed it.
#include <array>
#include <cstdint>
#include <string>

#include "analysis/analysis_state.h"
#include "engine/lattice.h"

namespace quorvan {

// The last record row the analysis reads: markRows kept inside the
// matrices (a row count past the last row would read beyond them; a
// negative one analyses nothing).
int analysedLastRow(std::int32_t markRows);

// Step 1: for rows 0..lastRow and cells 0..cells-1, reduce both step counts
// of every cell to (step - 1) mod 3 (truncated, sign of the dividend) and
// write the point values (-99 where the cell has no mark) and parities.
// The reduction is written back into the lattice's two C-mark step matrices,
// as the grids' drawing and dumps expect: after it those matrices hold
// residues, not steps, so the call is made once per finished record.
void reduceMarkStepsToPointValues(LatticeState& lattice, AnalysisGrids& grids, int lastRow, int cells);

// Where point k of cell x lies in a row of `columns` cells. Positions wrap
// fully around the row (true modulo in 64 bits), so an offset of any size
// names a cell of the row; a position past the matrices' last slot, or a
// row of no columns, names none (-1).
int wrappedPosition(std::int64_t x, std::int64_t offset, std::int64_t columns);

struct Ambiguity {
  int row = 0;
  int cell = 0;
  std::array<int, MaxPoints> values{};
  int old = 0;
  int now = 0;
};

// The text of a grid as the "F(3)x" and "F(2)x" panels show it: one line per
// row 0..lastRow; returns the number of lines.
std::int32_t gridDumpText(const MarkMatrix<std::int16_t>& grid, int lastRow, int cells, std::string& text);

// The message text of an ambiguity for N points.
std::string ambiguityText(int n, const Ambiguity& a);

// Step 3 for N points: rows firstRow..lastRow-1, cells 0..cells-1, with
// wrapping over `columns`. Unseen entries take the observed value (and are
// noted in `journal` when one is given); a disagreeing entry keeps its value
// and is reported to onAmbiguity, which returns whether the scan goes on.
// Returns the number of new entries.
template <typename OnAmbiguity>
int scanRecord(const AnalysisGrids& grids, int n, const std::int32_t* offsets, int firstRow, int lastRow,
               int cells, int columns, std::uint8_t* table, OnAmbiguity&& onAmbiguity,
               EntryJournal* journal = nullptr);

// Everything of the scan that does not depend on the callback.
struct ScanPositions {
  // positions[k][x]: the cell of point k for cell x, or -1.
  std::array<std::array<std::int16_t, MaxCells>, MaxPoints> positions;
  // 6^(N-1-k): the weight of point k in the table index.
  std::array<std::int32_t, MaxPoints> weights;
  // The cells whose points all lie inside the row, in order: no other cell
  // can give a combination.
  std::array<std::int16_t, MaxCells> insideCells;
  int insideCount = 0;
  bool any = false;  // false when no cell has all its points inside the row
};
void preparePositions(int n, const std::int32_t* offsets, int cells, int columns, ScanPositions& out);

namespace detail {

// The scan for a fixed N, so that the points of a combination unroll. A
// combination is read whole and judged once: only 0..5 are point values,
// and anything else (no mark, or a cell no analysis has written) makes it
// no combination. The index is summed in unsigned arithmetic, which may
// wrap harmlessly for a combination that is then dropped.
template <int N, typename OnAmbiguity>
int scanRows(const AnalysisGrids& grids, const ScanPositions& sp, int firstRow, int lastRow,
             std::uint8_t* table, OnAmbiguity& onAmbiguity, EntryJournal* journal) {
  int entered = 0;
  for (int r = firstRow; r < lastRow; ++r) {
    const auto& row = grids.valueGrid[r];
    const auto& next = grids.valueGrid[r + 1];
    for (int i = 0; i < sp.insideCount; ++i) {
      const int x = sp.insideCells[i];
      std::uint32_t index = 0;
      bool outside = false;
      for (int k = 0; k < N; ++k) {
        const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(row[sp.positions[k][x]]));
        outside |= v > 5u;
        index += v * static_cast<std::uint32_t>(sp.weights[k]);
      }
      const auto e = static_cast<std::uint32_t>(static_cast<std::int32_t>(next[x]));
      outside |= e > 5u;
      if (outside) continue;
      std::uint8_t& entry = table[index];
      if (entry == NotSeen) {
        entry = static_cast<std::uint8_t>(e);
        ++entered;
        if (journal) journal->note(index);
      } else if (entry != e) {
        Ambiguity a;
        a.row = r;
        a.cell = x;
        for (int k = 0; k < N; ++k) a.values[k] = row[sp.positions[k][x]];
        a.old = entry;
        a.now = static_cast<int>(e);
        if (!onAmbiguity(a)) return entered;
      }
    }
  }
  return entered;
}

}  // namespace detail

template <typename OnAmbiguity>
int scanRecord(const AnalysisGrids& grids, int n, const std::int32_t* offsets, int firstRow, int lastRow,
               int cells, int columns, std::uint8_t* table, OnAmbiguity&& onAmbiguity,
               EntryJournal* journal) {
  ScanPositions sp;
  preparePositions(n, offsets, cells, columns, sp);
  if (!sp.any) return 0;
  switch (n) {
    case 3: return detail::scanRows<3>(grids, sp, firstRow, lastRow, table, onAmbiguity, journal);
    case 4: return detail::scanRows<4>(grids, sp, firstRow, lastRow, table, onAmbiguity, journal);
    case 5: return detail::scanRows<5>(grids, sp, firstRow, lastRow, table, onAmbiguity, journal);
    case 6: return detail::scanRows<6>(grids, sp, firstRow, lastRow, table, onAmbiguity, journal);
    case 7: return detail::scanRows<7>(grids, sp, firstRow, lastRow, table, onAmbiguity, journal);
    case 8: return detail::scanRows<8>(grids, sp, firstRow, lastRow, table, onAmbiguity, journal);
    case 9: return detail::scanRows<9>(grids, sp, firstRow, lastRow, table, onAmbiguity, journal);
    default: return 0;
  }
}

}  // namespace quorvan
