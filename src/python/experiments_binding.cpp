// The experiments of many laboratories: the batch statistics
// (lab/batch_driver.h), the mask atlas (lab/atlas.h) and sweeps
// (lab/sweep.h), each as quorvan-lab runs them, handed back as records.
#include <nlohmann/json.hpp>

#include "formats/batch_formats.h"
#include "formats/sweep_formats.h"
#include "lab/atlas.h"
#include "lab/atlas_chart.h"
#include "lab/batch_driver.h"
#include "lab/sweep.h"
#include "python/bindings.h"

namespace quorvan::python {
namespace {

using namespace py::literals;

// Upper bounds for the jobs argument of atlas and sweep and for the part count that partOf takes;
// checkedRange raises a ValueError above either.
constexpr std::int64_t kMaxJobs = 256;
constexpr std::int64_t kMaxParts = 100'000;

// The batch's record, as `quorvan-lab batch --json` prints it.
std::string batch(std::int64_t runs, std::optional<std::int64_t> clock, std::optional<std::int64_t> seed) {
  BatchSettings s;
  // Each setting is checked before it is narrowed, so no cast can wrap: runs within 1..kBatchSize,
  // clock from 1, seed from 0; a None leaves the BatchSettings default.
  s.runs = static_cast<std::int32_t>(checkedRange("runs", runs, 1, kBatchSize));
  if (clock) s.clockSeconds = static_cast<std::uint32_t>(checkedRange("clock", *clock, 1, UINT32_MAX));
  if (seed) s.seed = static_cast<std::uint32_t>(checkedRange("seed", *seed, 0, UINT32_MAX));
  // The hook looks at Python's signals only when the count of ended runs is a multiple of 16 (16,
  // 32, ...), so most bursts pass without taking the interpreter's lock.
  s.onBurst = [](std::int64_t, std::int32_t ended) {
    if (ended % 16 == 0) checkSignals();
  };
  // The lock is let go only after every argument has been checked; batchJson and dump run unlocked
  // too, returning a plain string that pybind11 turns into a Python str after the guard has taken
  // the lock again.
  py::gil_scoped_release release;
  return batchJson(s, runBatch(s)).dump();
}

// Every N-th of `count` pieces from the I-th, as --part I/N takes them.
std::vector<std::size_t> partOf(std::size_t count, std::int64_t index, std::int64_t parts) {
  // The count is checked first because it is the index's upper bound. Example: count 10, index 2,
  // parts 3 gives pieces 1, 4 and 7; a count of 0 gives none.
  checkedRange("part count", parts, 1, kMaxParts);
  checkedRange("part index", index, 1, parts);
  std::vector<std::size_t> mine;
  for (auto i = static_cast<std::size_t>(index - 1); i < count; i += static_cast<std::size_t>(parts))
    mine.push_back(i);
  return mine;
}

// One int64 array per AtlasCell field under the names atlasChart reads back; flags become 0 or 1,
// and a cell without a seed shows -1, which no checked seed (0..UINT32_MAX) can take.
py::dict columnsOf(const std::vector<AtlasCell>& cells) {
  const auto column = [&](auto get) {
    std::vector<std::int64_t> v;
    v.reserve(cells.size());
    for (const AtlasCell& c : cells) v.push_back(get(c));
    return vectorArray(v.data(), v.size());
  };
  return py::dict(
      "left"_a = column([](const AtlasCell& c) { return c.left; }),
      "right"_a = column([](const AtlasCell& c) { return c.right; }),
      "point_count"_a = column([](const AtlasCell& c) { return c.pointCount; }),
      "outside"_a = column([](const AtlasCell& c) { return c.outside; }),
      "trials"_a = column([](const AtlasCell& c) { return c.trials; }),
      "ambiguous"_a = column([](const AtlasCell& c) { return c.ambiguous; }),
      "first_ambiguous_trial"_a = column([](const AtlasCell& c) { return c.firstAmbiguousTrial; }),
      "ambiguities"_a = column([](const AtlasCell& c) { return c.ambiguities; }),
      "halted"_a = column([](const AtlasCell& c) { return c.halted; }),
      "table1_rows"_a = column([](const AtlasCell& c) { return c.table1Rows; }),
      "seed"_a = column([](const AtlasCell& c) { return c.seed ? std::int64_t{*c.seed} : -1; }));
}

// The cells named, or the whole chart; then the part of them asked for.
std::vector<AtlasCell> atlasCellsOf(const std::optional<std::string>& cells, std::int64_t index,
                                    std::int64_t parts) {
  // A cells string replaces the whole chart; the part is then taken by position in the chosen
  // list, so part indices follow the parsed order.
  std::vector<AtlasCell> chosen = atlasCells();
  if (cells) {
    std::string error;
    const auto parsed = parseAtlasCells(*cells, error);
    if (!parsed) throw py::value_error("cells: " + error);
    chosen = *parsed;
  }
  std::vector<AtlasCell> mine;
  for (std::size_t i : partOf(chosen.size(), index, parts)) mine.push_back(chosen[i]);
  return mine;
}

py::dict atlas(const std::optional<std::string>& cells, std::int64_t trials, std::int64_t clock,
               std::optional<std::int64_t> seed, std::int64_t jobs, std::int64_t partIndex,
               std::int64_t parts) {
  AtlasSettings s;
  s.trials = static_cast<int>(checkedRange("trials", trials, 1, 1'000'000));
  s.clockSeconds = static_cast<std::uint32_t>(checkedRange("clock", clock, 1, UINT32_MAX));
  if (seed) s.seed = static_cast<std::uint32_t>(checkedRange("seed", *seed, 0, UINT32_MAX));
  checkedRange("jobs", jobs, 1, kMaxJobs);
  const std::vector<AtlasCell> mine = atlasCellsOf(cells, partIndex, parts);
  std::vector<AtlasCell> done;
  {
    // The block ends the release before columnsOf, which builds Python arrays and so needs the
    // lock; runAtlas itself fills a plain vector.
    py::gil_scoped_release release;
    done = runAtlas(mine, s, static_cast<int>(jobs));
  }
  return columnsOf(done);
}

// The chart of these cells: each (left, right, ambiguous, ...) as the
// atlas gives them; cells not given stay blank.
py::array_t<std::uint8_t> atlasChart(const py::dict& columns, std::int64_t trials) {
  // Each column is converted to a list of int64 or raises a TypeError that names the column.
  const auto get = [&](const char* name) { return argument<std::vector<std::int64_t>>(columns[name], name); };
  const std::vector<std::int64_t> left = get("left"), right = get("right");
  const std::vector<std::int64_t> fields[] = {
      get("point_count"),           get("outside"),     get("trials"), get("ambiguous"),
      get("first_ambiguous_trial"), get("ambiguities"), get("halted"), get("table1_rows")};
  std::vector<AtlasCell> cells(left.size());
  // Every column must have left's length before any cell is filled; empty columns give a chart of
  // no cells.
  for (const auto& f : fields)
    if (f.size() != left.size() || right.size() != left.size())
      throw py::value_error("the atlas's columns differ in length");
  for (std::size_t i = 0; i < cells.size(); ++i) {
    AtlasCell& c = cells[i];
    c.left = static_cast<int>(checkedRange("left", left[i], 1, kAtlasMaxCode));
    // Left is checked first, so right's bound is a valid code and a right above its left is
    // refused. The flag columns take any nonzero value as true.
    c.right = static_cast<int>(checkedRange("right", right[i], 1, c.left));
    c.pointCount = static_cast<int>(checkedRange("point_count", fields[0][i], 0, 99));
    c.outside = fields[1][i] != 0;
    c.trials = static_cast<int>(checkedRange("trials", fields[2][i], 0, INT32_MAX));
    c.ambiguous = fields[3][i] != 0;
    c.firstAmbiguousTrial =
        static_cast<int>(checkedRange("first_ambiguous_trial", fields[4][i], 0, INT32_MAX));
    c.ambiguities = static_cast<int>(checkedRange("ambiguities", fields[5][i], 0, INT32_MAX));
    c.halted = fields[6][i] != 0;
    c.table1Rows = static_cast<int>(checkedRange("table1_rows", fields[7][i], 0, INT32_MAX));
  }
  // Trials is checked only after all cells; the image's rows lie back to back, so the stride
  // equals the width.
  const GreyImage image =
      drawAtlasChart(cells, static_cast<int>(checkedRange("trials", trials, 0, INT32_MAX)));
  return matrix(image.pixels.data(), static_cast<std::size_t>(image.height),
                static_cast<std::size_t>(image.width), static_cast<std::size_t>(image.width));
}

// A text that is not JSON and a JSON whose fields sweepSpecOf refuses both become a ValueError,
// told apart by their prefixes.
SweepSpec sweepSpecOfText(const std::string& text) {
  try {
    return sweepSpecOf(nlohmann::ordered_json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    throw py::value_error(std::string("sweep spec: not JSON: ") + e.what());
  } catch (const JsonFieldError& e) {
    throw py::value_error(std::string("sweep spec: ") + e.what());
  }
}

// The spec as a sweep records it, its points, and for each point of the
// part asked for its record, as in sweep.json.
py::dict sweep(const std::string& specText, std::int64_t jobs, std::int64_t partIndex, std::int64_t parts) {
  const SweepSpec spec = sweepSpecOfText(specText);
  checkedRange("jobs", jobs, 1, kMaxJobs);
  // The spec's points are numbered 0..pointCount-1, and the part picks among those numbers.
  const std::vector<std::size_t> mine = partOf(spec.pointCount(), partIndex, parts);
  std::vector<std::string> records;
  {
    // Each outcome is dumped to a string while unlocked, so no Python object is made without the
    // lock; the dict is built after the block.
    py::gil_scoped_release release;
    for (const SweepOutcome& o : runSweep(spec, mine, static_cast<int>(jobs)))
      records.push_back(sweepOutcomeJson(o).dump());
  }
  return py::dict("spec"_a = sweepSpecJson(spec).dump(), "point_count"_a = spec.pointCount(),
                  "records"_a = records);
}

std::string sweepPoints(const std::string& specText) {
  const SweepSpec spec = sweepSpecOfText(specText);
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  // Every point of the spec is listed, whatever part a sweep later runs, in index order as one
  // JSON array.
  for (std::size_t i = 0; i < spec.pointCount(); ++i) points.push_back(sweepPointJson(sweepPointAt(spec, i)));
  return points.dump();
}

}  // namespace

void bindExperiments(py::module_& m) {
  // Every argument is required, even those that may be None, so a Python caller must name clock
  // and seed explicitly.
  m.def("batch", &batch, "runs"_a, "clock"_a, "seed"_a);
  m.def("atlas", &atlas, "cells"_a, "trials"_a, "clock"_a, "seed"_a, "jobs"_a, "part_index"_a, "parts"_a);
  m.def("atlas_chart", &atlasChart, "columns"_a, "trials"_a);
  m.def("sweep", &sweep, "spec"_a, "jobs"_a, "part_index"_a, "parts"_a);
  m.def("sweep_points", &sweepPoints, "spec"_a);
  // The whole chart in atlas's column form, without running anything; its columns have the names
  // atlas_chart reads.
  m.def("atlas_cells", [] { return columnsOf(atlasCells()); });
}

}  // namespace quorvan::python
