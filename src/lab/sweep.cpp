/*
 * Expands a sweep spec into numbered points, turns a point into the automatic test's settings, and
 * runs points one at a time or in parallel. A point's index is read as a mixed-radix number whose
 * digits each pick one value from a list, so pointCount and sweepPointAt share one numbering.
 * runSweep returns outcomes in the order of the indices it is given.
 */
#include "lab/sweep.h"

#include <mutex>

#include "generator.h"
#include "lab/atlas.h"
#include "lab/laboratory.h"
#include "lab/parse.h"

namespace quorvan {

std::size_t SweepSpec::pointCount() const {
  // Replicates below 1 give zero points, and any empty list also makes the product zero.
  std::size_t n = static_cast<std::size_t>(replicates < 1 ? 0 : replicates);
  // Every factor is held to kMaxSweepPoints + 1 before it multiplies, so the
  // product never wraps round.
  const auto times = [&n](std::size_t size) {
    n = n * size;
    if (n > kMaxSweepPoints) n = kMaxSweepPoints + 1;
  };
  for (std::size_t size : {masks.size(), npoint.size(), order.size(), trials.size()}) times(size);
  for (const auto& p : parameters) times(p.size());
  return n;
}

SweepPoint sweepPointAt(const SweepSpec& s, std::size_t index) {
  SweepPoint p;
  p.index = index;
  std::size_t rest = index;
  // Each call takes one digit off the index: with replicates 2 and trials {50, 100, 200}, index 5
  // gives replicate 1 with 2 left, then trials[2] = 200. An index below pointCount() means no list
  // is empty, so no size here is zero.
  const auto take = [&](std::size_t size) {
    const std::size_t at = rest % size;
    rest /= size;
    return at;
  };
  p.replicate = static_cast<int>(take(static_cast<std::size_t>(s.replicates)));
  p.trials = s.trials[take(s.trials.size())];
  // The parameters are taken from the last to the first, so parameter 4 changes faster than
  // parameter 0.
  for (std::size_t k = kSweepParameterCount; k-- > 0;)
    p.parameters[k] = s.parameters[k][take(s.parameters[k].size())];
  p.order = s.order[take(s.order.size())];
  p.npoint = s.npoint[take(s.npoint.size())];
  p.mask = s.masks[take(s.masks.size())];
  // The seed depends only on the replicate, so every point of one replicate starts from the same
  // seed.
  if (s.seed) p.seed = derivedSeed(*s.seed, static_cast<std::uint64_t>(p.replicate));
  return p;
}

TestSettings sweepPointSettings(const SweepPoint& p) {
  TestSettings t;
  t.trials = p.trials;
  parseMask(p.mask, t.mask);
  // Any order other than "<<" runs leftmost first.
  t.rightmostFirst = p.order == "<<";
  t.pointCount = p.npoint;
  t.lengthBase = p.parameters[0];
  t.lengthSpread = p.parameters[1];
  t.bCountBase = p.parameters[2];
  t.bCountSpread = p.parameters[3];
  t.markRowLimit = p.parameters[4];
  t.clockSeconds = 1;  // nothing in a test reads it; fixed all the same
  t.seed = p.seed;
  return t;
}

SweepOutcome runSweepPoint(const SweepPoint& p) {
  AutomaticTest test(sweepPointSettings(p));
  const TestResult r = test.run();
  const LabSummary k = test.summary();
  SweepOutcome o;
  o.point = p;
  o.analysed = r.analysed;
  o.halted = r.halted;
  o.firstAmbiguousTrial = r.firstAmbiguousTrial;
  o.notReturned = k.notReturned;
  o.ambiguities = k.warningCount;
  o.valueCounts = k.valueCounts;
  o.unionCounts = k.unionCounts;
  o.total = k.total;
  o.table1Rows = k.table1Rows;
  o.pointCount = k.pointCount;
  o.pointOffsets = k.pointOffsets;
  return o;
}

std::vector<SweepOutcome> runSweep(const SweepSpec& spec, const std::vector<std::size_t>& indices, int jobs,
                                   const std::function<void(std::size_t, const SweepOutcome&)>& done) {
  std::vector<SweepOutcome> out(indices.size());
  std::mutex hearing;
  // Each task writes only its own slot of out, so the vector needs no lock; the mutex only keeps
  // the done calls from running at the same time.
  runInParallel(indices.size(), jobs, [&](std::size_t i) {
    out[i] = runSweepPoint(sweepPointAt(spec, indices[i]));
    if (!done) return;
    const std::lock_guard<std::mutex> lock(hearing);
    done(i, out[i]);
  });
  return out;
}

}  // namespace quorvan
