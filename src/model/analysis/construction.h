#pragma once
// The table construction: the pattern table of N read as a whole and turned
// into counts, the symmetric completion, the Resolution Table rows of
// result 0 and the six result panels.
#include <cstdint>

#include "analysis/analysis_state.h"
#include "tables/resolution_table.h"

namespace quorvan {

struct ConstructionOptions {
  bool classPanels = false;           // "Res.T =0=1=2=3=4=5": one panel per result
  bool zeroColumn = true;             // "+0 colomn": lines show point 0
  bool zeroToAll = true;              // "Res 0 => 1,2,3": class-0 lines also in panels 2 and 3
  ResolutionTable* table1 = nullptr;  // receives the rows of result 0, when set
  ResolutionTable* table2 = nullptr;
};

// Brings the construction of N up to date with its pattern table
// `observed` (6^N entries): the counts, Total, "U 0".."U 2" (with N = 7's
// raise when `classPanels` is off), the symmetric completion and the first
// result-0 combinations. Any other n clears the counters.
//
// When the state already describes this N, only what changed since is
// redone: nothing at all when the scans entered nothing (state.entered is
// empty), and from N = 7 on the orbits of the entered combinations under
// the five symmetries, since an entry of the completion depends on its orbit
// alone. Otherwise the whole table is read again. Only entries that were
// observed (not 255) and, for N >= 5, those the completion wrote can
// contribute, so whole passes skip unobserved stretches a word at a time and
// take the digits of a hit from its index. Returns false when nothing the
// last update found has changed.
bool updateConstruction(int n, const std::uint8_t* observed, ConstructionState& state, bool classPanels);

// Appends the result-0 combinations of the last update, in index order, to
// `table` (which keeps its first 1000 rows).
void appendZeroRows(int n, const ConstructionState& state, ResolutionTable& table);

// The six result panels' lines for the last update of N, into `out`.
void buildPanelTexts(int n, const std::uint8_t* observed, const ConstructionState& state,
                     const ConstructionOptions& options, PanelTexts& out);

// All of it from scratch: counts, completion, the rows into the options'
// tables and state.panels.
void constructTables(int n, const std::uint8_t* observed, ConstructionState& state,
                     const ConstructionOptions& options);

}  // namespace quorvan
