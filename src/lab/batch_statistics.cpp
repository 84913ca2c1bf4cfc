/*
 * Drives the batch statistics through the laboratory it holds a reference to. toggleBatch zeroes
 * the counters and arms Timer10. Each tick of Timer10 calls startNextRun, which picks a random run
 * shape, starts it, and disarms Timer10. When the run ends, endOfRun counts it, stops Timer1 and
 * re-arms Timer10 for the next run. The shared state is lab_.batch and those two timers.
 */
#include "lab/batch_statistics.h"

#include <algorithm>

#include "lab/laboratory.h"

namespace quorvan {

void BatchStatistics::toggleBatch() {
  lab_.controls.setChecked(Ctl::Timer101, !lab_.controls.checked(Ctl::Timer101));
  lab_.batch = BatchCounters{};
  lab_.setTimer(Ctl::Timer10, true);
}

void BatchStatistics::startNextRun() {
  const BatchRunShape shape = drawBatchRun(lab_.generator);
  lab_.setNumber(Ctl::Edit1, shape.length);
  // For example, a length of 25 gives cells 500 / 25 = 20 pixels square.
  lab_.drawing.cellWidth = lab_.drawing.cellHeight = 500 / shape.length;
  lab_.setNumber(Ctl::Edit7, shape.seeds);
  lab_.initialLines.randomLine();
  lab_.runControl.go();
  // Disarming Timer10 means no new run starts until endOfRun re-arms it.
  lab_.setTimer(Ctl::Timer10, false);
}

bool BatchStatistics::endOfRun() {
  BatchCounters& b = lab_.batch;
  ++b.batchRuns;
  // The reseed every 128th run happens before the end test, so it also applies to the run that
  // ends the batch.
  if (b.batchRuns % 128 == 0) lab_.generator.reseedFromClock(lab_.clockSeconds());
  // A run beyond kBatchSize is left uncounted, and both timers are stopped.
  if (b.batchRuns > kBatchSize) {
    showLabels();
    lab_.setTimer(Ctl::Timer1, false);
    lab_.setTimer(Ctl::Timer10, false);
    return false;
  }
  countBatchRun(b, lab_.lattice);
  lab_.setTimer(Ctl::Timer1, false);
  lab_.setTimer(Ctl::Timer10, true);
  showLabels();
  return true;
}

void BatchStatistics::showLabels() {
  const BatchCounters& b = lab_.batch;
  // The clamp keeps the shown total at kBatchSize even after the final run has pushed batchRuns
  // one higher.
  lab_.setLabel(Ctl::Label10, std::min(b.batchRuns, kBatchSize));
  lab_.setLabel(Ctl::Label31, b.unfinishedRuns);
  lab_.setLabel(Ctl::Label70, b.zeroBalanceRuns);
  lab_.setLabel(Ctl::Label71, b.nonZeroBalanceRuns);
  // A class's average stays as it was until the class has a run.
  const auto counted = [this](Ctl runsLabel, Ctl averageLabel, std::int32_t runs, std::int32_t steps) {
    lab_.setLabel(runsLabel, runs);
    if (runs > 0) lab_.setLabel(averageLabel, batchAverage(steps, runs));
  };
  counted(Ctl::Label87, Ctl::Label88, b.balance1Runs, b.balance1Steps);
  counted(Ctl::Label89, Ctl::Label93, b.balance2to4Runs, b.balance2to4Steps);
  counted(Ctl::Label94, Ctl::Label95, b.balance5upRuns, b.balance5upSteps);
  counted(Ctl::Label72, Ctl::Label73, b.keptRuns, b.keptSteps);
  lab_.setLabel(Ctl::Label75, b.threeRuns);
  counted(Ctl::Label79, Ctl::Label82, b.evenRuns, b.evenSteps);
  counted(Ctl::Label84, Ctl::Label85, b.oddRuns, b.oddSteps);
  lab_.setLabel(Ctl::Label109, kBatchMinLength);
  lab_.setLabel(Ctl::Label110, kBatchLengthBound);
  lab_.analysis.showMaskCodes(5);  // the batch shows distances 1..5 only
}

}  // namespace quorvan
