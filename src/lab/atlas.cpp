/*
 * Runs the automatic test over cells of the mask chart and gathers what each one found. atlasCells
 * and parseAtlasCells produce cells that carry only their two codes. runAtlas hands each cell to
 * runAtlasCell through runInParallel, and the result is written into that cell's own slot, so the
 * order of the results does not depend on the thread count. The only inputs the threads share are
 * the read-only settings and the callback, which is called under a mutex.
 */
#include "lab/atlas.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <sstream>
#include <mutex>
#include <thread>

#include "analysis/geometry.h"
#include "generator.h"
#include "lab/laboratory.h"
#include "lab/test_driver.h"

namespace quorvan {
namespace {

// Accepts odd codes from 1 to kAtlasMaxCode: 1 and 39 pass, while 0, 40 and any even code fail.
bool isChartCode(int code) { return code >= 1 && code <= kAtlasMaxCode && code % 2 == 1; }

}  // namespace

std::vector<AtlasCell> atlasCells() {
  std::vector<AtlasCell> cells;
  // Starting left at right keeps each cell in the triangle where left >= right. The 20 odd codes
  // give 20 * 21 / 2 = 210 cells.
  for (int right = 1; right <= kAtlasMaxCode; right += 2)
    for (int left = right; left <= kAtlasMaxCode; left += 2) {
      AtlasCell c;
      c.left = left;
      c.right = right;
      cells.push_back(c);
    }
  return cells;
}

std::string atlasKey(int left, int right) { return std::to_string(left) + ":" + std::to_string(right); }

std::optional<std::uint32_t> atlasCellSeed(const AtlasSettings& settings, int left, int right) {
  if (!settings.seed) return std::nullopt;
  // The left code goes above bit 8 and the right code below it, and right is at most 39, so the
  // two never overlap. For example, 5:3 packs to 5 << 8 | 3 = 1283.
  return derivedSeed(*settings.seed, static_cast<std::uint64_t>(left) << 8 | static_cast<std::uint64_t>(right));
}

std::optional<std::vector<AtlasCell>> parseAtlasCells(const std::string& text, std::string& error) {
  std::vector<AtlasCell> cells;
  // Every comma separates two cells: an empty entry anywhere is an error.
  for (std::size_t start = 0; start <= text.size();) {
    // When there is no further comma, find returns npos, and the min turns it into the end of the
    // text for the last item.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    start = comma + 1;
    int left = 0, right = 0;
    char colon = 0;
    std::stringstream one(item);
    // Whitespace around the numbers is allowed, but any other trailing character fails the eof
    // test. For example, "5:3 " passes and "5:3x" fails.
    if (!(one >> left >> colon >> right) || colon != ':' || !(one >> std::ws).eof()) {
      error = "bad cell '" + item + "' (expected LEFT:RIGHT)";
      return std::nullopt;
    }
    if (!isChartCode(left) || !isChartCode(right) || left < right) {
      error = "cell " + item + " is not on the chart (odd codes 1..39, left >= right)";
      return std::nullopt;
    }
    // Each new cell is compared against every cell kept so far, so a repeated pair is rejected
    // wherever it appears.
    for (const AtlasCell& earlier : cells)
      if (earlier.left == left && earlier.right == right) {
        error = "cell " + item + " is given twice";
        return std::nullopt;
      }
    AtlasCell c;
    c.left = left;
    c.right = right;
    cells.push_back(c);
  }
  if (cells.empty()) {
    error = "no cell given";
    return std::nullopt;
  }
  return cells;
}

// The automatic test from start-up with the cell's mask, its files going
// nowhere, so that cells cannot meet on disk.
AtlasCell runAtlasCell(int left, int right, const AtlasSettings& atlas) {
  AtlasCell cell;
  cell.left = left;
  cell.right = right;
  cell.seed = atlasCellSeed(atlas, left, right);
  // N is one plus the set bits of both codes. For 7:3 that is 1 + 3 + 2 = 6, and an N above
  // MaxPoints skips the test entirely.
  cell.pointCount = 1 + std::popcount(static_cast<unsigned>(left)) + std::popcount(static_cast<unsigned>(right));
  if (cell.pointCount > MaxPoints) {
    cell.outside = true;
    return cell;
  }
  TestSettings settings;
  for (int d = 1; d <= MaxDistance; ++d) {
    // Bit d-1 of a code turns on the box of distance d, and only up to kGeometryDistances. For
    // example, 39 has bits 0, 1, 2 and 5 set, so it turns on distances 1, 2, 3 and 6.
    settings.mask.left[d - 1] = d <= kGeometryDistances && ((left >> (d - 1)) & 1);
    settings.mask.right[d - 1] = d <= kGeometryDistances && ((right >> (d - 1)) & 1);
  }
  settings.trials = atlas.trials;
  settings.clockSeconds = atlas.clockSeconds;
  settings.seed = cell.seed;
  // A bound far above any trial the cut-off lets run.
  settings.maxTicks = std::int64_t{atlas.trials} * 100'000;
  AutomaticTest test(settings);
  const TestResult r = test.run();
  const LabSummary s = test.summary();
  // The test's own point count replaces the estimate made above.
  cell.pointCount = s.pointCount;
  cell.trials = static_cast<int>(r.analysed);
  cell.ambiguities = static_cast<int>(s.warningCount);
  cell.ambiguous = s.warningCount > 0;
  cell.firstAmbiguousTrial = static_cast<int>(r.firstAmbiguousTrial);
  cell.halted = r.halted;
  cell.table1Rows = s.table1Rows;
  return cell;
}

void runInParallel(std::size_t count, int jobs, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    // Each thread claims indices through the atomic counter, so every index below count runs
    // exactly once. A thread stops as soon as its claimed index passes the end.
    for (std::size_t i; (i = next.fetch_add(1)) < count;) work(i);
  };
  std::vector<std::thread> threads;
  // At most jobs - 1 extra threads are started, and never more than count - 1, because the calling
  // thread also works. With jobs <= 1, everything runs on the caller.
  for (int j = 1; j < jobs && static_cast<std::size_t>(j) < count; ++j) threads.emplace_back(worker);
  worker();
  for (auto& t : threads) t.join();
}

std::vector<AtlasCell> runAtlas(const std::vector<AtlasCell>& cells, const AtlasSettings& settings, int jobs,
                                const std::function<void(std::size_t, const AtlasCell&)>& done) {
  // The vector is sized up front so that each index is written by exactly one thread and nothing
  // reallocates while the threads run.
  std::vector<AtlasCell> out(cells.size());
  std::mutex hearing;
  runInParallel(cells.size(), jobs, [&](std::size_t i) {
    out[i] = runAtlasCell(cells[i].left, cells[i].right, settings);
    if (!done) return;
    // The lock serialises the calls to done, which are made from the worker threads in whatever
    // order the cells finish.
    const std::lock_guard<std::mutex> lock(hearing);
    done(i, out[i]);
  });
  return out;
}

}  // namespace quorvan
