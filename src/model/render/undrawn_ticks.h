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

#include "engine/lattice.h"
#include "render/drawing_pass.h"

namespace quorvan {

struct UndrawnTicks {
  std::int64_t ticks = 0;  // ticks run, counting the one that ended the run
  bool runEnded = false;   // both lines finished after step 2
};

// Runs up to `maxTicks` ticks; one tick is exactly
//   ++stepCallCount; `repetitions` times { stepLattice; stop if the run has
//   ended }; recordMarks.
// A run ends when both lines are finished and the step count is above 2;
// the tick that ends it records no marks, as in the step handler. Where the
// processor has the extensions of processor.h, the kernel's build for them
// runs. A single tick of a single step takes the plain route below, which
// for one step costs less than the planes.
UndrawnTicks runUndrawnTicks(LatticeState& s, const DrawSwitches& sw, bool testRunning,
                             std::int32_t& notReturnedRuns, std::int64_t maxTicks, std::int32_t repetitions);

// The same ticks through stepLattice and recordMarks one cell at a time:
// the reference the bit planes are held to, and the route for lines that
// hold values other than C, B and A.
UndrawnTicks runUndrawnTicksPlainly(LatticeState& s, const DrawSwitches& sw, bool testRunning,
                                    std::int32_t& notReturnedRuns, std::int64_t maxTicks,
                                    std::int32_t repetitions);

}  // namespace quorvan
