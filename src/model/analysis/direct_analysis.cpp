#include "analysis/direct_analysis.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <type_traits>

namespace quorvan {

int analysedLastRow(std::int32_t markRows) { return std::clamp<std::int32_t>(markRows, -1, MaxRows - 1); }

namespace {

// One row of the reduction with the arithmetic done in T, which must hold
// every step - 1 of the row: then the residues are those of 64 bits. The
// results (-99..5) are selected in 16-bit lanes when T is that narrow, so
// that the compiler keeps eight or more cells in every vector throughout.
template <typename T>
void reduceRow(std::int16_t* __restrict value, std::int16_t* __restrict parity,
               std::int32_t* __restrict dStep, std::int32_t* __restrict uStep,
               const std::uint8_t* __restrict dMark, const std::uint8_t* __restrict uMark, int cells) {
  using Lane = std::conditional_t<(sizeof(T) <= 2), std::int16_t, std::int32_t>;
  for (int x = 0; x < cells; ++x) {
    const auto ds = static_cast<T>(static_cast<T>(dStep[x]) - 1);
    const auto us = static_cast<T>(static_cast<T>(uStep[x]) - 1);
    const auto dr = static_cast<Lane>(ds % 3);
    const auto ur = static_cast<Lane>(us % 3);
    // Selections by mask (0 or all ones), so that no mark pattern costs a
    // mispredicted branch.
    const auto dm = static_cast<Lane>(-static_cast<Lane>(dMark[x] != 0));
    const auto um = static_cast<Lane>(-static_cast<Lane>(uMark[x] != 0));
    const auto dp = static_cast<Lane>(ds % 2);
    const auto up = static_cast<Lane>(us % 2 + 2);
    Lane p = parity[x];
    p = static_cast<Lane>((p & ~dm) | (dp & dm));
    p = static_cast<Lane>((p & ~um) | (up & um));
    Lane v = -99;
    v = static_cast<Lane>((v & ~dm) | (dr & dm));
    v = static_cast<Lane>((v & ~um) | ((ur + 3) & um));
    parity[x] = static_cast<std::int16_t>(p);
    value[x] = static_cast<std::int16_t>(v);
    dStep[x] = dr;
    uStep[x] = ur;
  }
}

// Whether every step - 1 of the row fits in 16 bits: step + 32767 then lies
// in 0..65535 as an unsigned number, so no bit above the sixteenth is set
// in any of them. An OR of sums, which the compiler keeps in vectors.
bool stepsFitSixteenBits(const std::int32_t* dStep, const std::int32_t* uStep, int cells) {
  std::uint32_t spread = 0;
  for (int x = 0; x < cells; ++x)
    spread |= (static_cast<std::uint32_t>(dStep[x]) + 32767u) | (static_cast<std::uint32_t>(uStep[x]) + 32767u);
  return spread >> 16 == 0;
}

}  // namespace

void reduceMarkStepsToPointValues(LatticeState& lattice, AnalysisGrids& grids, int lastRow, int cells) {
  cells = std::clamp(cells, 0, MaxCells);
  lastRow = std::min(lastRow, MaxRows - 1);
  constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  for (int r = 0; r <= lastRow; ++r) {
    std::int32_t* dStep = lattice.directCMarkStep[r].data();
    std::int32_t* uStep = lattice.dualCMarkStep[r].data();
    // The narrowest arithmetic that holds every step - 1 of the row: 16
    // bits (the usual case), 32, or 64 for a step at the smallest int32.
    auto* reduce = reduceRow<std::int16_t>;
    if (!stepsFitSixteenBits(dStep, uStep, cells)) {
      const bool lowestSeen = std::find(dStep, dStep + cells, lowest) != dStep + cells ||
                              std::find(uStep, uStep + cells, lowest) != uStep + cells;
      reduce = lowestSeen ? reduceRow<std::int64_t> : reduceRow<std::int32_t>;
    }
    reduce(grids.valueGrid[r].data(), grids.parityGrid[r].data(), dStep, uStep,
           lattice.directCMarks[r].data(), lattice.dualCMarks[r].data(), cells);
  }
}

int wrappedPosition(std::int64_t x, std::int64_t offset, std::int64_t columns) {
  if (columns <= 0) return -1;
  std::int64_t q = (x + offset) % columns;
  if (q < 0) q += columns;
  return q < MaxCells ? static_cast<int>(q) : -1;
}

namespace {

// A point value as the scan reads it: 0..5 as they are, anything else 255.
std::uint8_t pointByte(std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  return u <= 5 ? static_cast<std::uint8_t>(u) : std::uint8_t{255};
}

}  // namespace

CombinationRows::CombinationRows(int n, const std::int32_t* offsets, int cells, int columns)
    : n_(std::clamp(n, 0, MaxPoints)), cells_(std::clamp(cells, 0, MaxCells)), columns_(columns) {
  if (columns_ <= 0 || cells_ == 0 || n_ == 0) return;
  if (columns_ <= MaxCells) {
    // Every position lies inside the matrices: (x + offset) mod columns is
    // x + (offset mod columns), read from a row followed by its own start.
    wrapped_ = true;
    any_ = true;
    for (int k = 0; k < n_; ++k) start_[k] = wrappedPosition(0, offsets[k], columns_);
    return;
  }
  for (int x = 0; x < cells_; ++x) {
    bool all = true;
    for (int k = 0; k < n_; ++k) {
      const int q = wrappedPosition(x, offsets[k], columns_);
      positions_[k][x] = static_cast<std::int16_t>(q);
      all = all && q >= 0;
    }
    any_ = any_ || all;
  }
}

// The bytes of row r in one of the two slots (not `avoid`, which holds the
// other row in use), unless a slot holds them already: bytes[i] is the
// value at column i mod columns, for i < columns + cells.
const std::uint8_t* CombinationRows::wrappedRow(const AnalysisGrids& grids, int r, int avoid) {
  for (int slot = 0; slot < 2; ++slot)
    if (held_[slot] == r) return bytes_[slot].data();
  const int slot = avoid == 0 ? 1 : 0;
  held_[slot] = r;
  std::uint8_t* __restrict b = bytes_[slot].data();
  const std::int16_t* __restrict values = grids.valueGrid[r].data();
  const int columns = columns_, cells = cells_;
  for (int i = 0; i < columns; ++i) b[i] = pointByte(values[i]);
  if (cells <= columns) {
    std::copy_n(b, cells, b + columns);
  } else {
    // Forwards one at a time: when the cells outnumber the columns the copy
    // reads what it has just written, and so repeats the row again.
    for (int i = 0; i < cells; ++i) b[columns + i] = b[i];
  }
  return b;
}

template <int N, typename Index>
void CombinationRows::row(const AnalysisGrids& grids, int r, Index* __restrict index,
                          std::uint8_t* __restrict key) {
  const int cells = cells_;
  if (wrapped_) {
    const std::uint8_t* __restrict b = wrappedRow(grids, r, -1);
    const int slot = held_[0] == r ? 0 : 1;
    const std::uint8_t* __restrict next = wrappedRow(grids, r + 1, slot);
    if (cells > columns_) {
      // Past the columns the value that followed is read unwrapped.
      const std::int16_t* following = grids.valueGrid[r + 1].data();
      for (int x = 0; x < cells; ++x) following_[x] = pointByte(following[x]);
      next = following_.data();
    }
    std::array<const std::uint8_t*, N> point;
    for (int k = 0; k < N; ++k) point[k] = b + start_[k];
    // Horner's rule in the order of the points.
    for (int x = 0; x < cells; ++x) {
      Index i = 0;
      std::uint8_t m = next[x];
      for (int k = 0; k < N; ++k) {
        const std::uint8_t v = point[k][x];
        i = static_cast<Index>(i * 6 + v);
        m = std::max(m, v);
      }
      const bool whole = m <= 5;
      index[x] = whole ? i : Index{0};
      key[x] = whole ? next[x] : NoCombination;
    }
    return;
  }
  const std::int16_t* values = grids.valueGrid[r].data();
  const std::int16_t* following = grids.valueGrid[r + 1].data();
  for (int x = 0; x < cells; ++x) {
    Index i = 0;
    const std::uint8_t e = pointByte(following[x]);
    std::uint8_t m = e;
    for (int k = 0; k < N; ++k) {
      const int q = positions_[k][x];
      const std::uint8_t v = q < 0 ? std::uint8_t{255} : pointByte(values[q]);
      i = static_cast<Index>(i * 6 + v);
      m = std::max(m, v);
    }
    const bool whole = m <= 5;
    index[x] = whole ? i : Index{0};
    key[x] = whole ? e : NoCombination;
  }
}

template void CombinationRows::row<3>(const AnalysisGrids&, int, std::uint16_t*, std::uint8_t*);
template void CombinationRows::row<4>(const AnalysisGrids&, int, std::uint16_t*, std::uint8_t*);
template void CombinationRows::row<5>(const AnalysisGrids&, int, std::uint16_t*, std::uint8_t*);
template void CombinationRows::row<6>(const AnalysisGrids&, int, std::uint16_t*, std::uint8_t*);
template void CombinationRows::row<7>(const AnalysisGrids&, int, std::uint32_t*, std::uint8_t*);
template void CombinationRows::row<8>(const AnalysisGrids&, int, std::uint32_t*, std::uint8_t*);
template void CombinationRows::row<9>(const AnalysisGrids&, int, std::uint32_t*, std::uint8_t*);

std::string ambiguityText(int n, const Ambiguity& a) {
  // Built piece by piece with append: the pieces follow one another with
  // no separator of their own.
  std::string t;
  auto put = [&t](std::string_view piece) { t.append(piece); };
  auto num = [&t](int v) { t.append(std::to_string(v)); };
  const auto& v = a.values;
  auto head = [&] {
    put("Y");
    num(a.row + 1);
    put(" X");
    num(a.cell);
    put(" (");
    num(a.now);
    put(") ");
  };
  switch (n) {
    case 3:
      put("Y");
      num(a.row);
      put(" X");
      num(a.cell);
      put("   ");
      num(v[0]);
      put(" ");
      num(v[1]);
      put("|");
      num(v[2]);
      put("    T");
      num(a.old);
      put(" E");
      num(a.now);
      break;
    case 4:
      head();
      for (int k = 0; k < 4; ++k) {
        put("  ");
        num(v[k]);
      }
      put("    T");
      num(a.old);
      put("    AMBIGUITY!!!  ");
      break;
    case 5:
    case 6:  // the last one or two points are not shown
      head();
      put("   ");
      num(v[0]);
      put(" ");
      num(v[1]);
      put("|");
      num(v[2]);
      put("|");
      num(v[3]);
      put("    T");
      num(a.old);
      put("    AMBIGUITY!!!  ");
      break;
    case 7:
      head();
      put("   ");
      num(v[0]);
      for (int k = 1; k < 7; ++k) {
        put(" ");
        num(v[k]);
      }
      put("    AMBIGUITY!!!  ");
      put("    T");
      num(a.old);
      break;
    default:  // 8 and 9: the first seven points
      head();
      put("   ");
      num(v[0]);
      for (int k = 1; k < 7; ++k) {
        put(" ");
        num(v[k]);
      }
      put("    T");
      num(a.old);
      put("    AMBIGUITY!!!  ");
      break;
  }
  return t;
}

// One dump line per row: the row number, then every cell's value and a blank.
std::int32_t gridDumpText(const MarkMatrix<std::int16_t>& grid, int lastRow, int cells, std::string& text) {
  lastRow = std::min(lastRow, MaxRows - 1);
  cells = std::clamp(cells, 0, MaxCells);
  text.clear();
  text.reserve(static_cast<std::size_t>(lastRow + 1) * (10 + 4 * cells));
  for (int r = 0; r <= lastRow; ++r) {
    if (r > 0) text.push_back('\n');
    if (r < 10) text.append("  ");
    text.append(std::to_string(r));
    text.append(" -    ");
    for (int x = 0; x < cells; ++x) {
      text.append(std::to_string(grid[r][x]));
      text.push_back(' ');
    }
  }
  return lastRow + 1;
}

}  // namespace quorvan
