#include "analysis/construction.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "tables/store.h"

namespace quorvan {
namespace {

// Calls f(index) for every byte of t[0..size) that is not 255, in index
// order. Tables are mostly unobserved: 32 bytes are passed over at once
// while they are all 255.
template <typename F>
void forEachSet(const std::uint8_t* t, std::size_t size, F&& f) {
  constexpr std::uint64_t all = ~std::uint64_t{0};
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    std::uint64_t w[4];
    std::memcpy(w, t + i, 32);
    if ((w[0] & w[1] & w[2] & w[3]) == all) continue;
    for (std::size_t j = i; j < i + 32; ++j)
      if (t[j] != NotSeen) f(j);
  }
  for (; i < size; ++i)
    if (t[i] != NotSeen) f(i);
}

// Point k of index p is its base-6 digit of weight 6^(N-1-k).
void digitsOf(std::size_t p, int n, PointValue* d) {
  for (int k = n - 1; k >= 0; --k) {
    d[k] = static_cast<PointValue>(p % 6);
    p /= 6;
  }
}

// A combination is handled three points at a time: an index splits into
// base-216 chunks of three digits (the leading chunk may hold one or two),
// and a symmetry, which maps every digit alike, maps each chunk on its own.
// So an image costs one lookup per chunk and a line is copied nine
// characters at a time.
struct ChunkTables {
  // image[len - 1][kind][c]: chunk c of len digits under the kind
  std::uint8_t image[3][6][216];
  // The texts of the three digits of c; a chunk of len digits is the last
  // 3 * len characters.
  char text[216][9];
  // The three digits of c, the most significant first.
  PointValue digits[216][3];
  ChunkTables() {
    for (int len = 1; len <= 3; ++len) {
      const int count = kPow6[len];
      for (int g = 0; g < 6; ++g)
        for (int c = 0; c < count; ++c) {
          int mapped = 0, weight = 1, rest = c;
          for (int k = 0; k < len; ++k, rest /= 6, weight *= 6) mapped += kSymmetry[g][rest % 6] * weight;
          image[len - 1][g][c] = static_cast<std::uint8_t>(mapped);
        }
    }
    constexpr char kValueText[6][4] = {"  0", "  1", "  2", " -0", " -1", " -2"};
    for (int c = 0; c < 216; ++c) {
      digits[c][0] = static_cast<PointValue>(c / 36);
      digits[c][1] = static_cast<PointValue>(c / 6 % 6);
      digits[c][2] = static_cast<PointValue>(c % 6);
      std::memcpy(text[c], kValueText[c / 36], 3);
      std::memcpy(text[c] + 3, kValueText[c / 6 % 6], 3);
      std::memcpy(text[c] + 6, kValueText[c % 6], 3);
    }
  }
};
const ChunkTables kChunks;

// One index taken apart into its chunks, least significant first.
struct Chunks {
  Chunks(std::size_t p, int n) : whole(n / 3), leadLength(n % 3) {
    for (int i = 0; i < whole; ++i, p /= 216) chunk[i] = static_cast<std::uint16_t>(p % 216);
    lead = static_cast<std::uint16_t>(p);
  }
  std::size_t imageIndex(int kind) const {
    std::size_t q = leadLength ? kChunks.image[leadLength - 1][kind][lead] : 0;
    for (int i = whole - 1; i >= 0; --i) q = q * 216 + kChunks.image[2][kind][chunk[i]];
    return q;
  }
  // The text of all points, three characters each; returns its length.
  std::size_t text(char* out) const {
    std::size_t len = 0;
    if (leadLength) {
      const std::size_t l = 3 * static_cast<std::size_t>(leadLength);
      std::memcpy(out, kChunks.text[lead] + 9 - l, l);
      len = l;
    }
    for (int i = whole - 1; i >= 0; --i, len += 9) std::memcpy(out + len, kChunks.text[chunk[i]], 9);
    return len;
  }
  std::uint16_t chunk[3];
  std::uint16_t lead;
  int whole, leadLength;
};

// Which points the two histograms count, by N.
struct HistogramPoints {
  int otherFirst, otherLast;  // a range of points
  int firstA, firstB;         // point 0, and a second point or -1
};
constexpr HistogramPoints histogramPoints(int n) {
  switch (n) {
    case 3: return {1, 2, 0, -1};
    case 4: return {1, 3, 0, -1};
    case 5: return {1, 4, 0, -1};
    case 6: return {1, 5, 0, -1};
    case 7: return {1, 6, 0, -1};
    case 8: return {1, 6, 0, 7};
    default: return {1, 6, 0, 8};  // 9: point 7 is not counted
  }
}

// kCompose[g][a]: the kind of applying kind a, then kind g. The kinds and
// the identity form a group that moves every value, so the six images of a
// combination are six different combinations, and member a of an orbit
// (kind a of its first combination) is sent to member kCompose[g][a].
struct KindTable {
  int compose[6][6];
  constexpr KindTable() : compose{} {
    for (int g = 0; g < 6; ++g)
      for (int a = 0; a < 6; ++a)
        for (int c = 0; c < 6; ++c) {
          bool same = true;
          for (int v = 0; v < 6; ++v) same = same && kSymmetry[g][kSymmetry[a][v]] == kSymmetry[c][v];
          if (same) compose[g][a] = c;
        }
  }
};
constexpr KindTable kKinds;

// Which kind sends member a of an orbit to member b.
constexpr int kindBetween(int a, int b) {
  for (int g = 0; g < 6; ++g)
    if (kKinds.compose[g][a] == b) return g;
  return 0;
}

static_assert(std::tuple_size_v<decltype(ConstructionState::firstZeros)> == TableRows);

// "U 0".."U 2" over the six members of an orbit whose entries are t: c
// counts a member whose entry is c, or else whose negation holds c + 3.
void addOrbitUnions(const std::uint8_t* t, std::array<std::int32_t, 3>& unions, int sign) {
  for (int a = 0; a < 6; ++a) {
    const std::uint8_t negated = t[kKinds.compose[3][a]];
    for (int c = 0; c < 3; ++c)
      if (t[a] == c || negated == c + 3) unions[c] += sign;
  }
}

void countZeroHistograms(std::size_t p, int n, ConstructionState& st) {
  const HistogramPoints hp = histogramPoints(n);
  PointValue d[MaxPoints]{};
  digitsOf(p, n, d);
  for (int k = hp.otherFirst; k <= hp.otherLast; ++k) ++st.otherPointHistogram[d[k]];
  ++st.firstPointHistogram[d[hp.firstA]];
  if (hp.firstB >= 0) ++st.firstPointHistogram[d[hp.firstB]];
  if (n == 5) st.lastZeroFirstIsOne = d[0] == 1 ? 1 : 0;
}

// Result-0 combinations are kept in index order as the rows of tables 1
// and 2 will take them; a table holds 1000, so later ones are not kept.
void keepZero(std::uint32_t p, ConstructionState& st) {
  auto* begin = st.firstZeros.data();
  auto* end = begin + st.firstZeroCount;
  auto* at = std::lower_bound(begin, end, p);
  if (at == begin + TableRows) return;
  if (st.firstZeroCount < TableRows) {
    ++st.firstZeroCount;
    ++end;
  }
  std::copy_backward(at, end - 1, end);
  *at = p;
}

// The total's value: N = 5 counts the value 1, every other N the value 0.
// No test can tell the two apart for N = 5: symmetry 1 maps 0 to 1 and
// every entry's orbit is completed, so the completion holds as many 1s as
// 0s.
constexpr std::uint8_t totalValue(int n) { return n == 5 ? 1 : 0; }

void constructFromScratch(int n, const std::uint8_t* T, ConstructionState& st) {
  const std::size_t size = static_cast<std::size_t>(kPow6[n]);
  const bool completes = n >= 5;
  std::uint8_t* S = completes ? st.symmetricForN(n).data() : nullptr;
  if (completes) std::memcpy(S, T, size);

  forEachSet(T, size, [&](std::size_t p) {
    const std::uint8_t v = T[p];
    if (v > 5) return;
    const Chunks ch(p, n);
    ++st.valueCounts[v];
    if (v == 0) {
      countZeroHistograms(p, n, st);
      if (st.firstZeroCount < TableRows) st.firstZeros[st.firstZeroCount++] = static_cast<std::uint32_t>(p);
    }
    // "U c" counts p when T[p] = c, or else when the negation of p holds
    // c + 3. Each counted p is either observed with c, or the negation of
    // an entry observed with c + 3 (negation is its own inverse).
    if (v <= 2) {
      ++st.observedUnionCounts[v];
    } else {
      const int c = v - 3;
      if (T[ch.imageIndex(3)] != c) ++st.observedUnionCounts[c];
    }
    if (completes)
      for (int g = 1; g <= 5; ++g) S[ch.imageIndex(g)] = kSymmetry[g][v];
  });
  if (completes) st.total = static_cast<std::int32_t>(std::count(S, S + size, totalValue(n)));
}

// From N = 7 on: the entries the scans entered since the last update, each
// formerly unseen. A completion entry is the image of the latest (highest
// index) other member of its orbit that was observed, or else its own
// observation, so each touched orbit is recounted before and after.
void constructFromEntries(int n, const std::uint8_t* T, ConstructionState& st) {
  std::vector<std::uint32_t>& entered = st.entered.entries;
  std::sort(entered.begin(), entered.end());
  entered.erase(std::unique(entered.begin(), entered.end()), entered.end());
  std::uint8_t* S = st.symmetricForN(n).data();
  auto wasEntered = [&](std::uint32_t q) { return std::binary_search(entered.begin(), entered.end(), q); };

  for (const std::uint32_t p : entered) {
    const std::uint8_t v = T[p];
    if (v > 5) continue;
    ++st.valueCounts[v];
    if (v == 0) {
      countZeroHistograms(p, n, st);
      keepZero(p, st);
    }
  }
  // An orbit is done once, by the entered member of least index.
  for (const std::uint32_t p : entered) {
    std::uint32_t member[6];
    member[0] = p;
    const Chunks ch(p, n);
    bool first = true;
    for (int g = 1; g <= 5; ++g) {
      member[g] = static_cast<std::uint32_t>(ch.imageIndex(g));
      if (member[g] < p && wasEntered(member[g])) first = false;
    }
    if (!first) continue;
    std::uint8_t now[6], before[6];
    for (int a = 0; a < 6; ++a) {
      now[a] = T[member[a]];
      before[a] = wasEntered(member[a]) ? NotSeen : now[a];
    }
    addOrbitUnions(before, st.observedUnionCounts, -1);
    addOrbitUnions(now, st.observedUnionCounts, +1);
    for (int b = 0; b < 6; ++b) {
      std::uint8_t& entry = S[member[b]];
      if (entry == 0) --st.total;
      std::uint8_t value = now[b];
      std::uint32_t latest = 0;
      bool written = false;
      for (int a = 0; a < 6; ++a) {
        if (a == b || now[a] > 5 || (written && member[a] < latest)) continue;
        latest = member[a];
        written = true;
        value = kSymmetry[kindBetween(a, b)][now[a]];
      }
      entry = value;
      if (entry == 0) ++st.total;
    }
  }
}

}  // namespace

