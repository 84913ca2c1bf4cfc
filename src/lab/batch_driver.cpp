#include "lab/batch_driver.h"

#include <chrono>
#include <memory>

#include "lab/scheduler.h"

namespace quorvan {
namespace {

constexpr Ctl kBatchLabels[] = {Ctl::Label10, Ctl::Label31, Ctl::Label70,  Ctl::Label71, Ctl::Label87,
                                Ctl::Label88, Ctl::Label89, Ctl::Label93,  Ctl::Label94, Ctl::Label95,
                                Ctl::Label72, Ctl::Label73, Ctl::Label75,  Ctl::Label79, Ctl::Label82,
                                Ctl::Label84, Ctl::Label85, Ctl::Label109, Ctl::Label110};

}  // namespace

BatchOutcome runBatch(const BatchSettings& settings) {
  LabEnvironment env;
  env.workDir = "/nonexistent/quorvan-batch";  // the batch writes no file
  if (settings.clockSeconds) env.clockSeconds = [c = *settings.clockSeconds] { return c; };
  auto lab = std::make_unique<Laboratory>(env);
  lab->controls.setJournalEnabled(false);  // nobody mirrors the controls here
  lab->shell.startUp();
  if (settings.seed) lab->generator.randomState = *settings.seed;
  const auto start = std::chrono::steady_clock::now();
  lab->userClick(Ctl::Timer101);
  TimerScheduler timers(*lab);
  BatchOutcome r;
  // Ticks in bursts, as the automatic test takes them: a burst ends with the
  // tick that ends a run, so the count is looked at after every run.
  while (lab->batch.batchRuns < settings.runs) {
    const std::int64_t fired = timers.fireBurst(std::int64_t{1} << 20);
    if (fired == 0) break;
    r.ticks += fired;
    if (settings.onBurst) settings.onBurst(r.ticks, lab->batch.batchRuns);
  }
  if (lab->timerEnabled(Ctl::Timer10) || lab->timerEnabled(Ctl::Timer1)) lab->userClick(Ctl::Button7);
  r.summary = lab->summary();
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (Ctl id : kBatchLabels) r.labels.emplace_back(controlName(id), lab->controls.text(id));
  return r;
}

}  // namespace quorvan
