#pragma once
// The whole construction of N points in the open formats: every combination
// the construction knows (observed, or for N >= 5 completed by the five
// symmetries), its points, its observed value and its completed value.
//
// CSV: comment lines "# key,value" saying what made it, then
// "index,p1,...,pN,observed,completed" a combination (points and values
// 0..5 are 0, 1, 2, -0, -1, -2; a value not known is empty).
// JSON: {"format", "formatVersion", the same keys, "n", "offsets",
// "columns", "combinations": [[index, p1..pN, observed, completed], ...]}
// with null for a value not known.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorvan {

struct ConstructionView {
  int n = 0;
  std::vector<std::int32_t> offsets;  // the N offsets
  const std::uint8_t* observed = nullptr;   // the pattern table, 6^N entries (255: not seen)
  const std::uint8_t* completed = nullptr;  // the completion, 6^N entries; null below N = 5
  // What made the table, as JSON values by key (the program, the seed, the
  // parameters), written first.
  std::vector<std::pair<std::string, std::string>> about;
};

// Writes the construction to `path` (.csv or .json) whole or not at all;
// false with a reason. Returns the number of combinations in `rows`.
bool writeConstruction(const std::string& path, const ConstructionView& view, std::int64_t& rows,
                       std::string& error);

}  // namespace quorvan
