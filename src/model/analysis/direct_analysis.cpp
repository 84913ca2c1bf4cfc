#include "analysis/direct_analysis.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "processor.h"

#ifdef QUORVAN_X86_BUILDS
#include <immintrin.h>
#endif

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
    spread |=
        (static_cast<std::uint32_t>(dStep[x]) + 32767u) | (static_cast<std::uint32_t>(uStep[x]) + 32767u);
  return spread >> 16 == 0;
}

void reduceRows(LatticeState& lattice, AnalysisGrids& grids, int lastRow, int cells) {
  constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  for (int r = 0; r <= lastRow; ++r) {
    std::int32_t* dStep = lattice.directCMarkStep[r].data();
    std::int32_t* uStep = lattice.dualCMarkStep[r].data();
    std::int16_t* value = grids.valueGrid[r].data();
    std::int16_t* parity = grids.parityGrid[r].data();
    const std::uint8_t* dMark = lattice.directCMarks[r].data();
    const std::uint8_t* uMark = lattice.dualCMarks[r].data();
    // The narrowest arithmetic that holds every step - 1 of the row: 16
    // bits (the usual case), 32, or 64 for a step at the smallest int32.
    if (stepsFitSixteenBits(dStep, uStep, cells)) {
      reduceRow<std::int16_t>(value, parity, dStep, uStep, dMark, uMark, cells);
    } else if (std::find(dStep, dStep + cells, lowest) != dStep + cells ||
               std::find(uStep, uStep + cells, lowest) != uStep + cells) {
      reduceRow<std::int64_t>(value, parity, dStep, uStep, dMark, uMark, cells);
    } else {
      reduceRow<std::int32_t>(value, parity, dStep, uStep, dMark, uMark, cells);
    }
  }
}

#ifdef QUORVAN_X86_BUILDS
// The 16-bit reduction for AVX2, sixteen cells at a time. The compiler's own
// vectors of reduceRow<std::int16_t> spend most of their instructions
// narrowing and widening between the 32-bit steps and the 16-bit lanes;
// here that is one saturating pack (every step - 1 fits, so nothing
// saturates) and one sign extension each way.
// step - 1 of sixteen cells in 16-bit lanes, in order. The step itself may
// not fit (32768), so the 1 comes off before the pack.
// `spread` gathers step + 32767 of the lanes outside `keepLo` and
// `keepHi`: bits from the seventeenth on stay clear only if every step - 1
// fits 16 bits (see stepsFitSixteenBits).
QUORVAN_EXTENDED inline __m256i stepsLessOne(const std::int32_t* p, __m256i keepLo, __m256i keepHi,
                                             __m256i& spread) {
  const __m256i one = _mm256_set1_epi32(1);
  const __m256i lo = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), one);
  const __m256i hi = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 8)), one);
  const __m256i shift = _mm256_set1_epi32(32768);  // step - 1 + 32768 = step + 32767
  spread = _mm256_or_si256(spread, _mm256_andnot_si256(keepLo, _mm256_add_epi32(lo, shift)));
  spread = _mm256_or_si256(spread, _mm256_andnot_si256(keepHi, _mm256_add_epi32(hi, shift)));
  // The pack works within 128-bit halves; the permutation puts them in order.
  return _mm256_permute4x64_epi64(_mm256_packs_epi32(lo, hi), 0xD8);
}

// x % 3 truncated, as C++ has it: the quotient from the high half of
// x * 21846 (2^16 / 3 rounded up), one more for a negative x.
QUORVAN_EXTENDED inline __m256i remainderOf3(__m256i x) {
  const __m256i q =
      _mm256_sub_epi16(_mm256_mulhi_epi16(x, _mm256_set1_epi16(21846)), _mm256_srai_epi16(x, 15));
  return _mm256_sub_epi16(x, _mm256_add_epi16(q, _mm256_add_epi16(q, q)));
}

// x % 2 truncated: the low bit, negated for a negative x.
QUORVAN_EXTENDED inline __m256i remainderOf2(__m256i x) {
  const __m256i sign = _mm256_srai_epi16(x, 15);
  return _mm256_sub_epi16(_mm256_xor_si256(_mm256_and_si256(x, _mm256_set1_epi16(1)), sign), sign);
}