bool updateConstruction(int n, const std::uint8_t* T, ConstructionState& st, bool classPanels) {
  if (n < MinPoints || n > MaxPoints || T == nullptr) {
    st.resetCounts();
    st.observedUnionCounts.fill(0);
    st.firstZeroCount = 0;
    st.invalidate();
    return true;
  }
  const bool current = st.currentN == n && !st.entered.overflowed;
  const bool changed = !current || !st.entered.entries.empty();
  if (!current || (!st.entered.entries.empty() && n < 7)) {
    st.resetCounts();
    st.observedUnionCounts.fill(0);
    st.firstZeroCount = 0;
    constructFromScratch(n, T, st);
  } else if (!st.entered.entries.empty()) {
    constructFromEntries(n, T, st);
  }
  st.currentN = n;
  st.entered.clear();
  st.unionCounts = st.observedUnionCounts;
  // N = 7 lists every completion zero in "Resolution Table (=0)" and counts
  // each in "U 0" as it goes; those are Total's entries.
  if (n == 7 && !classPanels) st.unionCounts[0] += st.total;
  return changed;
}

namespace {

// appendZeroRows for a fixed N, so that each row's copy has a fixed size.
template <int N>
void appendZeroRowsOf(const ConstructionState& st, ResolutionTable& table, std::int32_t first,
                      std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    // All nine digits, leading zeros first, of which the row takes the last N.
    std::uint32_t p = st.firstZeros[static_cast<std::size_t>(i)];
    PointValue nine[9];
    for (int chunk = 2; chunk >= 0; --chunk, p /= 216)
      std::memcpy(nine + 3 * chunk, kChunks.digits[p % 216], 3);
    std::memcpy(table.rows[static_cast<std::size_t>(first + i)].data(), nine + 9 - N, N);
  }
}

}  // namespace

