/*
 * Builds the batch command's JSON from the settings and the outcome's counters. Each balance class
 * is written as its run count with an average finish step, and the labels are copied in last as
 * name and text pairs.
 */
#include "formats/batch_formats.h"

#include "formats/about.h"

namespace quorvan {
namespace {

// A class's runs and their average finish step; null while it has no run,
// as its label stays unwritten.
nlohmann::json runsAndAverage(std::int32_t runs, std::int32_t steps) {
  // A class with zero runs gets null instead of an average, so batchAverage is never called with
  // zero runs.
  return {{"runs", runs},
          {"averageFinishStep", runs > 0 ? nlohmann::json(batchAverage(steps, runs)) : nullptr}};
}

// An unset seed or clock becomes null, so a reader can tell it apart from 0.
nlohmann::json orNull(const std::optional<std::uint32_t>& v) {
  return v ? nlohmann::json(*v) : nlohmann::json();
}

}  // namespace

nlohmann::json batchJson(const BatchSettings& settings, const BatchOutcome& r) {
  const BatchCounters& b = r.summary.batch;
  nlohmann::json j = {
      {"schema", "quorvan-lab batch"},
      {"schemaVersion", 2},
      {"program", programVersion()},
      {"seed", orNull(settings.seed)},
      {"parameters", {{"runs", settings.runs}, {"clock", orNull(settings.clockSeconds)}}},
      {"runs", b.batchRuns},
      {"unfinished", b.unfinishedRuns},
      {"zeroBalance", b.zeroBalanceRuns},
      {"nonZeroBalance", b.nonZeroBalanceRuns},
      {"balance1", runsAndAverage(b.balance1Runs, b.balance1Steps)},
      {"balance2to4", runsAndAverage(b.balance2to4Runs, b.balance2to4Steps)},
      {"balance5up", runsAndAverage(b.balance5upRuns, b.balance5upSteps)},
      {"zeroBalanceCellKept", runsAndAverage(b.keptRuns, b.keptSteps)},
      {"zeroBalanceBothThree", b.threeRuns},
      {"zeroBalanceEven", runsAndAverage(b.evenRuns, b.evenSteps)},
      {"zeroBalanceOdd", runsAndAverage(b.oddRuns, b.oddSteps)},
      {"lengthFrom", kBatchMinLength},
      {"lengthTo", kBatchLengthBound},
      {"labels", nlohmann::json::object()},
      {"timerTicks", r.ticks},
      {"seconds", r.seconds},
  };
  // labels starts as an empty object, so the key is present even when the outcome has no labels.
  for (const auto& [name, text] : r.labels) j["labels"][name] = text;
  return j;
}

}  // namespace quorvan