// All ones in the lanes whose mark byte is not 0.
QUORVAN_EXTENDED inline __m256i markedLanes(const std::uint8_t* p) {
  const __m256i m = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  return _mm256_cmpgt_epi16(m, _mm256_setzero_si256());
}

// The residues of sixteen cells back into their 32-bit steps; with Tail,
// the lanes of `keep` keep the steps they hold.
template <bool Tail>
QUORVAN_EXTENDED inline void storeResidues(std::int32_t* p, __m256i r, __m256i keep) {
  __m256i lo = _mm256_cvtepi16_epi32(_mm256_castsi256_si128(r));
  __m256i hi = _mm256_cvtepi16_epi32(_mm256_extracti128_si256(r, 1));
  if constexpr (Tail) {
    const __m256i keepLo = _mm256_cvtepi16_epi32(_mm256_castsi256_si128(keep));
    const __m256i keepHi = _mm256_cvtepi16_epi32(_mm256_extracti128_si256(keep, 1));
    lo = _mm256_blendv_epi8(lo, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), keepLo);
    hi = _mm256_blendv_epi8(hi, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 8)), keepHi);
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), lo);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 8), hi);
}

// Sixteen cells, unless a step - 1 of theirs does not fit 16 bits: then
// nothing is written and the answer is false. With Tail, the lanes of
// `keep` (all ones) are cells past the line: they are read and written back
// as they were, whatever they hold.
template <bool Tail>
QUORVAN_EXTENDED inline bool reduceSixteen(std::int16_t* value, std::int16_t* parity, std::int32_t* dStep,
                                           std::int32_t* uStep, const std::uint8_t* dMark,
                                           const std::uint8_t* uMark, __m256i keep) {
  __m256i keepLo = _mm256_setzero_si256(), keepHi = _mm256_setzero_si256();
  if constexpr (Tail) {
    keepLo = _mm256_cvtepi16_epi32(_mm256_castsi256_si128(keep));
    keepHi = _mm256_cvtepi16_epi32(_mm256_extracti128_si256(keep, 1));
  }
  __m256i spread = _mm256_setzero_si256();
  const __m256i ds = stepsLessOne(dStep, keepLo, keepHi, spread);
  const __m256i us = stepsLessOne(uStep, keepLo, keepHi, spread);
  if (!_mm256_testz_si256(spread, _mm256_set1_epi32(static_cast<int>(0xFFFF0000u)))) return false;
  const __m256i dr = remainderOf3(ds), ur = remainderOf3(us);
  const __m256i dm = markedLanes(dMark), um = markedLanes(uMark);
  const __m256i oldParity = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(parity));
  __m256i p = _mm256_blendv_epi8(oldParity, remainderOf2(ds), dm);
  p = _mm256_blendv_epi8(p, _mm256_add_epi16(remainderOf2(us), _mm256_set1_epi16(2)), um);
  __m256i v = _mm256_blendv_epi8(_mm256_set1_epi16(-99), dr, dm);
  v = _mm256_blendv_epi8(v, _mm256_add_epi16(ur, _mm256_set1_epi16(3)), um);
  if constexpr (Tail) {
    p = _mm256_blendv_epi8(p, oldParity, keep);
    v = _mm256_blendv_epi8(v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(value)), keep);
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(parity), p);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(value), v);
  storeResidues<Tail>(dStep, dr, keep);
  storeResidues<Tail>(uStep, ur, keep);
  return true;
}