void appendZeroRows(int n, const ConstructionState& st, ResolutionTable& table) {
  if (n < MinPoints || n > MaxPoints) return;
  // As appendRow would, one row at a time: the first n values of each row
  // written, the rest of it kept, nothing past the last row. Up to a
  // thousand rows after every trial, so the digits come three at a time
  // from a table of chunks rather than one division at a time.
  const std::int32_t first = std::clamp<std::int32_t>(table.rowCount, 0, TableRows);
  const std::int32_t count =
      std::min(std::clamp<std::int32_t>(st.firstZeroCount, 0, TableRows), TableRows - first);
  if (count <= 0) return;
  switch (n) {
    case 3: appendZeroRowsOf<3>(st, table, first, count); break;
    case 4: appendZeroRowsOf<4>(st, table, first, count); break;
    case 5: appendZeroRowsOf<5>(st, table, first, count); break;
    case 6: appendZeroRowsOf<6>(st, table, first, count); break;
    case 7: appendZeroRowsOf<7>(st, table, first, count); break;
    case 8: appendZeroRowsOf<8>(st, table, first, count); break;
    default: appendZeroRowsOf<9>(st, table, first, count); break;
  }
  table.rowCount = first + count;
}

void buildPanelTexts(int n, const std::uint8_t* T, const ConstructionState& st,
                     const ConstructionOptions& opt, PanelTexts& out) {
  out.clear();
  if (n < MinPoints || n > MaxPoints || T == nullptr) return;
  const std::size_t size = static_cast<std::size_t>(kPow6[n]);
  const bool completes = n >= 5;
  const std::uint8_t* S = completes ? st.symmetricForN(n).data() : nullptr;
  // Below N = 7 only observed entries give lines, so the walk takes T. From
  // N = 7 on the class-0 test reads the completion; every entry the
  // completion wrote is set in S, so the walk takes S, skipping the large
  // unobserved stretches.
  const bool walkCompletion = n >= 7;
  const std::uint8_t* listed = walkCompletion ? S : T;
  const bool withZero = opt.classPanels || opt.zeroColumn;
  char all[3 * MaxPoints];
  char line[3 * MaxPoints + 2];
  const std::size_t firstWeight = static_cast<std::size_t>(kPow6[n - 1]);
  forEachSet(listed, size, [&](std::size_t p) {
    const std::uint8_t t = T[p];
    const std::uint8_t testEntry = walkCompletion ? S[p] : t;
    const bool classLine = opt.classPanels && t <= 2;
    const bool zeroLine = !opt.classPanels && testEntry == 0;
    const bool negLine = t >= 3 && t <= 5;
    if (!classLine && !zeroLine && !negLine) return;
    const std::size_t first = p / firstWeight;  // point 0
    const std::size_t full = Chunks(p, n).text(all);
    std::size_t len = 0;
    if (withZero) {
      std::memcpy(line, all, 3);
      len = 3;
      if (n == 3) {
        line[len++] = ' ';
        line[len++] = ' ';
      }
    }
    std::memcpy(line + len, all + 3, full - 3);
    len += full - 3;

    if (classLine) {
      out.add(t, line, len);
    } else if (zeroLine) {
      out.add(0, line, len);
      if (opt.zeroToAll) {
        out.add(1, line, len);
        out.add(2, line, len);
      } else {
        if (first == 1) out.add(1, line, len);
        if (first == 4) out.add(2, line, len);
      }
    }
    if (negLine) out.add(t, line, len);
  });
}

void constructTables(int n, const std::uint8_t* observed, ConstructionState& st,
                     const ConstructionOptions& opt) {
  st.invalidate();
  updateConstruction(n, observed, st, opt.classPanels);
  if (opt.table1) appendZeroRows(n, st, *opt.table1);
  if (opt.table2) appendZeroRows(n, st, *opt.table2);
  buildPanelTexts(n, observed, st, opt, st.panels);
}

}  // namespace quorvan
