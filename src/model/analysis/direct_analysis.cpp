#include "analysis/direct_analysis.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace quorvan {

int analysedLastRow(std::int32_t markRows) { return std::clamp<std::int32_t>(markRows, -1, MaxRows - 1); }

namespace {

// One row of the reduction with the arithmetic done in T, which must hold
// every step - 1 of the row: then the residues are those of 64 bits, and a
// narrow T lets the compiler keep many cells in one vector.
template <typename T>
void reduceRow(std::int16_t* __restrict value, std::int16_t* __restrict parity,
               std::int32_t* __restrict dStep, std::int32_t* __restrict uStep,
               const std::uint8_t* __restrict dMark, const std::uint8_t* __restrict uMark, int cells) {
  for (int x = 0; x < cells; ++x) {
    const T ds = static_cast<T>(dStep[x]) - 1;
    const T us = static_cast<T>(uStep[x]) - 1;
    const auto dr = static_cast<std::int32_t>(ds % 3);
    const auto ur = static_cast<std::int32_t>(us % 3);
    // Selections by mask (0 or all ones), so that no mark pattern costs a
    // mispredicted branch.
    const std::int32_t dm = -static_cast<std::int32_t>(dMark[x] != 0);
    const std::int32_t um = -static_cast<std::int32_t>(uMark[x] != 0);
    const auto dp = static_cast<std::int32_t>(ds % 2);
    const auto up = static_cast<std::int32_t>(us % 2 + 2);
    std::int32_t p = parity[x];
    p = (p & ~dm) | (dp & dm);
    p = (p & ~um) | (up & um);
    std::int32_t v = -99;
    v = (v & ~dm) | (dr & dm);
    v = (v & ~um) | ((ur + 3) & um);
    parity[x] = static_cast<std::int16_t>(p);
    value[x] = static_cast<std::int16_t>(v);
    dStep[x] = dr;
    uStep[x] = ur;
  }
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
    // bits (the usual case, eight cells per vector), 32, or 64 for a step
    // at the smallest int32.
    std::int32_t least = std::numeric_limits<std::int32_t>::max(), most = lowest;
    for (int x = 0; x < cells; ++x) {
      least = std::min({least, dStep[x], uStep[x]});
      most = std::max({most, dStep[x], uStep[x]});
    }
    // Asked in 64 bits: a row of no cells leaves `most` at the smallest
    // int32, whose step - 1 only 64 bits hold.
    auto* reduce = least == lowest ? reduceRow<std::int64_t>
                   : std::int64_t{least} - 1 >= std::numeric_limits<std::int16_t>::min() &&
                           std::int64_t{most} - 1 <= std::numeric_limits<std::int16_t>::max()
                       ? reduceRow<std::int16_t>
                       : reduceRow<std::int32_t>;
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

void preparePositions(int n, const std::int32_t* offsets, int cells, int columns, ScanPositions& out) {
  cells = std::clamp(cells, 0, MaxCells);
  out.any = false;
  out.insideCount = 0;
  std::int32_t w = 1;
  for (int k = n - 1; k >= 0; --k) {
    out.weights[k] = w;
    w *= 6;
  }
  for (int x = 0; x < cells; ++x) {
    bool all = true;
    for (int k = 0; k < n; ++k) {
      const int q = wrappedPosition(x, offsets[k], columns);
      out.positions[k][x] = static_cast<std::int16_t>(q);
      all = all && q >= 0;
    }
    out.any = out.any || all;
    if (all) out.insideCells[out.insideCount++] = static_cast<std::int16_t>(x);
  }
}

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