// A row sixteen cells at a time in 16-bit lanes; a block whose steps do not
// fit goes through the 64-bit reduction instead. The residues do not depend
// on the width that finds them, only on its holding every step - 1.
QUORVAN_EXTENDED_BUILD void reduceRowAvx2(std::int16_t* value, std::int16_t* parity, std::int32_t* dStep,
                                          std::int32_t* uStep, const std::uint8_t* dMark,
                                          const std::uint8_t* uMark, int cells) {
  const __m256i none = _mm256_setzero_si256();
  int x = 0;
  for (; x + 16 <= cells; x += 16)
    if (!reduceSixteen<false>(value + x, parity + x, dStep + x, uStep + x, dMark + x, uMark + x, none))
      reduceRow<std::int64_t>(value + x, parity + x, dStep + x, uStep + x, dMark + x, uMark + x, 16);
  const int rest = cells - x;
  if (rest == 0) return;
  // The last few cells through one more block of sixteen, whose lanes past
  // the line keep what they hold (a cell reduced twice would be reduced
  // again). Inside the row's slots that block is read and written in
  // place; a block that would leave the row, or whose steps do not fit,
  // takes the 64-bit reduction.
  const __m256i lane = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m256i keep = _mm256_cmpgt_epi16(lane, _mm256_set1_epi16(static_cast<std::int16_t>(rest - 1)));
  if (x + 16 <= MaxCells &&
      reduceSixteen<true>(value + x, parity + x, dStep + x, uStep + x, dMark + x, uMark + x, keep))
    return;
  reduceRow<std::int64_t>(value + x, parity + x, dStep + x, uStep + x, dMark + x, uMark + x, rest);
}

QUORVAN_EXTENDED_BUILD void reduceRowsAvx2(LatticeState& lattice, AnalysisGrids& grids, int lastRow,
                                           int cells) {
  for (int r = 0; r <= lastRow; ++r)
    reduceRowAvx2(grids.valueGrid[r].data(), grids.parityGrid[r].data(), lattice.directCMarkStep[r].data(),
                  lattice.dualCMarkStep[r].data(), lattice.directCMarks[r].data(),
                  lattice.dualCMarks[r].data(), cells);
}
#endif

}  // namespace

