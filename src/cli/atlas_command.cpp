#include "cli/atlas_command.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <memory>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "lab/atlas.h"
#include "lab/atlas_chart.h"

namespace quorvan {
namespace {

nlohmann::json toJson(const AtlasCell& c) {
  return {{"left", c.left},
          {"right", c.right},
          {"pointCount", c.pointCount},
          {"outside", c.outside},
          {"trials", c.trials},
          {"ambiguous", c.ambiguous},
          {"firstAmbiguousTrial", c.firstAmbiguousTrial},
          {"ambiguities", c.ambiguities},
          {"halted", c.halted},
          {"table1Rows", c.table1Rows}};
}

AtlasCell fromJson(const nlohmann::json& j) {
  AtlasCell c;
  c.left = j.at("left").get<int>();
  c.right = j.at("right").get<int>();
  c.pointCount = j.at("pointCount").get<int>();
  c.outside = j.at("outside").get<bool>();
  c.trials = j.at("trials").get<int>();
  c.ambiguous = j.at("ambiguous").get<bool>();
  c.firstAmbiguousTrial = j.at("firstAmbiguousTrial").get<int>();
  c.ambiguities = j.at("ambiguities").get<int>();
  c.halted = j.at("halted").get<bool>();
  c.table1Rows = j.at("table1Rows").get<int>();
  return c;
}

bool writeText(const std::string& path, const std::string& text, std::string& error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (f) f << text;
  if (f) f.close();
  if (!f) error = "cannot write " + path;
  return static_cast<bool>(f);
}

std::string csvOf(const std::vector<AtlasCell>& cells) {
  std::string s = "left,right,N,outside,trials,ambiguous,first_ambiguous_trial,ambiguities,halted,table1_rows\n";
  for (const AtlasCell& c : cells)
    s += std::to_string(c.left) + "," + std::to_string(c.right) + "," + std::to_string(c.pointCount) + "," +
         (c.outside ? "1" : "0") + "," + std::to_string(c.trials) + "," + (c.ambiguous ? "1" : "0") + "," +
         std::to_string(c.firstAmbiguousTrial) + "," + std::to_string(c.ambiguities) + "," +
         (c.halted ? "1" : "0") + "," + std::to_string(c.table1Rows) + "\n";
  return s;
}

// Combines partial atlases of the same trials and clock; a cell given twice
// must agree with itself.
bool mergeAtlases(const std::vector<std::string>& files, std::vector<AtlasCell>& cells, int& trials,
                  std::uint32_t& clock, std::string& error) {
  std::map<std::pair<int, int>, AtlasCell> byCell;
  bool first = true;
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return error = "cannot read " + file, false;
    nlohmann::json j;
    try {
      in >> j;
      const int t = j.at("trials").get<int>();
      const auto c = j.at("clock").get<std::uint32_t>();
      if (!first && (t != trials || c != clock))
        return error = file + ": made with other --trials or --clock than " + files.front(), false;
      trials = t;
      clock = c;
      first = false;
      for (const auto& cj : j.at("cells")) {
        const AtlasCell cell = fromJson(cj);
        std::string why;
        if (!parseAtlasCells(std::to_string(cell.left) + ":" + std::to_string(cell.right), why))
          return error = file + ": " + why, false;
        const auto [at, fresh] = byCell.emplace(std::pair(cell.right, cell.left), cell);
        if (!fresh && !(at->second == cell))
          return error = file + ": cell " + std::to_string(cell.left) + ":" + std::to_string(cell.right) +
                         " differs from an earlier file",
                 false;
      }
    } catch (const nlohmann::json::exception& e) {
      return error = file + ": not an atlas (" + e.what() + ")", false;
    }
  }
  cells.clear();
  for (const auto& [key, cell] : byCell) cells.push_back(cell);  // right code, then left: the chart's order
  return true;
}

constexpr const char* kUsage =
    "usage: quorvan-lab atlas [--trials K] [--clock SECONDS] [--jobs N] [--cells L:R,...] [--out DIR]\n"
    "       quorvan-lab atlas --merge FILE.json... [--out DIR]\n";

struct AtlasArgs {
  std::string trials = "200", clock = "1", jobs = "1";
  std::string cells;               // "L:R,..." ; empty: every cell of the chart
  std::vector<std::string> merge;  // atlas.json files to combine in place of computing
  std::string out = ".";           // atlas.json, atlas.csv and atlas.bmp go here
};

void addOptions(CLI::App* atlas, AtlasArgs& a) {
  atlas->add_option("--trials", a.trials, "trials per cell (default 200)")
      ->type_name("K")
      ->check(wholeNumberIn(1, 1'000'000));
  atlas->add_option("--clock", a.clock, "the fixed calendar time in seconds (default 1)")
      ->type_name("SECONDS")
      ->check(wholeNumberIn(1, std::numeric_limits<std::uint32_t>::max()));
  atlas->add_option("--jobs", a.jobs, "threads that share the cells (default 1)")
      ->type_name("N")
      ->check(wholeNumberIn(1, 256));
  atlas->add_option("--cells", a.cells, "only these cells, as LEFT:RIGHT,LEFT:RIGHT,...")->type_name("LIST");
  atlas->add_option("--merge", a.merge, "combine these atlas.json files instead of computing")->type_name("FILE...");
  atlas->add_option("--out", a.out, "where the three files go (default .)")->type_name("DIR");
}

// The cells asked for, computed in the chart's order, so that parts merge
// into the same file.
bool computeCells(const AtlasArgs& a, int trials, std::uint32_t clock, std::vector<AtlasCell>& cells,
                  std::string& error) {
  std::vector<AtlasCell> wanted = atlasCells();
  if (!a.cells.empty()) {
    const auto parsed = parseAtlasCells(a.cells, error);
    if (!parsed) return false;
    wanted = *parsed;
  }
  cells = runAtlas(wanted, trials, clock, static_cast<int>(numberOf(a.jobs)));
  std::sort(cells.begin(), cells.end(), [](const AtlasCell& x, const AtlasCell& y) {
    return std::pair(x.right, x.left) < std::pair(y.right, y.left);
  });
  return true;
}

void printSummary(const std::vector<AtlasCell>& cells, int trials, std::uint32_t clock, double seconds,
                  int jobs, const std::string& written, std::ostream& out) {
  int incorrect = 0, correct = 0, outside = 0;
  for (const AtlasCell& c : cells) (c.outside ? outside : c.ambiguous ? incorrect : correct) += 1;
  out << "Quorvan mask atlas: " << cells.size() << " cells, " << trials << " trials each, clock " << clock
      << "\n  incorrect (an ambiguity) " << incorrect << "\n  correct (none)           " << correct
      << "\n  outside (N > 9)          " << outside << "\n  time                     " << seconds << " s on "
      << jobs << (jobs == 1 ? " thread" : " threads") << "\n  written                  " << written << "\n";
}

int runAtlasCommand(const AtlasArgs& a, const CliStreams& io) {
  std::string error;
  std::vector<AtlasCell> cells;
  int trials = static_cast<int>(numberOf(a.trials));
  std::uint32_t clock = static_cast<std::uint32_t>(numberOf(a.clock));
  const auto start = std::chrono::steady_clock::now();
  const bool ok = a.merge.empty() ? computeCells(a, trials, clock, cells, error)
                                  : mergeAtlases(a.merge, cells, trials, clock, error);
  if (!ok) {
    io.err << "quorvan-lab atlas: " << error << "\n";
    return 2;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  nlohmann::json j = {{"trials", trials}, {"clock", clock}, {"cells", nlohmann::json::array()}};
  for (const AtlasCell& c : cells) j["cells"].push_back(toJson(c));
  int exitCode = 0;
  const std::string base = a.out.empty() ? "." : a.out;
  const auto report = [&](bool written) {
    if (!written) {
      io.err << "quorvan-lab atlas: " << error << "\n";
      exitCode = 1;
    }
  };
  report(writeText(base + "/atlas.json", j.dump(1) + "\n", error));
  report(writeText(base + "/atlas.csv", csvOf(cells), error));
  // Only a whole chart is drawn; a part of one is for merging.
  const bool whole = cells.size() == atlasCells().size();
  if (whole) {
    const std::vector<unsigned char> chart = atlasChartFile(cells, trials);
    report(writeText(base + "/atlas.bmp", std::string(chart.begin(), chart.end()), error));
  }
  printSummary(cells, trials, clock, seconds, static_cast<int>(numberOf(a.jobs)),
               base + "/atlas.json, " + base + "/atlas.csv" + (whole ? ", " + base + "/atlas.bmp" : ""), io.out);
  return exitCode;
}

}  // namespace

Command addAtlasCommand(CLI::App& top) {
  auto args = std::make_shared<AtlasArgs>();
  Command c;
  c.usage = kUsage;
  c.app = top.add_subcommand(
      "atlas",
      "Runs the automatic test for every cell of the reference chart (odd left and right mask codes 1..39, "
      "left >= right) and writes atlas.json, atlas.csv and the chart atlas.bmp.");
  addOptions(c.app, *args);
  c.run = [args](const CliStreams& io) { return runAtlasCommand(*args, io); };
  return c;
}

}  // namespace quorvan
