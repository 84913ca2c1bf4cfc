#include "render/undrawn_ticks.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "engine/step.h"

namespace quorvan {
namespace {

using Word = std::uint64_t;
constexpr int kMaxWords = (MaxLength + 63) / 64;  // the longest line fits in three words

// Bit q of a plane is cell q; bits at and past the line's length are clear.
template <int W>
struct Plane {
  Word w[W];
};

template <int W>
Plane<W> shiftUp(const Plane<W>& x, int r) {  // bit q takes bit q - r
  Plane<W> out;
  const int ws = r / 64, bs = r % 64;
  for (int i = 0; i < W; ++i) {
    const int src = i - ws;
    Word v = src >= 0 ? x.w[src] << bs : 0;
    if (bs != 0 && src >= 1) v |= x.w[src - 1] >> (64 - bs);
    out.w[i] = v;
  }
  return out;
}

template <int W>
Plane<W> shiftDown(const Plane<W>& x, int r) {  // bit q takes bit q + r
  Plane<W> out;
  const int ws = r / 64, bs = r % 64;
  for (int i = 0; i < W; ++i) {
    const int src = i + ws;
    Word v = src < W ? x.w[src] >> bs : 0;
    if (bs != 0 && src + 1 < W) v |= x.w[src + 1] << (64 - bs);
    out.w[i] = v;
  }
  return out;
}

// One neighbour of every cell at once: the C plane moved up by `up` and/or
// down by `down` (a rotation of the circle is both; a frozen line's
// neighbour is one of them, and what enters from beyond an end is not C).
struct Term {
  int up = 0, down = 0;
  bool useUp = false, useDown = false;
};

std::vector<Term> neighbourTerms(int length, std::int32_t borderMode, const Mask& mask) {
  std::vector<Term> terms;
  if (borderMode == Circle) {
    // Cell q is fed by cell (q - k) mod L on the left and (q + k) mod L on
    // the right: a rotation by r = k mod L, or by L - that. Two boxes that
    // name the same rotation give one term.
    std::vector<bool> seen(static_cast<std::size_t>(length), false);
    auto rotation = [&](int r) {
      if (seen[static_cast<std::size_t>(r)]) return;
      seen[static_cast<std::size_t>(r)] = true;
      Term t;
      t.useUp = true;
      t.up = r;
      if (r != 0) {
        t.useDown = true;
        t.down = length - r;
      }
      terms.push_back(t);
    };
    for (int k = 1; k <= MaxDistance; ++k) {
      if (mask.left[k - 1]) rotation(k % length);
      if (mask.right[k - 1]) rotation((length - k % length) % length);
    }
  } else {
    // A frozen line looks no farther than six cells.
    for (int k = 1; k <= 6; ++k) {
      if (mask.left[k - 1]) terms.push_back(Term{k, 0, true, false});
      if (mask.right[k - 1]) terms.push_back(Term{0, k, false, true});
    }
  }
  return terms;
}

template <int W, typename F>
void forEachBit(const Plane<W>& p, F&& f) {
  for (int i = 0; i < W; ++i) {
    Word m = p.w[i];
    while (m != 0) {
      f(i * 64 + std::countr_zero(m));
      m &= m - 1;
    }
  }
}

template <int W>
int popcount(const Plane<W>& p) {
  int n = 0;
  for (int i = 0; i < W; ++i) n += std::popcount(p.w[i]);
  return n;
}

// One line in planes, with its weights kept as ext[q] + accumulated: a step
// adds one to every weight and one more to each A cell, so only the A cells
// need touching.
template <int W>
struct LinePlanes {
  Plane<W> c{}, b{};
  std::int64_t ext[MaxCells];
  std::int64_t accumulated = 0;

  std::int32_t weight(int q) const { return static_cast<std::int32_t>(ext[q] + accumulated); }
};

template <int W>
struct Kernel {
  LatticeState& s;
  const DrawSwitches& sw;
  bool testRunning;
  std::int32_t& notReturnedRuns;
  int length;
  Plane<W> valid{};
  std::vector<Term> terms;
  LinePlanes<W> direct, dual;
  Accumulator directWeight0, dualWeight0, directBalance0, dualBalance0;
  bool stepped = false;

  Kernel(LatticeState& st, const DrawSwitches& switches, bool running, std::int32_t& notReturned)
      : s(st), sw(switches), testRunning(running), notReturnedRuns(notReturned), length(st.cells()) {
    for (int q = 0; q < length; ++q) valid.w[q / 64] |= Word{1} << (q % 64);
    terms = neighbourTerms(length, s.borderMode, s.mask);
    load(s.directLine, s.directWeight, direct);
    load(s.dualLine, s.dualWeight, dual);
    directWeight0 = s.directWeight;
    dualWeight0 = s.dualWeight;
    directBalance0 = s.directBalance;
    dualBalance0 = s.dualBalance;
  }

