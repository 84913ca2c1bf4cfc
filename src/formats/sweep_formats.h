#pragma once
// A sweep written down in JSON: its spec (an object of lists, a single
// value counting as a list of one) and its points, each the point's
// settings followed by what its automatic test found. quorvan-lab sweep
// writes these records to its files, and the Python module hands the same
// records out, so a sweep gives the same numbers whichever runs it.
//
// The spec:
//   "masks": ["L1,L2,R1", ...]   "npoint": [0 | 3..9]   "order": [">>" | "<<"]
//   "n0", "dn0", "nb0", "dnb", "c": [number | null]   "trials": [K]
//   "replicates": R   "seed": S | null
#include <nlohmann/json.hpp>
#include <string>

#include "formats/json_fields.h"
#include "lab/sweep.h"

namespace quorvan {

// Reads and checks a spec; throws JsonFieldError naming what is wrong.
SweepSpec sweepSpecOf(const nlohmann::ordered_json& j);
// The spec as the settings of a sweep record it: every field a list, in order.
nlohmann::ordered_json sweepSpecJson(const SweepSpec& spec);
// A point's settings, keyed by its index.
nlohmann::ordered_json sweepPointJson(const SweepPoint& point);
// The point's settings, then its results.
nlohmann::ordered_json sweepOutcomeJson(const SweepOutcome& outcome);
// A point as a file holds it: its index within the sweep, its settings as
// the sweep's file gives them, its results of the right types. Gives its key (the
// index in decimal); throws JsonFieldError for anything else.
std::string sweepPointKey(const SweepSpec& spec, const nlohmann::ordered_json& record);

}  // namespace quorvan
