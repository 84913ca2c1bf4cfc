// "Steps/call" at its cap of a million on a 129-cell line that never ends
// (C B A turning round the circle), drawn on a canvas that keeps nothing but
// asks to be drawn on, as the window's does. One tick of the step handler
// must stay short enough for the window to keep answering (target: under
// 50 ms), while the whole call, spread over its ticks, costs what a million
// steps cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "lab/laboratory.h"

namespace {

using namespace quorvan;

using DrawnCanvas = DrawnNullCanvas;

std::unique_ptr<Laboratory> millionStepLab(Canvas& canvas) {
  auto lab = std::make_unique<Laboratory>();
  lab->setCanvas(&canvas);
  lab->FormShow();
  lab->userToggle(Ctl::CheckBox33, true);  // "Ordinary": every call is drawn
  lab->userType(Ctl::Edit1, "129");
  lab->userType(Ctl::Edit2, "1000000");
  LatticeState& s = lab->lattice;
  for (int q = 0; q < 129; ++q) {
    s.directLine[q] = static_cast<CellState>(q % 3);          // C B A
    s.dualLine[q] = static_cast<CellState>((3 - q % 3) % 3);  // C A B
  }
  lab->userClick(Ctl::Button6);  // "GO"
  return lab;
}

void BM_OneTickAtAMillionStepsPerCall(benchmark::State& state) {
  DrawnCanvas canvas;
  auto lab = millionStepLab(canvas);
  for (auto _ : state) {
    lab->timerTick(Ctl::Timer1);
    if (!lab->timerEnabled(Ctl::Timer1)) state.SkipWithError("the run ended");
  }
  state.counters["steps/tick"] = Laboratory::kMaxStepsPerTick;
}
BENCHMARK(BM_OneTickAtAMillionStepsPerCall)->Unit(benchmark::kMillisecond);

void BM_WholeCallOfAMillionSteps(benchmark::State& state) {
  DrawnCanvas canvas;
  auto lab = millionStepLab(canvas);
  std::int64_t ticks = 0;
  for (auto _ : state) {
    do {
      lab->timerTick(Ctl::Timer1);
      ++ticks;
    } while (lab->carriedSteps() > 0);
  }
  state.counters["ticks/call"] = benchmark::Counter(double(ticks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeCallOfAMillionSteps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