  void load(const Line& line, const Accumulator& weight, LinePlanes<W>& p) {
    for (int q = 0; q < length; ++q) {
      const Word bit = Word{1} << (q % 64);
      if (line[q] == C) p.c.w[q / 64] |= bit;
      if (line[q] == B) p.b.w[q / 64] |= bit;
      p.ext[q] = weight[q];
    }
  }

  void toBytes(const LinePlanes<W>& p, Line& line) const {
    for (int q = 0; q < length; ++q) {
      const Word bit = Word{1} << (q % 64);
      line[q] = (p.c.w[q / 64] & bit) ? C : (p.b.w[q / 64] & bit) ? B : A;
    }
  }

  // The step rule on one line: C becomes B; a fed B becomes A and an
  // unfed one C; a fed A becomes C.
  void advance(LinePlanes<W>& p) const {
    Plane<W> fed{};
    for (const Term& t : terms) {
      if (t.useUp) {
        const Plane<W> u = shiftUp(p.c, t.up);
        for (int i = 0; i < W; ++i) fed.w[i] |= u.w[i];
      }
      if (t.useDown) {
        const Plane<W> d = shiftDown(p.c, t.down);
        for (int i = 0; i < W; ++i) fed.w[i] |= d.w[i];
      }
    }
    for (int i = 0; i < W; ++i) {
      const Word f = fed.w[i] & valid.w[i];
      const Word a = valid.w[i] & ~(p.c.w[i] | p.b.w[i]);
      const Word nextC = (p.b.w[i] & ~f) | (a & f);
      p.b.w[i] = p.c.w[i];
      p.c.w[i] = nextC;
    }
  }

  Plane<W> rests(const LinePlanes<W>& p) const {
    Plane<W> a;
    for (int i = 0; i < W; ++i) a.w[i] = valid.w[i] & ~(p.c.w[i] | p.b.w[i]);
    return a;
  }

  void accumulate(LinePlanes<W>& p) const {
    forEachBit(rests(p), [&](int q) { ++p.ext[q]; });
    ++p.accumulated;
  }

  void finish(const LinePlanes<W>& p, const Line& line, std::uint8_t& finished, std::uint8_t& snapshotTaken,
              Line& finalCopy, std::int32_t& finishStep) const {
    if (popcount(p.c) != 0 || s.stepCount <= 1 || finished != 0) return;
    if (snapshotTaken == 0) {
      finalCopy = line;  // the slots past the line's end as they are
      toBytes(p, finalCopy);
      snapshotTaken = 1;
    }
    finished = 1;
    finishStep = s.stepCount;
  }

  // The C and A marks of one line's current row; returns whether a mark
  // fell at or beyond the row limit.
  bool mark(const LinePlanes<W>& p, MarkMatrix<std::uint8_t>& cMarks, MarkMatrix<std::int32_t>& cMarkStep,
            MarkMatrix<std::uint8_t>& aMarks, bool markCells, bool markRests, bool movesMarkRows) const {
    const std::int32_t limit = s.markRowLimit;
    bool cut = false;
    auto& dirty = s.dirtyRowsByCell;
    if (markCells) {
      int last = -1;
      forEachBit(p.c, [&](int q) {
        const std::int32_t h = p.weight(q) / 2;
        last = q;
        if (h >= limit) {
          cut = true;
        } else if (h >= 0 && h < MaxRows) {
          cMarks[h][q] = 1;
          cMarkStep[h][q] = s.stepCount;
          dirty[q] = std::max(dirty[q], h + 1);
        }
      });
      if (movesMarkRows && last >= 0) s.markRows = p.weight(last) / 2;
    }
    if (markRests) {
      forEachBit(rests(p), [&](int q) {
        const std::int32_t row = p.weight(q) / 2 - 1;
        if (row >= limit) {
          cut = true;
        } else if (row >= 0 && row < MaxRows) {
          aMarks[row][q] = 1;
          dirty[q] = std::max(dirty[q], row + 1);
        }
      });
    }
    return cut;
  }

  static void raiseFinished(std::uint8_t& flag) {
    if (flag != 0 && flag < 255) ++flag;
  }

  // recordMarks on the planes: a cut-off during a test finishes both lines
  // and counts the trial once per pass.
  void recordMarks() {
    if (sw.notPaint) return;
    bool counted = false;
    auto cut = [&] {
      if (!testRunning) return;
      s.directFinished = 1;
      s.dualFinished = 1;
      if (!counted) {
        ++notReturnedRuns;
        counted = true;
      }
    };
    if (s.directFinished < 2 && !sw.ordinary &&
        mark(direct, s.directCMarks, s.directCMarkStep, s.directAMarks, sw.mC, sw.mA, true))
      cut();
    raiseFinished(s.directFinished);
    if (s.dualFinished < 2 && !sw.ordinary &&
        mark(dual, s.dualCMarks, s.dualCMarkStep, s.dualAMarks, sw.mdC, sw.mdA, false))
      cut();
    raiseFinished(s.dualFinished);
  }

