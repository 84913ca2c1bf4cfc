#pragma once
// The direct analysis: a finished run's marks become point values, and every
// combination seen through the analysis window is entered into the pattern
// table of N together with the value that followed it.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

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

// The part of the scan that does not depend on the callback: each row's
// combinations worked out for the whole row at once. Point values are
// copied into a byte row that repeats its start after its end, so that every
// point of every cell, wrapped or not, is a plain read at a fixed distance
// from the cell, and the table index of a whole row is one loop the
// compiler turns into vector code. The table itself is then visited cell by
// cell in the original order, since the first writer of an entry wins and
// ambiguities are reported as they are met.
class CombinationRows {
 public:
  // N = 3..9 points at `offsets` for cells 0..cells-1 of rows of `columns`.
  CombinationRows(int n, const std::int32_t* offsets, int cells, int columns);

  // False when no cell can have all its points inside the row.
  bool any() const { return any_; }
  int cells() const { return cells_; }

  // Marks a cell of no combination in `key`: no table entry holds it, and
  // were one to, the cell would be passed over all the same.
  static constexpr std::uint8_t NoCombination = 254;

  // The room the arrays given to row() and screen() must have: the cells
  // are worked out in whole blocks of sixteen, past the last cell.
  static constexpr int Room = (MaxCells + 15) / 16 * 16;

  // For row r (and r + 1, for the value that followed) and every cell x:
  // key[x] is the value that followed and index[x] the combination's table
  // index (6^(N-1-k) for point k) when all points and that value are point
  // values (0..5); otherwise key[x] is NoCombination and index[x] 0. Index
  // is std::uint16_t for N <= 6 (6^6 fits), std::uint32_t above.
  template <int N, typename Index>
  void row(const AnalysisGrids& grids, int r, Index* index, std::uint8_t* key);

  // Whether screen() is there: the build for AVX2 runs (see processor.h).
  bool screens() const { return avx2_; }

  // The cells of a row (index and key from row()) that need a look: bit x
  // of look[x / 64] is set unless the table's entry already holds the key,
  // or the cell has no combination. Entries that hold a point value never
  // change during a scan, so what is passed over here needs nothing, also
  // after entries written for earlier cells. Only where screens().
  template <typename Index>
  void screen(const std::uint8_t* table, const Index* index, const std::uint8_t* key,
              std::array<std::uint64_t, 3>& look) const;

 private:
  const std::uint8_t* wrappedRow(const AnalysisGrids& grids, int r, int avoid);
  int n_ = 0;
  int cells_ = 0;
  int columns_ = 0;
  bool any_ = false;
  // Rows of at most MaxCells columns: point k of cell x is byte start_[k] + x
  // of the row's values followed by its own start (0..5 as they are,
  // anything else 255). Two rows are kept, as each is read twice: first as
  // the row that follows, then as the one that is read.
  bool wrapped_ = false;
  bool avx2_ = false;  // the kernels' build for AVX2 runs (see processor.h)
  std::array<int, MaxPoints> start_{};
  std::array<std::array<std::uint8_t, MaxCells + Room>, 2> bytes_{};
  std::array<int, 2> held_{-1, -1};
  std::array<std::uint8_t, Room> following_{};
  // Wider rows (only a caller's own column count makes them): each point's
  // cell looked up, -1 where it lies past the matrices.
  std::array<std::array<std::int16_t, MaxCells>, MaxPoints> positions_{};
};

namespace detail {

template <int N>
using CombinationIndex = std::conditional_t<(N <= 6), std::uint16_t, std::uint32_t>;

// The scan for a fixed N. A cell whose entry already holds the value that
// followed (the common case) costs one comparison; every other one is
// looked at in order: a new entry, no combination, or an ambiguity.
template <int N, typename OnAmbiguity>
int scanRows(const AnalysisGrids& grids, CombinationRows& rows, int firstRow, int lastRow,
             std::uint8_t* table, OnAmbiguity& onAmbiguity, EntryJournal* journal) {
  using Index = CombinationIndex<N>;
  std::array<Index, CombinationRows::Room> index;
  std::array<std::uint8_t, CombinationRows::Room> key;
  const int cells = rows.cells();
  int entered = 0;
  int r = firstRow;
  // Cell x of row r, looked at: a new entry, no combination, an entry that
  // agrees, or an ambiguity. False when the callback stops the scan.
  auto look = [&](int x) {
    const std::uint32_t at = index[static_cast<std::size_t>(x)];
    const std::uint8_t e = key[static_cast<std::size_t>(x)];
    std::uint8_t& entry = table[at];
    if (entry == e || e == CombinationRows::NoCombination) return true;
    if (entry == NotSeen) {
      entry = e;
      ++entered;
      if (journal) journal->note(at);
      return true;
    }
    Ambiguity a;
    a.row = r;
    a.cell = x;
    std::uint32_t rest = at;
    for (int k = N - 1; k >= 0; --k) {
      a.values[k] = static_cast<int>(rest % 6);
      rest /= 6;
    }
    a.old = entry;
    a.now = e;
    return static_cast<bool>(onAmbiguity(a));
  };
  for (; r < lastRow; ++r) {
    rows.row<N>(grids, r, index.data(), key.data());
    if (rows.screens()) {
      std::array<std::uint64_t, 3> marked;
      rows.screen(table, index.data(), key.data(), marked);
      for (int w = 0; w < 3; ++w)
        for (std::uint64_t m = marked[static_cast<std::size_t>(w)]; m != 0; m &= m - 1)
          if (!look(64 * w + std::countr_zero(m))) return entered;
    } else {
      for (int x = 0; x < cells; ++x) {
        // The common case first: the entry already holds the value.
        if (table[index[static_cast<std::size_t>(x)]] == key[static_cast<std::size_t>(x)]) [[likely]]
          continue;
        if (!look(x)) return entered;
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
  if (n < MinPoints || n > MaxPoints) return 0;
  CombinationRows rows(n, offsets, cells, columns);
  if (!rows.any()) return 0;
  // Row r is read with row r + 1: both inside the matrices.
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, MaxRows - 1);
  switch (n) {
    case 3: return detail::scanRows<3>(grids, rows, firstRow, lastRow, table, onAmbiguity, journal);
    case 4: return detail::scanRows<4>(grids, rows, firstRow, lastRow, table, onAmbiguity, journal);
    case 5: return detail::scanRows<5>(grids, rows, firstRow, lastRow, table, onAmbiguity, journal);
    case 6: return detail::scanRows<6>(grids, rows, firstRow, lastRow, table, onAmbiguity, journal);
    case 7: return detail::scanRows<7>(grids, rows, firstRow, lastRow, table, onAmbiguity, journal);
    case 8: return detail::scanRows<8>(grids, rows, firstRow, lastRow, table, onAmbiguity, journal);
    default: return detail::scanRows<9>(grids, rows, firstRow, lastRow, table, onAmbiguity, journal);
  }
}

}  // namespace quorvan
