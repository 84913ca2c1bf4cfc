#pragma once
// The mask atlas: for every cell of the reference chart (odd left and right
// mask codes 1..39, the upper-right triangle where the left code is at
// least the right one) the automatic test is run from start-up, and what it
// found is recorded. Cells are independent of one another, so any subset
// may be computed anywhere and merged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvan {

inline constexpr int kAtlasMaxCode = 39;

struct AtlasCell {
  int left = 0;   // mask code: bit d-1 is the box of distance d
  int right = 0;
  int pointCount = 0;       // N as "Do from mask" derives it
  bool outside = false;     // N above 9: no analysis, no test run
  int trials = 0;           // trials analysed
  bool ambiguous = false;   // a "Warning" arose
  int firstAmbiguousTrial = 0;  // the trial whose analysis raised the first one; 0 when none
  int ambiguities = 0;
  bool halted = false;      // the four-point test stopped itself
  int table1Rows = 0;
  std::optional<std::uint32_t> seed;  // the generator's state after start-up, when the atlas had a seed
  friend bool operator==(const AtlasCell&, const AtlasCell&) = default;
};

struct AtlasSettings {
  int trials = 200;                 // at most, a cell
  std::uint32_t clockSeconds = 1;   // fixed, so that an atlas can be repeated
  std::optional<std::uint32_t> seed;  // each cell derives its own from it
};

// "L:R", the cell's key in files.
std::string atlasKey(int left, int right);
// A cell's seed: derived from the atlas's seed and the cell's codes alone.
std::optional<std::uint32_t> atlasCellSeed(const AtlasSettings& settings, int left, int right);

// Every cell of the chart, in order: right code, then left code ascending.
std::vector<AtlasCell> atlasCells();

// Parses "L:R,L:R,..." into cells of the chart; nullopt (with a reason) when
// an entry is malformed, names no cell of the chart or names one twice.
std::optional<std::vector<AtlasCell>> parseAtlasCells(const std::string& text, std::string& error);

// Runs the automatic test for one cell. Touches no file.
AtlasCell runAtlasCell(int left, int right, const AtlasSettings& settings);

// Runs work(i) for i in 0..count-1 on `jobs` threads, each i once.
void runInParallel(std::size_t count, int jobs, const std::function<void(std::size_t)>& work);

// Runs the cells on `jobs` threads; the result is in the cells' order and
// the same for any number of jobs. `done` hears of each cell as it finishes
// (from its thread, one at a time), with its place in `cells`.
std::vector<AtlasCell> runAtlas(const std::vector<AtlasCell>& cells, const AtlasSettings& settings, int jobs,
                                const std::function<void(std::size_t, const AtlasCell&)>& done = {});

}  // namespace quorvan