void reduceMarkStepsToPointValues(LatticeState& lattice, AnalysisGrids& grids, int lastRow, int cells) {
  cells = std::clamp(cells, 0, MaxCells);
  lastRow = std::min(lastRow, MaxRows - 1);
#ifdef QUORVAN_X86_BUILDS
  if (runExtendedBuilds()) {
    reduceRowsAvx2(lattice, grids, lastRow, cells);
    return;
  }
#endif
  reduceRows(lattice, grids, lastRow, cells);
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
    avx2_ = runExtendedBuilds();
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

namespace {

// b[i] := the value at column i mod columns, for i < columns + cells.
void wrapRow(const std::int16_t* __restrict values, int columns, int cells, std::uint8_t* __restrict b) {
  for (int i = 0; i < columns; ++i) b[i] = pointByte(values[i]);
  if (cells <= columns) {
    std::memcpy(b + columns, b, static_cast<std::size_t>(cells));
  } else {
    // Forwards one at a time: when the cells outnumber the columns the copy
    // reads what it has just written, and so repeats the row again.
    for (int i = 0; i < cells; ++i) b[columns + i] = b[i];
  }
}

// The combinations of one row from its wrapped bytes, by Horner's rule in
// the order of the points (see CombinationRows::row). Whole blocks of
// sixteen cells, so that each is one pass of vector code with nothing left
// over: the cells past the line read bytes of the rooms (CombinationRows::
// Room) and write results nobody reads.
template <int N, typename Index>
void combineRow(const std::uint8_t* __restrict b, const std::uint8_t* __restrict next, const int* start,
                int cells, Index* __restrict index, std::uint8_t* __restrict key) {
  std::array<const std::uint8_t*, N> point;
  for (int k = 0; k < N; ++k) point[k] = b + start[k];
  constexpr int kBlock = 16;
  for (int x0 = 0; x0 < cells; x0 += kBlock)
    for (int i = 0; i < kBlock; ++i) {
      const int x = x0 + i;
      Index c = 0;
      std::uint8_t m = next[x];
      for (int k = 0; k < N; ++k) {
        const std::uint8_t v = point[k][x];
        c = static_cast<Index>(c * 6 + v);
        m = std::max(m, v);
      }
      const bool whole = m <= 5;
      index[x] = whole ? c : Index{0};
      key[x] = whole ? next[x] : CombinationRows::NoCombination;
    }
}

#ifdef QUORVAN_X86_BUILDS
QUORVAN_EXTENDED_BUILD void wrapRowAvx2(const std::int16_t* values, int columns, int cells, std::uint8_t* b) {
  wrapRow(values, columns, cells, b);
}

// Horner's rule over points `first`..`last`-1 of sixteen cells, in 16-bit
// lanes, and the largest byte seen (which only says whether all are
// point values). Up to five points fit: 6^5 - 1 = 7775.
template <int First, int Last>
QUORVAN_EXTENDED inline __m256i hornerSixteen(const std::uint8_t* const* point, int x, __m128i& most) {
  __m256i c = _mm256_setzero_si256();
  const __m256i six = _mm256_set1_epi16(6);
  for (int k = First; k < Last; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(point[k] + x));
    most = _mm_max_epu8(most, v);
    c = _mm256_add_epi16(_mm256_mullo_epi16(c, six), _mm256_cvtepu8_epi16(v));
  }
  return c;
}

// The combinations of a row sixteen cells at a time, written out for AVX2:
// the compiler's vectors of combineRow widened every byte to the index's
// width. Here the digits stay in 16-bit lanes, up to six of them (6^6 - 1
// = 46655), and a longer combination is two such halves joined in 32 bits:
// the last four points (6^4 = 1296) and the ones before.
template <int N, typename Index>
QUORVAN_EXTENDED_BUILD void combineRowAvx2(const std::uint8_t* b, const std::uint8_t* next, const int* start,
                                           int cells, Index* index, std::uint8_t* key) {
  std::array<const std::uint8_t*, N> point;
  for (int k = 0; k < N; ++k) point[k] = b + start[k];
  const __m128i five = _mm_set1_epi8(5);
  const __m128i none = _mm_set1_epi8(static_cast<char>(CombinationRows::NoCombination));
  for (int x = 0; x < cells; x += 16) {
    const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(next + x));
    __m128i most = e;
    if constexpr (N <= 6) {
      __m256i c;
      if constexpr (N <= 5) {
        c = hornerSixteen<0, N>(point.data(), x, most);
      } else {
        // Six points: 6 * 7775 + 5 still fits 16 bits.
        c = hornerSixteen<0, 5>(point.data(), x, most);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(point[5] + x));
        most = _mm_max_epu8(most, v);
        c = _mm256_add_epi16(_mm256_mullo_epi16(c, _mm256_set1_epi16(6)), _mm256_cvtepu8_epi16(v));
      }
      const __m128i whole = _mm_cmpeq_epi8(_mm_min_epu8(most, five), most);  // every byte <= 5
      c = _mm256_and_si256(c, _mm256_cvtepi8_epi16(whole));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(index + x), c);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(key + x), _mm_blendv_epi8(none, e, whole));
    } else {
      const __m256i high = hornerSixteen<0, N - 4>(point.data(), x, most);
      const __m256i low = hornerSixteen<N - 4, N>(point.data(), x, most);
      const __m128i whole = _mm_cmpeq_epi8(_mm_min_epu8(most, five), most);
      const __m256i scale = _mm256_set1_epi32(1296);
      for (int half = 0; half < 2; ++half) {
        const __m128i h = half == 0 ? _mm256_castsi256_si128(high) : _mm256_extracti128_si256(high, 1);
        const __m128i l = half == 0 ? _mm256_castsi256_si128(low) : _mm256_extracti128_si256(low, 1);
        const __m128i w = half == 0 ? whole : _mm_srli_si128(whole, 8);
        __m256i c =
            _mm256_add_epi32(_mm256_mullo_epi32(_mm256_cvtepu16_epi32(h), scale), _mm256_cvtepu16_epi32(l));
        c = _mm256_and_si256(c, _mm256_cvtepi8_epi32(w));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(index + x + 8 * half), c);
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(key + x), _mm_blendv_epi8(none, e, whole));
    }
  }
}

