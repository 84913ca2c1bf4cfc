#include "cli/batch_command.h"

#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/progress.h"
#include "formats/about.h"
#include "lab/laboratory.h"
#include "lab/scheduler.h"

namespace quorvan {
namespace {

// A class's runs and their average finish step; null while it has no run,
// as its label stays unwritten.
nlohmann::json runsAndAverage(std::int32_t runs, std::int32_t steps) {
  return {{"runs", runs}, {"averageFinishStep", runs > 0 ? nlohmann::json(batchAverage(steps, runs)) : nullptr}};
}

constexpr const char* kUsage = "usage: quorvan-lab batch [--runs K] [--clock SECONDS] [--seed S] [--json]\n";

struct BatchArgs {
  std::string runs = "1000";
  std::string clock;  // empty: the real clock
  std::string seed;   // empty: as start-up leaves the generator
  bool json = false;
};

std::optional<std::uint32_t> optional32(const std::string& v) {
  if (v.empty()) return std::nullopt;
  return static_cast<std::uint32_t>(numberOf(v));
}

// What the batch leaves: Panel1's counts, and how long it took.
struct BatchRun {
  LabSummary summary;
  std::vector<std::pair<std::string, std::string>> labels;
  std::int64_t ticks = 0;
  double seconds = 0;
};

constexpr Ctl kBatchLabels[] = {Ctl::Label10, Ctl::Label31, Ctl::Label70, Ctl::Label71, Ctl::Label87,
                                Ctl::Label88, Ctl::Label89, Ctl::Label93, Ctl::Label94, Ctl::Label95,
                                Ctl::Label72, Ctl::Label73, Ctl::Label75, Ctl::Label79, Ctl::Label82,
                                Ctl::Label84, Ctl::Label85, Ctl::Label109, Ctl::Label110};

// Starts from the window's state after start-up, clicks "Timer10" and lets
// the timers run until `runs` batch runs have ended; then "Stop", as a user
// would, unless the batch ended itself.
BatchRun runBatch(const BatchArgs& a, const CliStreams& io) {
  const int runs = static_cast<int>(numberOf(a.runs));
  LabEnvironment env;
  env.workDir = "/nonexistent/quorvan-batch";  // the batch writes no file
  if (const auto clock = optional32(a.clock)) env.clockSeconds = [c = *clock] { return c; };
  auto lab = std::make_unique<Laboratory>(env);
  lab->controls.setJournalEnabled(false);
  lab->shell.startUp();
  if (const auto seed = optional32(a.seed)) lab->generator.randomState = *seed;
  const auto start = std::chrono::steady_clock::now();
  lab->userClick(Ctl::Timer101);
  TimerScheduler timers(*lab);
  BatchRun r;
  std::int32_t shown = -1;
  // Ticks in bursts, as the automatic test takes them: a burst ends with the
  // tick that ends a run, so the count is looked at after every run.
  for (std::int32_t done = 0; done < runs;) {
    const std::int64_t fired = timers.fireBurst(std::int64_t{1} << 20);
    if (fired == 0) break;
    r.ticks += fired;
    done = lab->summary().batch.batchRuns;
    if (io.progress && done != shown && done % 16 == 0) {
      drawProgress(io.err, done, runs, "runs");
      shown = done;
    }
  }
  if (lab->timerEnabled(Ctl::Timer10) || lab->timerEnabled(Ctl::Timer1)) lab->userClick(Ctl::Button7);
  r.summary = lab->summary();
  if (io.progress) {
    drawProgress(io.err, r.summary.batch.batchRuns, runs, "runs");
    io.err << "\n";
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (Ctl id : kBatchLabels) r.labels.emplace_back(controlName(id), lab->controls.text(id));
  return r;
}

void printJson(const BatchArgs& a, const BatchRun& r, std::ostream& out) {
  const BatchCounters& b = r.summary.batch;
  const auto orNull = [](const std::optional<std::uint32_t>& v) { return v ? nlohmann::json(*v) : nlohmann::json(); };
  nlohmann::json j = {
      {"schema", "quorvan-lab batch"},
      {"schemaVersion", 2},
      {"program", programVersion()},
      {"seed", orNull(optional32(a.seed))},
      {"parameters", {{"runs", numberOf(a.runs)}, {"clock", orNull(optional32(a.clock))}}},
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
  for (const auto& [name, text] : r.labels) j["labels"][name] = text;
  out << j.dump() << "\n";
}

void printSummary(const BatchRun& r, std::ostream& out) {
  const BatchCounters& b = r.summary.batch;
  const auto line = [&](const char* what, std::int32_t runs, std::int32_t steps, bool average) {
    out << "  " << what << runs;
    if (average && runs > 0) out << "  (average T1 " << batchAverage(steps, runs) << ")";
    out << "\n";
  };
  out << "Quorvan batch of random runs (lengths 20..39)\n";
  line("ended runs          ", b.batchRuns, 0, false);
  line("unfinished          ", b.unfinishedRuns, 0, false);
  line("|b0|/2 = 0          ", b.zeroBalanceRuns, 0, false);
  line("|b0|/2 > 0          ", b.nonZeroBalanceRuns, 0, false);
  line("|b0|/2 = 1          ", b.balance1Runs, b.balance1Steps, true);
  line("|b0|/2 = 2..4       ", b.balance2to4Runs, b.balance2to4Steps, true);
  line("|b0|/2 >= 5         ", b.balance5upRuns, b.balance5upSteps, true);
  line("0, a cell kept      ", b.keptRuns, b.keptSteps, true);
  line("0, T1 = T2 = 3      ", b.threeRuns, 0, false);
  line("0, T1 even          ", b.evenRuns, b.evenSteps, true);
  line("0, T1 odd           ", b.oddRuns, b.oddSteps, true);
  out << "  time                " << r.seconds << " s, " << r.ticks << " timer ticks\n";
}

}  // namespace

Command addBatchCommand(CLI::App& top) {
  auto args = std::make_shared<BatchArgs>();
  Command c;
  c.usage = kUsage;
  c.app = top.add_subcommand(
      "batch", "Runs the batch statistics of \"Timer10\" at full speed: random runs of 20..39 cells.");
  c.app->add_option("--runs", args->runs, "ended runs to count (1..1000, default 1000)")
      ->type_name("K")
      ->check(wholeNumberIn(1, kBatchSize));
  c.app
      ->add_option("--clock", args->clock,
                   "the calendar time in seconds that every 128th run reseeds from (default: the real clock)")
      ->type_name("SECONDS")
      ->check(wholeNumberIn(1, std::numeric_limits<std::uint32_t>::max()));
  c.app->add_option("--seed", args->seed, "the generator's state right after start-up, 0..4294967295")
      ->type_name("S")
      ->check(wholeNumberIn(0, std::numeric_limits<std::uint32_t>::max()));
  c.app->add_flag("--json", args->json, "print one JSON object of Panel1's counts");
  c.run = [args](const CliStreams& io) {
    const BatchRun r = runBatch(*args, io);
    if (args->json)
      printJson(*args, r, io.out);
    else
      printSummary(r, io.out);
    return 0;
  };
  return c;
}

}  // namespace quorvan
