#include "render/undrawn_ticks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "engine/batch.h"
#include "engine/run_results.h"
#include "engine/step.h"
#include "processor.h"

namespace quorvan {
namespace {

// The end test of a run after a step, by the kind of run.
bool ended(const LatticeState& s, RunEnd end) { return end == RunEnd::Batch ? batchRunOver(s) : runEnded(s); }

// A batch's step handler writes the status bar after a tick (one that did
// not end the run) whose step count is a multiple of 32.
void noteStatus(const LatticeState& s, RunEnd end, UndrawnTicks& out) {
  if (end == RunEnd::Batch && s.stepCount % 32 == 0) out.statusStep = s.stepCount;
}

using Word = std::uint64_t;
constexpr int kMaxWords = (MaxLength + 63) / 64;  // the longest line fits in three words

// Bit q of a plane is cell q; bits at and past the line's length are clear.
template <int W>
struct Plane {
  Word w[W];
};

template <int W>
bool anyBit(const Plane<W>& p) {
  Word any = 0;
  for (int i = 0; i < W; ++i) any |= p.w[i];
  return any != 0;
}

template <int W>
int highestBit(const Plane<W>& p) {
  for (int i = W - 1; i >= 0; --i)
    if (p.w[i] != 0) return i * 64 + 63 - std::countl_zero(p.w[i]);
  return -1;
}

// f(q) for every set bit q, in order; q comes as a std::size_t, ready to
// index with.
template <int W, typename F>
void forEachBit(const Plane<W>& p, F&& f) {
  for (int i = 0; i < W; ++i) {
    Word m = p.w[i];
    while (m != 0) {
      f(std::size_t{64} * static_cast<std::size_t>(i) + static_cast<std::size_t>(std::countr_zero(m)));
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

// A move of a whole plane by `r` cells, split once into whole words and
// the bits left over, so that a step only shifts.
struct Shift {
  int words = 0;
  int bits = 0;
};

Shift splitShift(int r) { return Shift{r / 64, r % 64}; }

// The neighbours of every cell at once, as moves of the C plane: bit q
// takes bit q - r (up) or bit q + r (down). A rotation of the circle is
// both, a frozen line's neighbour one of them (what enters from beyond an
// end is not C). Worked out once from the mask, the line's length and its
// border.
struct Neighbours {
  std::array<Shift, 2 * MaxDistance> up{}, down{};
  int ups = 0, downs = 0;
};

Neighbours neighbourShifts(int length, std::int32_t borderMode, const Mask& mask) {
  Neighbours n;
  if (borderMode == Circle) {
    // Cell q is fed by cell (q - k) mod L on the left and (q + k) mod L on
    // the right: a rotation by r = k mod L, or by L - that. Two boxes that
    // name the same rotation give one.
    std::array<bool, MaxCells> seen{};
    auto rotation = [&](int r) {
      if (seen[static_cast<std::size_t>(r)]) return;
      seen[static_cast<std::size_t>(r)] = true;
      n.up[n.ups++] = splitShift(r);
      if (r != 0) n.down[n.downs++] = splitShift(length - r);
    };
    for (int k = 1; k <= MaxDistance; ++k) {
      if (mask.left[k - 1]) rotation(k % length);
      if (mask.right[k - 1]) rotation((length - k % length) % length);
    }
  } else {
    // A frozen line looks no farther than six cells.
    for (int k = 1; k <= 6; ++k) {
      if (mask.left[k - 1]) n.up[n.ups++] = splitShift(k);
      if (mask.right[k - 1]) n.down[n.downs++] = splitShift(k);
    }
  }
  return n;
}

template <int W>
void orShiftedUp(Plane<W>& into, const Plane<W>& x, Shift s) {  // bit q takes bit q - r
  if constexpr (W == 1) {
    into.w[0] |= x.w[0] << s.bits;  // r < 64: the line fits in the word
  } else {
    for (int i = 0; i < W; ++i) {
      const int src = i - s.words;
      Word v = src >= 0 ? x.w[src] << s.bits : 0;
      if (s.bits != 0 && src >= 1) v |= x.w[src - 1] >> (64 - s.bits);
      into.w[i] |= v;
    }
  }
}

template <int W>
void orShiftedDown(Plane<W>& into, const Plane<W>& x, Shift s) {  // bit q takes bit q + r
  if constexpr (W == 1) {
    into.w[0] |= x.w[0] >> s.bits;
  } else {
    for (int i = 0; i < W; ++i) {
      const int src = i + s.words;
      Word v = src < W ? x.w[src] >> s.bits : 0;
      if (s.bits != 0 && src + 1 < W) v |= x.w[src + 1] << (64 - s.bits);
      into.w[i] |= v;
    }
  }
}

// One line in planes, with its weights kept as ext[q] + accumulated: a step
// adds one to every weight and one more to each A cell, so only the A cells
// need touching. The planes run only while every weight stays inside 32
// bits (stepsBeforeSaturation), so ext and the sum do as well.
//
// The A cells' one more waits in `pending` until the marks visit those very
// cells (the A marks of the row the step has just made), which add it on
// their way; a step that comes first adds it beforehand. So the weight of a
// cell in `pending` is one more than ext + accumulated, and `pending` is
// either empty or the A cells of the current row.
template <int W>
struct LinePlanes {
  Plane<W> c{}, b{}, pending{};
  // A slot for every bit of the planes, so that a whole word's cells can
  // be added to at once; the slots past the line stay 0.
  std::int32_t ext[64 * W]{};
  std::int32_t accumulated = 0;

  std::int32_t weight(int q) const { return ext[q] + accumulated; }  // q not pending
};

// The matrices one line marks, as flat arrays: row h of cell q is h *
// MaxCells + q.
struct MarkTargets {
  std::uint8_t* cMarks;
  std::int32_t* cMarkStep;
  std::uint8_t* aMarks;
};

// Half a weight as the marks take it, w / 2 rounded toward zero: a shift
// when no weight of the call is negative (they only grow, and start at 0
// after a reset), which is the usual case.
template <bool NonNegative>
std::int32_t half(std::int32_t w) {
  if constexpr (NonNegative)
    return w >> 1;
  else
    return w / 2;
}

// What one line's marks read: its weights (ext + accumulated), where rows
// end (below `bound` a mark is written; at or past `limit` it cuts the run)
// and the step its C marks record.
struct MarkRow {
  std::int32_t* ext;
  std::int32_t accumulated;
  std::uint32_t bound;
  std::int32_t limit;
  std::int32_t step;
};

// The C marks of the cells of `c`: row w / 2. Returns whether one cut.
// The loops copy what they read into locals first: a mark is a byte
// store, which the compiler must otherwise assume may change any of it.
template <int W, bool NonNegative>
inline bool markCells(const Plane<W>& c, const MarkRow& m, std::uint8_t* cMarks, std::int32_t* cMarkStep) {
  const std::int32_t* const ext = m.ext;
  const std::int32_t accumulated = m.accumulated, limit = m.limit, step = m.step;
  const std::uint32_t bound = m.bound;
  bool cut = false;
  forEachBit(c, [&](std::size_t q) {
    const std::int32_t h = half<NonNegative>(ext[q] + accumulated);
    if (static_cast<std::uint32_t>(h) < bound) {
      const std::size_t at = std::size_t{static_cast<std::uint32_t>(h)} * MaxCells + q;
      cMarks[at] = 1;
      cMarkStep[at] = step;
    } else if (h >= limit) {
      cut = true;
    }
  });
  return cut;
}

// The A marks of the cells of `a`: row w / 2 - 1, where each cell's weight
// first takes `more` (the step's one more, when it waits for these cells).
template <int W, bool NonNegative>
inline bool markRests(const Plane<W>& a, const MarkRow& m, std::int32_t more, std::uint8_t* aMarks) {
  std::int32_t* const ext = m.ext;
  const std::int32_t accumulated = m.accumulated, limit = m.limit;
  const std::uint32_t bound = m.bound;
  bool cut = false;
  forEachBit(a, [&](std::size_t q) {
    const std::int32_t row = half<NonNegative>((ext[q] += more) + accumulated) - 1;
    if (static_cast<std::uint32_t>(row) < bound) {
      aMarks[std::size_t{static_cast<std::uint32_t>(row)} * MaxCells + q] = 1;
    } else if (row >= limit) {
      cut = true;
    }
  });
  return cut;
}

// The mark loops stand apart from the rest of the kernel, so that the few
// values they keep stay in registers: inlined into the whole kernel they
// went to the stack and back on every mark. Each build of the kernel has
// its own (Extended: the build for the processor's extensions).
template <int W, bool NonNegative>
[[gnu::noinline]] bool markCellsPortable(const Plane<W>& c, const MarkRow& m, std::uint8_t* cMarks,
                                         std::int32_t* cMarkStep) {
  return markCells<W, NonNegative>(c, m, cMarks, cMarkStep);
}

template <int W, bool NonNegative>
[[gnu::noinline]] bool markRestsPortable(const Plane<W>& a, const MarkRow& m, std::int32_t more,
                                         std::uint8_t* aMarks) {
  return markRests<W, NonNegative>(a, m, more, aMarks);
}

#ifdef QUORVAN_X86_BUILDS
template <int W, bool NonNegative>
[[gnu::noinline]] QUORVAN_EXTENDED_BUILD bool markCellsExtended(const Plane<W>& c, const MarkRow& m,
                                                                std::uint8_t* cMarks,
                                                                std::int32_t* cMarkStep) {
  return markCells<W, NonNegative>(c, m, cMarks, cMarkStep);
}

template <int W, bool NonNegative>
[[gnu::noinline]] QUORVAN_EXTENDED_BUILD bool markRestsExtended(const Plane<W>& a, const MarkRow& m,
                                                                std::int32_t more, std::uint8_t* aMarks) {
  return markRests<W, NonNegative>(a, m, more, aMarks);
}
#endif

template <int W, bool Extended>
struct Kernel {
  LatticeState& s;
  const DrawSwitches& sw;
  bool testRunning;
  std::int32_t& notReturnedRuns;
  RunEnd end;
  int length;
  Plane<W> valid{};
  Neighbours neighbours;
  LinePlanes<W> direct, dual;
  Accumulator directWeight0, dualWeight0, directBalance0, dualBalance0;
  // Marks are written in rows below this bound (and, during a test, a mark
  // at or past markRowLimit cuts the run instead).
  std::uint32_t rowBound;
  // Whether a mark may have been written: the dirty rows are raised once,
  // when the call ends, rather than with every mark (see store).
  bool marked = false;
  bool nonNegative = true;  // no weight of either line below 0 (see half)
  bool stepped = false;

  Kernel(LatticeState& st, const DrawSwitches& switches, bool running, std::int32_t& notReturned, RunEnd runEnd)
      : s(st),
        sw(switches),
        testRunning(running),
        notReturnedRuns(notReturned),
        end(runEnd),
        length(st.cells()),
        neighbours(neighbourShifts(length, st.borderMode, st.mask)),
        rowBound(static_cast<std::uint32_t>(std::clamp(st.markRowLimit, 0, MaxRows))) {
    for (int q = 0; q < length; ++q) valid.w[q / 64] |= Word{1} << (q % 64);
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
      nonNegative = nonNegative && weight[q] >= 0;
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
    for (int i = 0; i < neighbours.ups; ++i) orShiftedUp(fed, p.c, neighbours.up[i]);
    for (int i = 0; i < neighbours.downs; ++i) orShiftedDown(fed, p.c, neighbours.down[i]);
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

  static void addPending(LinePlanes<W>& p) {
    if constexpr (Extended) {
      // Every cell of the words at once, in vectors: a third of the cells
      // or so are pending, and one at a time each was a load, an add and a
      // store of its own.
      for (int i = 0; i < W; ++i) {
        const Word w = p.pending.w[i];
        if (w == 0) continue;
        const auto low = static_cast<std::uint32_t>(w), high = static_cast<std::uint32_t>(w >> 32);
        std::int32_t* ext = p.ext + 64 * i;
        for (int k = 0; k < 32; ++k) ext[k] += static_cast<std::int32_t>((low >> k) & 1u);
        for (int k = 0; k < 32; ++k) ext[32 + k] += static_cast<std::int32_t>((high >> k) & 1u);
      }
    } else {
      forEachBit(p.pending, [&](std::size_t q) { ++p.ext[q]; });
    }
    p.pending = Plane<W>{};
  }

  // The weights after a step (see LinePlanes).
  void accumulate(LinePlanes<W>& p) const {
    addPending(p);
    p.pending = rests(p);
    ++p.accumulated;
  }

  void finish(const LinePlanes<W>& p, const Line& line, std::uint8_t& finished, std::uint8_t& snapshotTaken,
              Line& finalCopy, std::int32_t& finishStep) const {
    if (anyBit(p.c) || s.stepCount <= 1 || finished != 0) return;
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
  template <bool NonNegative>
  bool mark(LinePlanes<W>& p, MarkTargets to, bool cells, bool rests, bool movesMarkRows) {
    MarkRow m{p.ext, p.accumulated, rowBound, s.markRowLimit, s.stepCount};
    bool cut = false;
    if (cells && anyBit(p.c)) {
      marked = true;
#ifdef QUORVAN_X86_BUILDS
      if constexpr (Extended)
        cut = markCellsExtended<W, NonNegative>(p.c, m, to.cMarks, to.cMarkStep);
      else
#endif
        cut = markCellsPortable<W, NonNegative>(p.c, m, to.cMarks, to.cMarkStep);
      if (movesMarkRows) s.markRows = half<NonNegative>(p.weight(highestBit(p.c)));
    }
    if (rests) {
      // The A cells are the ones pending, if any are: their one more is
      // added on the way.
      const std::int32_t more = anyBit(p.pending) ? 1 : 0;
      p.pending = Plane<W>{};
      const Plane<W> a = this->rests(p);
      if (anyBit(a)) {
        marked = true;
        bool restCut;
#ifdef QUORVAN_X86_BUILDS
        if constexpr (Extended)
          restCut = markRestsExtended<W, NonNegative>(a, m, more, to.aMarks);
        else
#endif
          restCut = markRestsPortable<W, NonNegative>(a, m, more, to.aMarks);
        cut = cut || restCut;
      }
    }
    return cut;
  }

  bool mark(LinePlanes<W>& p, MarkTargets to, bool markCells, bool markRests, bool movesMarkRows) {
    return nonNegative ? mark<true>(p, to, markCells, markRests, movesMarkRows)
                       : mark<false>(p, to, markCells, markRests, movesMarkRows);
  }

  static void raiseFinished(std::uint8_t& flag) {
    if (flag != 0 && flag < 255) ++flag;
  }

  // recordMarks on the planes, with the trial's cut-off.
  void recordMarks() {
    if (sw.notPaint) return;
    TrialCutOff cut{s, testRunning, notReturnedRuns};
    if (s.directFinished < 2 && !sw.ordinary &&
        mark(direct, {s.directCMarks[0].data(), s.directCMarkStep[0].data(), s.directAMarks[0].data()}, sw.mC,
             sw.mA, true))
      cut.hit();
    raiseFinished(s.directFinished);
    if (s.dualFinished < 2 && !sw.ordinary &&
        mark(dual, {s.dualCMarks[0].data(), s.dualCMarkStep[0].data(), s.dualAMarks[0].data()}, sw.mdC,
             sw.mdA, false))
      cut.hit();
    raiseFinished(s.dualFinished);
  }

  // stepLattice on the planes; returns whether the run has ended.
  bool step() {
    stepped = true;
    advance(direct);
    if (s.directFinished == 0)
      accumulate(direct);
    else
      addPending(direct);  // what waits belongs to an earlier row
    advance(dual);
    if (s.dualFinished == 0)
      accumulate(dual);
    else
      addPending(dual);
    s.stepCount = nextStepCount(s.stepCount, s.reverseTime);
    finish(direct, s.directLine, s.directFinished, s.directSnapshotTaken, s.directFinal, s.directFinishStep);
    finish(dual, s.dualLine, s.dualFinished, s.dualSnapshotTaken, s.dualFinal, s.dualFinishStep);
    return ended(s, end);
  }

  void storeLine(const LinePlanes<W>& p, Line& line, Line& next, Accumulator& weight, Accumulator& balance,
                 const Accumulator& weight0, const Accumulator& balance0,
                 std::array<std::int32_t, 3>& counts) const {
    toBytes(p, line);
    std::copy_n(line.begin(), length, next.begin());
    // A step adds 2 to the balance of an A cell and takes 1 from any other.
    for (int q = 0; q < length; ++q) {
      const std::int64_t restSteps = std::int64_t{p.ext[q]} - weight0[q];
      weight[q] = p.weight(q);
      balance[q] = static_cast<std::int32_t>(balance0[q] + 3 * restSteps - p.accumulated);
    }
    const int cs = popcount(p.c), bs = popcount(p.b);
    counts = {cs, bs, length - cs - bs};
  }

  // What the call leaves behind: the lines and their accumulators, and the
  // rows that are no longer at their reset values. Weights only grow, so no
  // mark of the call lies above half the largest weight now: every cell of
  // the line is raised to that row, or to the row limit. It may lie above a
  // cell's own marks, which only lets the next reset rewrite rows that
  // already hold their reset values.
  void store() {
    addPending(direct);
    addPending(dual);
    if (marked) {
      std::int32_t most = std::numeric_limits<std::int32_t>::min();
      for (int q = 0; q < length; ++q) most = std::max({most, direct.weight(q), dual.weight(q)});
      const std::int64_t rows = std::min<std::int64_t>(rowBound, std::int64_t{most / 2} + 1);
      for (int q = 0; q < length; ++q)
        s.dirtyRowsByCell[q] = static_cast<std::int32_t>(std::max<std::int64_t>(s.dirtyRowsByCell[q], rows));
    }
    if (!stepped) return;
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
      noteStatus(s, end, out);
      recordMarks();
    }
    store();
    return out;
  }
};

bool onlyThreeStates(const Line& line, int length) {
  return std::all_of(line.begin(), line.begin() + length, [](CellState c) { return c <= A; });
}

struct KernelCall {
  LatticeState& s;
  const DrawSwitches& sw;
  bool testRunning;
  std::int32_t& notReturnedRuns;
  std::int64_t maxTicks;
  std::int32_t repetitions;
  RunEnd end;
};

template <int W, bool Extended = false>
UndrawnTicks runWords(const KernelCall& c) {
  return Kernel<W, Extended>(c.s, c.sw, c.testRunning, c.notReturnedRuns, c.end).run(c.maxTicks, c.repetitions);
}

static_assert(kMaxWords == 3);

UndrawnTicks runPortable(int words, const KernelCall& c) {
  switch (words) {
    case 1: return runWords<1>(c);
    case 2: return runWords<2>(c);
    default: return runWords<3>(c);
  }
}

#ifdef QUORVAN_X86_BUILDS
// The same kernel for processors with the extensions: hardware popcount,
// the BMI bit instructions (a set bit found and cleared, a variable shift
// made, in one instruction each) and AVX2 for the weights (addPending).
QUORVAN_EXTENDED_BUILD UndrawnTicks runExtended(int words, const KernelCall& c) {
  switch (words) {
    case 1: return runWords<1, true>(c);
    case 2: return runWords<2, true>(c);
    default: return runWords<3, true>(c);
  }
}
#endif

}  // namespace

UndrawnTicks runUndrawnTicksPlainly(LatticeState& s, const DrawSwitches& sw, bool testRunning,
                                    std::int32_t& notReturnedRuns, std::int64_t maxTicks,
                                    std::int32_t repetitions, RunEnd end) {
  UndrawnTicks out;
  while (out.ticks < maxTicks) {
    countStepCall(s);
    ++out.ticks;
    for (std::int32_t i = 0; i < repetitions; ++i) {
      stepLattice(s);
      if (ended(s, end)) {
        out.runEnded = true;
        return out;
      }
    }
    noteStatus(s, end, out);
    recordMarks(s, sw, testRunning, notReturnedRuns);
  }
  return out;
}

UndrawnTicks runUndrawnTicks(LatticeState& s, const DrawSwitches& sw, bool testRunning,
                             std::int32_t& notReturnedRuns, std::int64_t maxTicks, std::int32_t repetitions,
                             RunEnd end) {
  const int length = s.cells();
  if (maxTicks <= 0) return {};
  // A single step ("One st.", a diagram taken a step at a time) costs less
  // by the plain route than the planes' set-up and store around it.
  const bool singleStep = maxTicks == 1 && repetitions == 1;
  if (singleStep || length == 0 || !onlyThreeStates(s.directLine, length) ||
      !onlyThreeStates(s.dualLine, length))
    return runUndrawnTicksPlainly(s, sw, testRunning, notReturnedRuns, maxTicks, repetitions, end);
  // The planes add to the weights without saturating, so they run only as
  // many whole ticks as stay clear of the counters' limits; a run that far
  // along (a billion steps) goes on by the plain route, which saturates.
  const std::int64_t safeTicks = stepsBeforeSaturation(s) / std::max<std::int64_t>(repetitions, 1);
  if (safeTicks == 0)
    return runUndrawnTicksPlainly(s, sw, testRunning, notReturnedRuns, maxTicks, repetitions, end);
  const KernelCall call{s, sw, testRunning, notReturnedRuns, std::min(maxTicks, safeTicks), repetitions, end};
  const int words = (length + 63) / 64;
#ifdef QUORVAN_X86_BUILDS
  if (runExtendedBuilds()) return runExtended(words, call);
#endif
  return runPortable(words, call);
}

}  // namespace quorvan
