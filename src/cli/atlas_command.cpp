// `quorvan-lab atlas`: every cell of the reference chart, or some of them,
// or a part of them, each the automatic test with the cell's mask. Each
// finished cell is appended at once to DIR/atlas.jsonl, so a killed run
// resumes where it stood; the whole goes to atlas.json, atlas.csv and, for
// the whole chart, atlas.bmp, each written whole or not at all.
#include "cli/atlas_command.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <ostream>

#include "cli/experiment.h"
#include "formats/about.h"
#include "formats/json_fields.h"
#include "lab/atlas.h"
#include "lab/atlas_chart.h"
#include "tables/resolution_table.h"

namespace quorvan {
namespace {

// Two usage forms head the subcommand's help: computing cells, which may be narrowed by list or
// part and resumed, and merging finished files without computing anything.
constexpr const char* kUsage =
    "usage: quorvan-lab atlas [--trials K] [--clock SECONDS] [--seed S] [--jobs N] [--cells L:R,...]\n"
    "                         [--part I/N] [--resume] [--out DIR]\n"
    "       quorvan-lab atlas --merge FILE.json|FILE.jsonl... [--out DIR]\n";
// Written as the "schema" setting and passed to mergeExperiments; a log or file whose header
// carries another schema is rejected when read.
constexpr const char* kSchema = "quorvan-lab atlas";
// The whole chart: the 20 odd codes from 1 to 39 give 20·21/2 = 210 pairs with left ≥ right. It
// bounds how many pieces a merged file may hold, and only a set of exactly this many cells is
// drawn as atlas.bmp.
constexpr std::size_t kChartCells = 210;

// Numeric options stay as text, checked by wholeNumberIn while parsing and converted by numberOf
// afterwards; an empty seed means no seed.
struct AtlasArgs {
  std::string trials = "200", clock = "1", jobs = "1", seed;
  std::string cells;               // "L:R,..."
  // Set by the run callback from CLI11's count, which tells `--cells ""` apart from no `--cells`
  // at all.
  bool cellsGiven = false;         // an empty list is an error, not the whole chart
  std::string part;                // "I/N"
  bool resume = false;
  std::vector<std::string> merge;  // atlas.json or atlas.jsonl files to combine in place of computing
  std::string out = ".";           // where the files go
};

// The eleven keys written here are exactly the eleven that cellOf demands, in a fixed order, so
// every record reads back; a cell without a seed stores null.
OrderedJson recordOf(const AtlasCell& c) {
  return {{"left", c.left},
          {"right", c.right},
          {"pointCount", c.pointCount},
          {"outside", c.outside},
          {"trials", c.trials},
          {"ambiguous", c.ambiguous},
          {"firstAmbiguousTrial", c.firstAmbiguousTrial},
          {"ambiguities", c.ambiguities},
          {"halted", c.halted},
          {"table1Rows", c.table1Rows},
          {"seed", c.seed ? OrderedJson(*c.seed) : OrderedJson()}};
}

// Only a JSON true or false passes; a 0 or 1 in a hand-edited file throws rather than being taken
// as a flag.
bool flag(const OrderedJson& j, const char* name) {
  const OrderedJson& v = field(j, name);
  if (!v.is_boolean()) throw JsonFieldError(std::string(name) + ": not true or false");
  return v.get<bool>();
}

// A cell as a file holds it, every field checked; throws JsonFieldError.
AtlasCell cellOf(const OrderedJson& j) {
  // Exactly eleven members, so a record with a missing or an extra field is refused as a whole.
  if (!j.is_object() || j.size() != 11) throw JsonFieldError("not an atlas cell");
  AtlasCell c;
  c.left = static_cast<int>(wholeIn(field(j, "left"), 1, kAtlasMaxCode, "left"));
  c.right = static_cast<int>(wholeIn(field(j, "right"), 1, kAtlasMaxCode, "right"));
  // Only odd codes with left ≥ right lie on the chart: 5:3 passes, while 3:5 and 4:3 are refused.
  if (c.left % 2 == 0 || c.right % 2 == 0 || c.left < c.right)
    throw JsonFieldError("cell " + atlasKey(c.left, c.right) + " is not on the chart");
  // The bounds of each count are checked here, so csvOf and the chart can later trust every field
  // of a record.
  c.pointCount = static_cast<int>(wholeIn(field(j, "pointCount"), 1, 2 * MaxDistance + 1, "pointCount"));
  c.outside = flag(j, "outside");
  c.trials = static_cast<int>(wholeIn(field(j, "trials"), 0, 1'000'000, "trials"));
  c.ambiguous = flag(j, "ambiguous");
  c.firstAmbiguousTrial = static_cast<int>(wholeIn(field(j, "firstAmbiguousTrial"), 0, 1'000'000, "firstAmbiguousTrial"));
  c.ambiguities = int32Of(field(j, "ambiguities"), "ambiguities");
  c.halted = flag(j, "halted");
  c.table1Rows = static_cast<int>(wholeIn(field(j, "table1Rows"), 0, TableRows, "table1Rows"));
  // A null seed leaves the cell without one; any other value must be a whole number that fits 32
  // bits.
  if (!field(j, "seed").is_null()) c.seed = static_cast<std::uint32_t>(wholeIn(j["seed"], 0, UINT32_MAX, "seed"));
  return c;
}

// Serves as the PieceReader for the log and for merged files: the whole record is checked, not
// just its key, so one bad field fails the read.
std::string keyOfRecord(const OrderedJson& j) {
  const AtlasCell c = cellOf(j);
  return atlasKey(c.left, c.right);
}

// The settings a merged file brings, checked as the command line checks
// its own; throws JsonFieldError.
void checkSettings(const OrderedJson& s) {
  // Six keys, the six that experimentOf writes. A merged file must carry schemaVersion 2 and a
  // text program field, and its trials and clock must lie in the same ranges the options accept.
  if (s.size() != 6 || field(s, "schemaVersion") != 2 || !field(s, "program").is_string())
    throw JsonFieldError("not an atlas of this program's format");
  wholeIn(field(s, "trials"), 1, 1'000'000, "trials");
  wholeIn(field(s, "clock"), 1, UINT32_MAX, "clock");
  if (!field(s, "seed").is_null()) wholeIn(s["seed"], 0, UINT32_MAX, "seed");
}

// The chart's own order, which mergeExperiments follows when it lays out the merged pieces and the
// requested list.
std::vector<std::string> chartKeys() {
  std::vector<std::string> keys;
  for (const AtlasCell& c : atlasCells()) keys.push_back(atlasKey(c.left, c.right));
  return keys;
}

// Each record is checked again through cellOf. Flags are written as 1 or 0, and a cell without a
// seed leaves its last column empty.
std::string csvOf(const std::vector<Piece>& pieces) {
  std::string s =
      "left,right,N,outside,trials,ambiguous,first_ambiguous_trial,ambiguities,halted,table1_rows,seed\n";
  for (const Piece& p : pieces) {
    const AtlasCell c = cellOf(p.record);
    s.append(std::to_string(c.left)).append(",").append(std::to_string(c.right)).append(",");
    s.append(std::to_string(c.pointCount)).append(c.outside ? ",1," : ",0,").append(std::to_string(c.trials));
    s.append(c.ambiguous ? ",1," : ",0,").append(std::to_string(c.firstAmbiguousTrial)).append(",");
    s.append(std::to_string(c.ambiguities)).append(c.halted ? ",1," : ",0,").append(std::to_string(c.table1Rows));
    s.append(",").append(c.seed ? std::to_string(*c.seed) : std::string()).append("\n");
  }
  return s;
}

// Every numeric option is range-checked here, so the later numberOf calls always get a number they
// can read. The `--cells` and `--part` texts are checked only later, in computeCells.
void addOptions(CLI::App* atlas, AtlasArgs& a) {
  atlas->add_option("--trials", a.trials, "trials per cell (default 200)")
      ->type_name("K")
      ->check(wholeNumberIn(1, 1'000'000));
  atlas->add_option("--clock", a.clock, "the fixed calendar time in seconds (default 1)")
      ->type_name("SECONDS")
      ->check(wholeNumberIn(1, std::numeric_limits<std::uint32_t>::max()));
  atlas->add_option("--seed", a.seed, "each cell's generator starts from a seed derived from S and the cell")
      ->type_name("S")
      ->check(wholeNumberIn(0, std::numeric_limits<std::uint32_t>::max()));
  atlas->add_option("--jobs", a.jobs, "threads that share the cells (default 1)")
      ->type_name("N")
      ->check(wholeNumberIn(1, 256));
  atlas->add_option("--cells", a.cells, "only these cells, as LEFT:RIGHT,LEFT:RIGHT,...")->type_name("LIST");
  atlas->add_option("--part", a.part, "only part I of N of the cells (every N-th from the I-th)")->type_name("I/N");
  atlas->add_flag("--resume", a.resume, "keep the cells already in DIR/atlas.jsonl and run only the rest");
  atlas->add_option("--merge", a.merge, "combine these atlas.json or atlas.jsonl files instead of computing")
      ->type_name("FILE...");
  atlas->add_option("--out", a.out, "the folder of the files, made when missing (default .)")->type_name("DIR");
}

// The validators have already bounded trials to 1..1000000 and clock and seed to 32 bits, so these
// casts cannot cut a value.
AtlasSettings settingsOf(const AtlasArgs& a) {
  AtlasSettings s;
  s.trials = static_cast<int>(numberOf(a.trials));
  s.clockSeconds = static_cast<std::uint32_t>(numberOf(a.clock));
  if (!a.seed.empty()) s.seed = static_cast<std::uint32_t>(numberOf(a.seed));
  return s;
}

// These settings become the log's header line. Resuming compares them key for key, the program
// field included, so a log written with other trials, clock, seed or program value will not
// resume.
Experiment experimentOf(const AtlasSettings& s) {
  Experiment e;
  e.piecesName = "cells";
  e.settings["schema"] = kSchema;
  e.settings["schemaVersion"] = 2;
  e.settings["program"] = programVersion();
  e.settings["trials"] = s.trials;
  e.settings["clock"] = s.clockSeconds;
  e.settings["seed"] = s.seed ? OrderedJson(*s.seed) : OrderedJson();
  return e;
}

// The cells asked for, in the chart's order.
bool wantedCells(const AtlasArgs& a, std::vector<AtlasCell>& cells, std::string& error) {
  // Starting from the whole chart and filtering it keeps the chart's order whatever order the list
  // is typed in, and a cell named twice appears only once.
  cells = atlasCells();
  if (a.cellsGiven) {
    const auto parsed = parseAtlasCells(a.cells, error);
    if (!parsed) return false;
    std::erase_if(cells, [&](const AtlasCell& c) {
      return std::none_of(parsed->begin(), parsed->end(),
                          [&](const AtlasCell& p) { return p.left == c.left && p.right == c.right; });
    });
  }
  return true;
}

// Writes atlas.json, atlas.csv and, for the whole chart, atlas.bmp; lists
// in `written` those that were.
int writeOutputs(const std::string& dir, const Experiment& e, const std::vector<Piece>& pieces, int trials,
                 std::string& written, const CliStreams& io) {
  // Each file is tried even after an earlier one fails. The shared error is printed at once for
  // each failure, and the exit code becomes 1.
  std::string error;
  int code = 0;
  const auto report = [&](bool ok, const std::string& path) {
    if (ok) {
      written.append(written.empty() ? "" : ", ").append(path);
    } else {
      io.err << "quorvan-lab atlas: " << error << "\n";
      code = 1;
    }
  };
  report(writeExperimentJson(dir + "/atlas.json", e, pieces, error), dir + "/atlas.json");
  report(writeWholeFile(dir + "/atlas.csv", csvOf(pieces), error), dir + "/atlas.csv");
  // Only a whole chart is drawn; a part of one is for merging.
  if (pieces.size() == kChartCells) {
    std::vector<AtlasCell> cells;
    for (const Piece& p : pieces) cells.push_back(cellOf(p.record));
    // The trial count travels with the cells to atlasChartFile.
    const std::vector<unsigned char> chart = atlasChartFile(cells, trials);
    const std::string_view bytes(reinterpret_cast<const char*>(chart.data()), chart.size());
    report(writeWholeFile(dir + "/atlas.bmp", bytes, error), dir + "/atlas.bmp");
  }
  // So the summary's "written" line is never blank, even when every write failed.
  if (written.empty()) written = "nothing";
  return code;
}

void printSummary(const std::vector<Piece>& pieces, const Experiment& e, double seconds, int jobs,
                  const std::string& written, std::ostream& out) {
  int incorrect = 0, correct = 0, outside = 0;
  // Being outside wins over being ambiguous: a cell with outside and ambiguous both true counts
  // only as outside, and an inside cell without an ambiguity counts as correct.
  for (const Piece& p : pieces) {
    const AtlasCell c = cellOf(p.record);
    (c.outside ? outside : c.ambiguous ? incorrect : correct) += 1;
  }
  out << "Quorvan mask atlas: " << pieces.size() << " cells, " << e.settings["trials"] << " trials each, clock "
      << e.settings["clock"];
  if (!e.settings["seed"].is_null()) out << ", seed " << e.settings["seed"];
  // Only a computed run with `--part` has a part; a merge resets it.
  if (e.part) out << ", part " << e.part->index << "/" << e.part->count;
  out << "\n  incorrect (an ambiguity) " << incorrect << "\n  correct (none)           " << correct
      << "\n  outside (N > 9)          " << outside << "\n  time                     " << seconds << " s on "
      << jobs << (jobs == 1 ? " thread" : " threads") << "\n  written                  " << written << "\n";
}

// The cells of this run: computed, or, resuming, those already in the log
// and the rest computed; each appended to the log as it finishes.
bool computeCells(const AtlasArgs& a, const std::string& dir, Experiment& e, std::vector<Piece>& pieces,
                  std::string& error) {
  // The order matters: the list narrows the chart, the part splits what remains, the requested
  // keys go into the header, and only then is the log opened and compared with that header.
  const AtlasSettings settings = settingsOf(a);
  std::vector<AtlasCell> wanted;
  if (!wantedCells(a, wanted, error)) return false;
  // The part indexes the cells already narrowed by the list. For example, all 210 cells with part
  // 2/3 give the cells at indices 1, 4, 7, … 208, which is 70 cells.
  if (!a.part.empty()) {
    Part part;
    if (!parsePart(a.part, part, error)) return false;
    std::vector<AtlasCell> mine;
    for (std::size_t i : piecesOfPart(wanted.size(), part)) mine.push_back(wanted[i]);
    wanted = std::move(mine);
    e.part = part;
  }
  for (const AtlasCell& c : wanted) e.requested.push_back(atlasKey(c.left, c.right));
  PieceLog log;
  std::map<std::string, OrderedJson> done;
  // When resuming, `done` receives the cells already in a matching log; otherwise the log starts
  // afresh with this run's header.
  if (!log.open(dir + "/atlas.jsonl", e, a.resume, keyOfRecord, done, error)) return false;
  std::vector<AtlasCell> toRun;
  for (const AtlasCell& c : wanted)
    if (!done.count(atlasKey(c.left, c.right))) toRun.push_back(c);
  std::string appendError;
  // A cell enters `done` only once its line is appended. When an append fails, the callback keeps
  // the error in `appendError` and returns without recording the cell.
  runAtlas(toRun, settings, static_cast<int>(numberOf(a.jobs)), [&](std::size_t, const AtlasCell& c) {
    const Piece p{atlasKey(c.left, c.right), recordOf(c)};
    if (!log.append(p, appendError)) return;
    done.emplace(p.key, p.record);
  });
  // A single failed append fails the whole run, so a cell missing from the log is never reported
  // as done.
  if (!appendError.empty()) return error = appendError, false;
  pieces.clear();
  // Pieces follow the requested keys, which are in chart order. By now every requested key is in
  // `done`, either read from the log or just computed.
  for (const std::string& key : e.requested) pieces.push_back({key, done.at(key)});
  return true;
}

// Exit codes: 2 when the folder cannot be made, the input is bad, or computing or merging fails;
// otherwise the result of writeOutputs, 0 or 1.
int runAtlasCommand(const AtlasArgs& a, const CliStreams& io) {
  std::string error;
  const std::string dir = a.out.empty() ? "." : a.out;
  if (const int code = makeOutputFolder(dir, "atlas", io)) return code;
  const auto start = std::chrono::steady_clock::now();
  Experiment e = experimentOf(settingsOf(a));
  std::vector<Piece> pieces;
  // A merge replaces the settings built from the options with those of the first merged file, so
  // trials, clock and seed then come from the files.
  bool ok = a.merge.empty() ? computeCells(a, dir, e, pieces, error)
                            : mergeExperiments(a.merge, kSchema, kChartCells, keyOfRecord, chartKeys(), e, pieces,
                                               error);
  try {
    // All merged files share one set of settings, so the error names the first of them.
    if (ok) checkSettings(e.settings);
  } catch (const JsonFieldError& ex) {
    ok = false;
    error = a.merge.front() + ": " + ex.what();
  }
  if (!ok) {
    io.err << "quorvan-lab atlas: " << error << "\n";
    return 2;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string written;
  // Trials are taken from the settings, not from the option, so a merge draws its chart with the
  // trial count of its files.
  const int code = writeOutputs(dir, e, pieces, static_cast<int>(e.settings["trials"].get<std::int64_t>()),
                                written, io);
  printSummary(pieces, e, seconds, static_cast<int>(numberOf(a.jobs)), written, io.out);
  return code;
}

}  // namespace

// The arguments sit in a shared pointer that the run callback holds, because CLI11 writes the
// options into them while parsing, long after this function has returned.
Command addAtlasCommand(CLI::App& top) {
  auto args = std::make_shared<AtlasArgs>();
  Command c;
  c.usage = kUsage;
  c.app = top.add_subcommand(
      "atlas",
      "Runs the automatic test for every cell of the reference chart (odd left and right mask codes 1..39, "
      "left >= right) and writes atlas.json, atlas.csv and the chart atlas.bmp.");
  addOptions(c.app, *args);
  c.run = [args, app = c.app](const CliStreams& io) {
    args->cellsGiven = app->count("--cells") > 0;
    return runAtlasCommand(*args, io);
  };
  return c;
}

}  // namespace quorvan
