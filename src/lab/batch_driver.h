#pragma once
// The batch statistics as one call: a laboratory in the state the window has
// right after start-up, "Timer10" clicked, the timers fired until `runs`
// batch runs have ended, then "Stop" as a user would, unless the batch
// ended itself. `quorvan-lab batch` and the Python module run it through
// here, so their counts are the window's.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lab/laboratory.h"

namespace quorvan {

struct BatchSettings {
  std::int32_t runs = kBatchSize;             // ended runs to count, 1..1000
  std::optional<std::uint32_t> clockSeconds;  // unset: the real clock
  // The generator's state right after start-up; unset: as start-up leaves it.
  std::optional<std::uint32_t> seed;
  // After every burst of ticks (at least once a run): the ticks so far and
  // the batch runs ended.
  std::function<void(std::int64_t ticks, std::int32_t ended)> onBurst;
};

// What the batch leaves: Panel1's counts and labels, and how long it took.
struct BatchOutcome {
  LabSummary summary;
  std::vector<std::pair<std::string, std::string>> labels;  // Panel1's labels by name
  std::int64_t ticks = 0;
  double seconds = 0;
};

BatchOutcome runBatch(const BatchSettings& settings);

}  // namespace quorvan
