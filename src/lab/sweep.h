#pragma once
// A sweep: the automatic test at every point of a product of settings
// (masks, "Npoint", order, the trial parameters, trial counts, replicates).
// Each point is one automatic test from start-up, independent of the
// others, so `quorvan-lab sweep` and the Python module run, split and
// merge the same points alike. How a spec is written down and where the
// results go (JSON, CSV, logs, Python records) is the front ends' business.
//
// The points are the product in the order of the fields below, the last
// field varying fastest and the replicate last of all; a point's key is its
// index. With a seed, replicate r starts every point from the seed derived
// from the seed and r, so the settings of one replicate meet the same
// random lines.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lab/test_driver.h"
#include "values.h"

namespace quorvan {

inline constexpr std::size_t kMaxSweepPoints = 1'000'000;
inline constexpr std::size_t kSweepParameterCount = 5;
// The trial parameters as a sweep names them: "N0=", "dN0=", the B cells'
// "N0=", "NB=" and "C=".
inline constexpr const char* kSweepParameterNames[kSweepParameterCount] = {"n0", "dn0", "nb0", "dnb", "c"};

// Every field a list of values; the defaults are start-up's (one mask
// L1,L2,R1, the mask's N, ">>", the parameters as they stand, 100 trials,
// one replicate, no seed). A reader checks each value before it lands here
// (a mask list parseMask accepts, "Npoint" 0 or 3..9, ">>" or "<<", ...).
struct SweepSpec {
  std::vector<std::string> masks{"L1,L2,R1"};
  std::vector<int> npoint{0};  // 0 keeps the mask's N
  std::vector<std::string> order{">>"};
  // Unset: start-up's value.
  std::array<std::vector<std::optional<std::int32_t>>, kSweepParameterCount> parameters{
      {{std::nullopt}, {std::nullopt}, {std::nullopt}, {std::nullopt}, {std::nullopt}}};
  std::vector<std::int64_t> trials{100};
  int replicates = 1;
  std::optional<std::uint32_t> seed;

  // The number of points; a product too large for any sweep is held just
  // above kMaxSweepPoints rather than wrapped round to a small one.
  std::size_t pointCount() const;
};

struct SweepPoint {
  std::size_t index = 0;
  std::string mask;
  int npoint = 0;
  std::string order;
  std::array<std::optional<std::int32_t>, kSweepParameterCount> parameters;
  std::int64_t trials = 0;
  int replicate = 0;
  std::optional<std::uint32_t> seed;
};

// What one point's automatic test found.
struct SweepOutcome {
  SweepPoint point;
  std::int64_t analysed = 0;
  bool halted = false;
  std::int64_t firstAmbiguousTrial = 0;
  std::int32_t notReturned = 0;
  std::int64_t ambiguities = 0;
  std::array<std::int32_t, 6> valueCounts{};
  std::array<std::int32_t, 3> unionCounts{};
  std::int32_t total = 0;
  std::int32_t table1Rows = 0;
  std::int32_t pointCount = 0;
  std::array<std::int32_t, OffsetSlots> pointOffsets{};
};

// The point at `index` (below spec.pointCount()).
SweepPoint sweepPointAt(const SweepSpec& spec, std::size_t index);

// The automatic test's settings at a point; its files go nowhere.
TestSettings sweepPointSettings(const SweepPoint& point);

// Runs one point's automatic test. Touches no file.
SweepOutcome runSweepPoint(const SweepPoint& point);

// Runs the points of `indices` on `jobs` threads; the outcomes come in the
// order of `indices`, the same for any number of jobs. `done` hears of each
// as it finishes (from its thread, one at a time), with its place.
std::vector<SweepOutcome> runSweep(const SweepSpec& spec, const std::vector<std::size_t>& indices, int jobs,
                                   const std::function<void(std::size_t, const SweepOutcome&)>& done = {});

}  // namespace quorvan