// The cells to look at (see CombinationRows::screen), eight at a time: the
// entries gathered from the table, each as the top byte of the four bytes
// that end at it (so nothing past the table is read; the first three
// entries, which have no such bytes, are simply looked at).
template <typename Index>
QUORVAN_EXTENDED_BUILD void screenAvx2(const std::uint8_t* table, const Index* index, const std::uint8_t* key,
                                       int cells, std::array<std::uint64_t, 3>& look) {
  look = {};
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i two = _mm256_set1_epi32(2);
  const __m256i three = _mm256_set1_epi32(3);
  const __m256i none = _mm256_set1_epi32(CombinationRows::NoCombination);
  const auto* base = reinterpret_cast<const int*>(table);
  for (int x = 0; x < cells; x += 8) {
    __m256i at;
    if constexpr (sizeof(Index) == 2)
      at = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(index + x)));
    else
      at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + x));
    const __m256i k = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(key + x)));
    const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(cells - x), lane);
    const __m256i combination = _mm256_andnot_si256(_mm256_cmpeq_epi32(k, none), inside);
    const __m256i early = _mm256_andnot_si256(_mm256_cmpgt_epi32(at, two), combination);
    const __m256i gathered = _mm256_andnot_si256(early, combination);
    const __m256i words =
        _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, _mm256_sub_epi32(at, three), gathered, 1);
    const __m256i agrees = _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_srli_epi32(words, 24), k), gathered);
    const __m256i needed = _mm256_or_si256(_mm256_andnot_si256(agrees, gathered), early);
    const auto bits = static_cast<std::uint64_t>(_mm256_movemask_ps(_mm256_castsi256_ps(needed)));
    look[static_cast<std::size_t>(x / 64)] |= bits << (x % 64);
  }
}
#endif

}  // namespace

// The bytes of row r in one of the two slots (not `avoid`, which holds the
// other row in use), unless a slot holds them already.
const std::uint8_t* CombinationRows::wrappedRow(const AnalysisGrids& grids, int r, int avoid) {
  for (int slot = 0; slot < 2; ++slot)
    if (held_[slot] == r) return bytes_[slot].data();
  const int slot = avoid == 0 ? 1 : 0;
  held_[slot] = r;
  std::uint8_t* b = bytes_[slot].data();
#ifdef QUORVAN_X86_BUILDS
  if (avx2_) {
    wrapRowAvx2(grids.valueGrid[r].data(), columns_, cells_, b);
    return b;
  }
#endif
  wrapRow(grids.valueGrid[r].data(), columns_, cells_, b);
  return b;
}

template <int N, typename Index>
void CombinationRows::row(const AnalysisGrids& grids, int r, Index* __restrict index,
                          std::uint8_t* __restrict key) {
  const int cells = cells_;
  if (wrapped_) {
    const std::uint8_t* b = wrappedRow(grids, r, -1);
    const int slot = held_[0] == r ? 0 : 1;
    const std::uint8_t* next = wrappedRow(grids, r + 1, slot);
    if (cells > columns_) {
      // Past the columns the value that followed is read unwrapped.
      const std::int16_t* following = grids.valueGrid[r + 1].data();
      for (int x = 0; x < cells; ++x) following_[x] = pointByte(following[x]);
      next = following_.data();
    }
#ifdef QUORVAN_X86_BUILDS
    if (avx2_) {
      combineRowAvx2<N>(b, next, start_.data(), cells, index, key);
      return;
    }
#endif
    combineRow<N>(b, next, start_.data(), cells, index, key);
    return;
  }
  // (The rooms past the cells are left as they are: nobody reads them.)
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

template <typename Index>
void CombinationRows::screen(const std::uint8_t* table, const Index* index, const std::uint8_t* key,
                             std::array<std::uint64_t, 3>& look) const {
#ifdef QUORVAN_X86_BUILDS
  screenAvx2(table, index, key, cells_, look);
#else
  (void)table, (void)index, (void)key;
  look = {};
#endif
}

template void CombinationRows::screen(const std::uint8_t*, const std::uint16_t*, const std::uint8_t*,
                                      std::array<std::uint64_t, 3>&) const;
template void CombinationRows::screen(const std::uint8_t*, const std::uint32_t*, const std::uint8_t*,
                                      std::array<std::uint64_t, 3>&) const;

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
