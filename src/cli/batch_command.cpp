/*
 * Registers the `batch` subcommand, which reads its run count, clock and seed as text, turns them
 * into BatchSettings and hands them to runBatch. While the batch runs, it may draw a progress bar
 * on standard error. It then prints the resulting counters either as one JSON object or as a text
 * table with average step counts.
 */
#include "cli/batch_command.h"

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "cli/progress.h"
#include "formats/batch_formats.h"
#include "lab/batch_driver.h"

namespace quorvan {
namespace {

// Heads the subcommand's help through the UsageFormatter.
constexpr const char* kUsage = "usage: quorvan-lab batch [--runs K] [--clock SECONDS] [--seed S] [--json]\n";

struct BatchArgs {
  std::string runs = "1000";
  std::string clock;  // empty: the real clock
  std::string seed;   // empty: as start-up leaves the generator
  bool json = false;
};

// An empty text gives no value, which the options read as the real clock or the generator as
// start-up leaves it; any other text has already passed its validator.
std::optional<std::uint32_t> optional32(const std::string& v) {
  if (v.empty()) return std::nullopt;
  return static_cast<std::uint32_t>(numberOf(v));
}

BatchSettings settingsOf(const BatchArgs& a) {
  BatchSettings s;
  s.runs = static_cast<std::int32_t>(numberOf(a.runs));
  s.clockSeconds = optional32(a.clock);
  s.seed = optional32(a.seed);
  return s;
}

// The batch with its progress on standard error, when wanted.
BatchOutcome runBatchShowingProgress(BatchSettings settings, const CliStreams& io) {
  // Starting at -1 lets the first report, ended 0, be drawn. After that the bar is redrawn once
  // for each multiple of 16, even when several bursts report the same count.
  std::int32_t shown = -1;
  if (io.progress)
    settings.onBurst = [&](std::int64_t, std::int32_t ended) {
      if (ended != shown && ended % 16 == 0) {
        drawProgress(io.err, ended, settings.runs, "runs");
        shown = ended;
      }
    };
  BatchOutcome r = runBatch(settings);
  // One last draw shows the true final count even when it is not a multiple of 16, and the newline
  // ends the bar's line.
  if (io.progress) {
    drawProgress(io.err, r.summary.batch.batchRuns, settings.runs, "runs");
    io.err << "\n";
  }
  return r;
}

void printSummary(const BatchOutcome& r, std::ostream& out) {
  const BatchCounters& b = r.summary.batch;
  // The average is printed only when asked for and when runs > 0, so batchAverage never divides by
  // zero runs.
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
  // The command always exits with 0, since every option was checked during parsing.
  c.run = [args](const CliStreams& io) {
    const BatchSettings settings = settingsOf(*args);
    const BatchOutcome r = runBatchShowingProgress(settings, io);
    if (args->json)
      io.out << batchJson(settings, r).dump() << "\n";
    else
      printSummary(r, io.out);
    return 0;
  };
  return c;
}

}  // namespace quorvan
