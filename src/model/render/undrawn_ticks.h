#pragma once
// The step handler's ticks when nothing they draw can be seen (the headless
// surface, "Not Draw" in the feeding view, "not paint"): each tick's steps
// and the drawing pass's mark recording run as one loop over bit planes of
// the C and B cells, without the pixel geometry of shapes never drawn. The
// lattice ends exactly as the plain route leaves it, but for the rows
// counted dirty: each cell of the line is raised to the highest row marked
// anywhere in the call, so their largest value, the rows a reset rewrites,
// is the same.
#include <cstdint>
#include <optional>

#include "engine/lattice.h"
#include "render/drawing_pass.h"

namespace quorvan {

struct UndrawnTicks {
  std::int64_t ticks = 0;  // ticks run, counting the one that ended the run
  bool runEnded = false;   // the run's end test held after a step
  // A batch's step handler writes the status bar at the end of a tick whose
  // step count is a multiple of 32: the last such count of these ticks.
  std::optional<std::int32_t> statusStep;
};

// Which end test a run's steps meet: an ordinary run's (both lines finished,
// past step 2) or, while "Timer10" is checked, the batch's (both finished
// past step 1, or the step cap).
enum class RunEnd { Ordinary, Batch };

// Runs up to `maxTicks` ticks; one tick is exactly
//   ++stepCallCount; `repetitions` times { stepLattice; stop if the run has
//   ended }; recordMarks.
// The tick that ends the run records no marks, as in the step handler. Where
// the processor has the extensions of processor.h, the kernel's build for
// them runs. A single tick of a single step takes the plain route below,
// which for one step costs less than the planes.
UndrawnTicks runUndrawnTicks(LatticeState& s, const DrawSwitches& sw, bool testRunning,
                             std::int32_t& notReturnedRuns, std::int64_t maxTicks, std::int32_t repetitions,
                             RunEnd end = RunEnd::Ordinary);

// The same ticks through stepLattice and recordMarks one cell at a time:
// the reference the bit planes are held to, and the route for lines that
// hold values other than C, B and A.
UndrawnTicks runUndrawnTicksPlainly(LatticeState& s, const DrawSwitches& sw, bool testRunning,
                                    std::int32_t& notReturnedRuns, std::int64_t maxTicks,
                                    std::int32_t repetitions, RunEnd end = RunEnd::Ordinary);

}  // namespace quorvan
