// `quorvan-lab sweep SPEC.json`: the automatic test at every point of a
// product of settings (lab/sweep.h, its spec in JSON in
// formats/sweep_formats.h), split, resumed and merged as the atlas is.
#include "cli/sweep_command.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>

#include "cli/experiment.h"
#include "formats/about.h"
#include "formats/json_fields.h"
#include "formats/sweep_formats.h"
#include "lab/atlas.h"
#include "lab/sweep.h"

namespace quorvan {
namespace {

// Two forms: compute from a spec, possibly one part and resumable, or merge earlier outputs.
constexpr const char* kUsage =
    "usage: quorvan-lab sweep SPEC.json [--jobs N] [--part I/N] [--resume] [--out DIR]\n"
    "       quorvan-lab sweep --merge FILE.json|FILE.jsonl... [--out DIR]\n";
// Written as settings["schema"] by experimentOf and required of every file given to --merge.
constexpr const char* kSchema = "quorvan-lab sweep";
// 1 << 20 is 1048576 bytes; readSpec refuses a larger spec before reading it.
constexpr std::size_t kMaxSpecText = 1 << 20;

// jobs is a string checked to 1..256 while parsing; part is "I/N"; exactly one of spec and merge
// may be set.
struct SweepArgs {
  std::string spec;
  std::string jobs = "1";
  std::string part;
  bool resume = false;
  std::vector<std::string> merge;
  std::string out = ".";
};

// Builds the header line, then one row per piece in the order given, with cells in the header's
// column order.
std::string csvOf(const std::vector<Piece>& pieces) {
  std::string s =
      "index,mask,npoint,order,n0,dn0,nb0,dnb,c,trials,replicate,seed,analysed,halted,first_ambiguous_trial,"
      "not_returned,ambiguities,v0,v1,v2,v3,v4,v5,u0,u1,u2,total,table1_rows,N,offsets\n";
  // A mask list holds commas: text fields are quoted.
  const auto cell = [](const OrderedJson& v) {
    // Null becomes an empty cell, a string is wrapped in double quotes, and any other value is
    // written as its JSON text.
    return v.is_null() ? std::string() : v.is_string() ? "\"" + v.get<std::string>() + "\"" : v.dump();
  };
  for (const Piece& p : pieces) {
    const OrderedJson& j = p.record;
    std::string row;
    for (const char* name : {"index", "mask", "npoint", "order", "n0", "dn0", "nb0", "dnb", "c", "trials", "replicate",
                             "seed", "analysed"})
      row.append(cell(j[name])).append(",");
    // halted becomes 1 or 0 rather than true or false.
    row.append(j["halted"].get<bool>() ? "1," : "0,");
    for (const char* name : {"firstAmbiguousTrial", "notReturned", "ambiguities"}) row.append(cell(j[name])).append(",");
    // These arrays add one cell per element, matching the v0..v5 and u0..u2 header columns.
    for (const OrderedJson& v : j["valueCounts"]) row.append(v.dump()).append(",");
    for (const OrderedJson& v : j["unionCounts"]) row.append(v.dump()).append(",");
    for (const char* name : {"total", "table1Rows", "pointCount"}) row.append(cell(j[name])).append(",");
    // The offsets share one last cell, separated by spaces, and at most OffsetSlots of them are
    // written; with pointCount 3 the cell is "a b c" and the row ends without a comma.
    const int n = std::min<int>(j["pointCount"].get<int>(), OffsetSlots);
    for (int k = 0; k < n; ++k) row.append(k ? " " : "").append(j["pointOffsets"][static_cast<std::size_t>(k)].dump());
    s.append(row).append("\n");
  }
  return s;
}

bool readSpec(const std::string& path, SweepSpec& spec, std::string& error) {
  std::error_code ec;
  // The comma operator sets the message and returns false in one statement.
  if (!std::filesystem::is_regular_file(path, ec)) return error = path + ": not a regular file", false;
  if (std::filesystem::file_size(path, ec) > kMaxSpecText) return error = path + ": too long for a sweep", false;
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  // A parse failure and a bad or missing field both become a message that starts with the path.
  try {
    spec = sweepSpecOf(OrderedJson::parse(text));
    return true;
  } catch (const nlohmann::json::exception& e) {
    return error = path + ": not JSON: " + e.what(), false;
  } catch (const JsonFieldError& e) {
    return error = path + ": " + e.what(), false;
  }
}

// This header goes into the output files; merging reads the spec back from its "spec" entry.
Experiment experimentOf(const SweepSpec& spec) {
  Experiment e;
  e.piecesName = "points";
  e.settings["schema"] = kSchema;
  e.settings["schemaVersion"] = 1;
  e.settings["program"] = programVersion();
  e.settings["spec"] = sweepSpecJson(spec);
  return e;
}

bool computePoints(const SweepArgs& a, const std::string& dir, Experiment& e, std::vector<Piece>& pieces,
                   std::string& error) {
  SweepSpec spec;
  if (!readSpec(a.spec, spec, error)) return false;
  e = experimentOf(spec);
  // Starts with every index 0..pointCount-1; a part then keeps every N-th index, starting from the
  // I-th.
  std::vector<std::size_t> wanted(spec.pointCount());
  for (std::size_t i = 0; i < wanted.size(); ++i) wanted[i] = i;
  if (!a.part.empty()) {
    Part part;
    if (!parsePart(a.part, part, error)) return false;
    wanted = piecesOfPart(wanted.size(), part);
    e.part = part;
  }
  // A point's key is its index written in decimal.
  for (std::size_t i : wanted) e.requested.push_back(std::to_string(i));
  PieceLog log;
  std::map<std::string, OrderedJson> done;
  const PieceReader read = [&spec](const OrderedJson& j) { return sweepPointKey(spec, j); };
  // With --resume, done receives the points already logged in sweep.jsonl, keyed by sweepPointKey.
  if (!log.open(dir + "/sweep.jsonl", e, a.resume, read, done, error)) return false;
  std::vector<std::size_t> toRun;
  for (std::size_t i : wanted)
    if (!done.count(std::to_string(i))) toRun.push_back(i);
  std::mutex hearing;
  std::string appendError;
  // Each point is computed without the lock; only appending to the log and inserting into done are
  // serialized by the mutex.
  runInParallel(toRun.size(), static_cast<int>(numberOf(a.jobs)), [&](std::size_t k) {
    const Piece p{std::to_string(toRun[k]), sweepOutcomeJson(runSweepPoint(sweepPointAt(spec, toRun[k])))};
    const std::lock_guard<std::mutex> lock(hearing);
    // A point whose append fails does not enter done, and its message is left in appendError.
    if (log.append(p, appendError)) done.emplace(p.key, p.record);
  });
  // An append failure makes the whole computation fail, even though other points may already be
  // logged.
  if (!appendError.empty()) return error = appendError, false;
  pieces.clear();
  // Rows follow the requested order, not the order in which threads finished.
  for (const std::string& key : e.requested) pieces.push_back({key, done.at(key)});
  return true;
}

// Parts merge when every one carries the same sweep file; the first one's
// gives the points' order and checks every point.
bool mergePoints(const SweepArgs& a, Experiment& e, std::vector<Piece>& pieces, std::string& error) {
  Experiment first;
  first.piecesName = "points";
  std::vector<Piece> unchecked;
  // The spec is not known before the first file has been read, so this reader only checks that a
  // point's index lies within 0..kMaxSweepPoints.
  const PieceReader byIndex = [](const OrderedJson& j) {
    return std::to_string(wholeIn(field(j, "index"), 0, kMaxSweepPoints, "index"));
  };
  SweepSpec spec;
  if (!readExperimentFile(a.merge.front(), kSchema, kMaxSweepPoints, byIndex, first, unchecked, error))
    return false;
  try {
    spec = sweepSpecOf(field(first.settings, "spec"));
  } catch (const JsonFieldError& ex) {
    return error = a.merge.front() + ": " + ex.what(), false;
  }
  std::vector<std::string> order;
  // Merged points come out in index order, 0 to pointCount-1.
  for (std::size_t i = 0; i < spec.pointCount(); ++i) order.push_back(std::to_string(i));
  e.piecesName = "points";
  const PieceReader read = [&spec](const OrderedJson& j) { return sweepPointKey(spec, j); };
  // The full reader checks every point of every file against the first file's spec.
  return mergeExperiments(a.merge, kSchema, kMaxSweepPoints, read, order, e, pieces, error);
}

// Failing to compute or merge returns 2 and writes nothing; failing to write either file returns
// 1, but the other file is still attempted and the summary is still printed.
int runSweep(const SweepArgs& a, const CliStreams& io) {
  std::string error;
  const std::string dir = a.out.empty() ? "." : a.out;
  if (const int code = makeOutputFolder(dir, "sweep", io)) return code;
  const auto start = std::chrono::steady_clock::now();
  Experiment e;
  std::vector<Piece> pieces;
  const bool ok = a.merge.empty() ? computePoints(a, dir, e, pieces, error) : mergePoints(a, e, pieces, error);
  if (!ok) {
    io.err << "quorvan-lab sweep: " << error << "\n";
    return 2;
  }
  // The time covers computing or merging only, not writing the files.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int code = 0;
  std::string written;
  for (const std::string& name : {std::string("/sweep.json"), std::string("/sweep.csv")}) {
    const bool ok = name == "/sweep.json" ? writeExperimentJson(dir + name, e, pieces, error)
                                          : writeWholeFile(dir + name, csvOf(pieces), error);
    // Successfully written paths are joined with ", "; if neither was written, the summary says
    // "nothing".
    if (ok) written.append(written.empty() ? "" : ", ").append(dir + name);
    if (!ok) io.err << "quorvan-lab sweep: " << error << "\n";
    if (!ok) code = 1;
  }
  io.out << "Quorvan sweep: " << pieces.size() << " points";
  // A part is printed only when the experiment carries one.
  if (e.part) io.out << ", part " << e.part->index << "/" << e.part->count;
  io.out << "\n  time                     " << seconds << " s\n  written                  "
         << (written.empty() ? "nothing" : written) << "\n";
  return code;
}

}  // namespace

Command addSweepCommand(CLI::App& top) {
  auto args = std::make_shared<SweepArgs>();
  Command c;
  c.usage = kUsage;
  c.app = top.add_subcommand("sweep",
                             "Runs the automatic test at every point of a product of settings read from SPEC.json, "
                             "and writes sweep.jsonl, sweep.json and sweep.csv.");
  c.app->add_option("SPEC", args->spec, "the sweep: a JSON object of lists of settings")->type_name("");
  c.app->add_option("--jobs", args->jobs, "threads that share the points (default 1)")
      ->type_name("N")
      ->check(wholeNumberIn(1, 256));
  c.app->add_option("--part", args->part, "only part I of N of the points (every N-th from the I-th)")
      ->type_name("I/N");
  c.app->add_flag("--resume", args->resume, "keep the points already in DIR/sweep.jsonl and run only the rest");
  c.app->add_option("--merge", args->merge, "combine these sweep.json or sweep.jsonl files instead of computing")
      ->type_name("FILE...");
  c.app->add_option("--out", args->out, "the folder of the files, made when missing (default .)")->type_name("DIR");
  c.run = [args](const CliStreams& io) {
    // Giving both SPEC and --merge, or neither, prints the usage and returns 2.
    if (args->spec.empty() == args->merge.empty()) {
      io.err << "quorvan-lab sweep: give either SPEC.json or --merge FILE...\n" << kUsage;
      return 2;
    }
    return runSweep(*args, io);
  };
  return c;
}

}  // namespace quorvan