  // stepLattice on the planes; returns whether the run has ended.
  bool step() {
    stepped = true;
    advance(direct);
    if (s.directFinished == 0) accumulate(direct);
    advance(dual);
    if (s.dualFinished == 0) accumulate(dual);
    s.stepCount = nextStepCount(s.stepCount, s.reverseTime);
    finish(direct, s.directLine, s.directFinished, s.directSnapshotTaken, s.directFinal, s.directFinishStep);
    finish(dual, s.dualLine, s.dualFinished, s.dualSnapshotTaken, s.dualFinal, s.dualFinishStep);
    return s.directFinished != 0 && s.dualFinished != 0 && s.stepCount > 2;
  }

  void storeLine(const LinePlanes<W>& p, Line& line, Line& next, Accumulator& weight, Accumulator& balance,
                 const Accumulator& weight0, const Accumulator& balance0,
                 std::array<std::int32_t, 3>& counts) const {
    if (!stepped) return;
    toBytes(p, line);
    std::copy_n(line.begin(), length, next.begin());
    // A step adds 2 to the balance of an A cell and takes 1 from any other.
    for (int q = 0; q < length; ++q) {
      const std::int64_t restSteps = p.ext[q] - weight0[q];
      weight[q] = p.weight(q);
      balance[q] = static_cast<std::int32_t>(balance0[q] + 3 * restSteps - p.accumulated);
    }
    const int cs = popcount(p.c), bs = popcount(p.b);
    counts = {cs, bs, length - cs - bs};
  }

  void store() {
    storeLine(direct, s.directLine, s.directNext, s.directWeight, s.directBalance, directWeight0,
              directBalance0, s.directStateCount);
    storeLine(dual, s.dualLine, s.dualNext, s.dualWeight, s.dualBalance, dualWeight0, dualBalance0,
              s.dualStateCount);
  }

  UndrawnTicks run(std::int64_t maxTicks, std::int32_t repetitions) {
    UndrawnTicks out;
    while (out.ticks < maxTicks) {
      countStepCall(s);
      ++out.ticks;
      for (std::int32_t i = 0; i < repetitions; ++i) {
        if (step()) {
          out.runEnded = true;
          store();
          return out;
        }
      }
      recordMarks();
    }
    store();
    return out;
  }
};

bool onlyThreeStates(const Line& line, int length) {
  return std::all_of(line.begin(), line.begin() + length, [](CellState c) { return c <= A; });
}

}  // namespace

UndrawnTicks runUndrawnTicksPlainly(LatticeState& s, const DrawSwitches& sw, bool testRunning,
                                    std::int32_t& notReturnedRuns, std::int64_t maxTicks,
                                    std::int32_t repetitions) {
  UndrawnTicks out;
  while (out.ticks < maxTicks) {
    countStepCall(s);
    ++out.ticks;
    for (std::int32_t i = 0; i < repetitions; ++i) {
      stepLattice(s);
      if (s.directFinished != 0 && s.dualFinished != 0 && s.stepCount > 2) {
        out.runEnded = true;
        return out;
      }
    }
    recordMarks(s, sw, testRunning, notReturnedRuns);
  }
  return out;
}

UndrawnTicks runUndrawnTicks(LatticeState& s, const DrawSwitches& sw, bool testRunning,
                             std::int32_t& notReturnedRuns, std::int64_t maxTicks, std::int32_t repetitions) {
  const int length = s.cells();
  if (maxTicks <= 0) return {};
  if (length == 0 || !onlyThreeStates(s.directLine, length) || !onlyThreeStates(s.dualLine, length))
    return runUndrawnTicksPlainly(s, sw, testRunning, notReturnedRuns, maxTicks, repetitions);
  // The planes add to the weights without saturating, so they run only as
  // many whole ticks as stay clear of the counters' limits; a run that far
  // along (a billion steps) goes on by the plain route, which saturates.
  const std::int64_t safeTicks = stepsBeforeSaturation(s) / std::max<std::int64_t>(repetitions, 1);
  if (safeTicks == 0)
    return runUndrawnTicksPlainly(s, sw, testRunning, notReturnedRuns, maxTicks, repetitions);
  maxTicks = std::min(maxTicks, safeTicks);
  static_assert(kMaxWords == 3);
  switch ((length + 63) / 64) {
    case 1: return Kernel<1>(s, sw, testRunning, notReturnedRuns).run(maxTicks, repetitions);
    case 2: return Kernel<2>(s, sw, testRunning, notReturnedRuns).run(maxTicks, repetitions);
    default: return Kernel<3>(s, sw, testRunning, notReturnedRuns).run(maxTicks, repetitions);
  }
}

}  // namespace quorvan
