// `quorvan-lab sweep SPEC.json`: the automatic test at every point of a
// product of settings (masks, "Npoint", order, the trial parameters, trial
// counts, replicates), split, resumed and merged as the atlas is.
//
// SPEC.json: an object of lists (a single value counts as a list of one):
//   "masks": ["L1,L2,R1", ...]   "npoint": [0 | 3..9]   "order": [">>" | "<<"]
//   "n0", "dn0", "nb0", "dnb", "c": [number | null]   "trials": [K]
//   "replicates": R   "seed": S | null
// Absent fields take start-up's values (one mask L1,L2,R1, 100 trials, one
// replicate, no seed). The points are the product in that order, the last
// field varying fastest, the replicate last of all; a point's key is its
// index. With a seed, replicate r starts every point from the seed derived
// from S and r, so the settings of one replicate meet the same numbers.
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
#include "generator.h"
#include "lab/atlas.h"
#include "lab/laboratory.h"
#include "lab/test_driver.h"

namespace quorvan {
namespace {

constexpr const char* kUsage =
    "usage: quorvan-lab sweep SPEC.json [--jobs N] [--part I/N] [--resume] [--out DIR]\n"
    "       quorvan-lab sweep --merge FILE.json|FILE.jsonl... [--out DIR]\n";
constexpr const char* kSchema = "quorvan-lab sweep";
constexpr std::size_t kMaxPoints = 1'000'000;
constexpr std::size_t kMaxSpecText = 1 << 20;
const char* const kParameters[] = {"n0", "dn0", "nb0", "dnb", "c"};

struct SweepArgs {
  std::string spec;
  std::string jobs = "1";
  std::string part;
  bool resume = false;
  std::vector<std::string> merge;
  std::string out = ".";
};

// The spec with every field a list of checked values.
struct Spec {
  std::vector<std::string> masks{"L1,L2,R1"};
  std::vector<int> npoint{0};
  std::vector<std::string> order{">>"};
  std::array<std::vector<std::optional<std::int32_t>>, 5> parameters{
      {{std::nullopt}, {std::nullopt}, {std::nullopt}, {std::nullopt}, {std::nullopt}}};
  std::vector<std::int64_t> trials{100};
  int replicates = 1;
  std::optional<std::uint32_t> seed;

  std::size_t pointCount() const {
    std::size_t n = masks.size() * npoint.size() * order.size() * trials.size() * static_cast<std::size_t>(replicates);
    for (const auto& p : parameters) n *= p.size();
    return n;
  }
};

struct Point {
  std::size_t index = 0;
  std::string mask;
  int npoint = 0;
  std::string order;
  std::array<std::optional<std::int32_t>, 5> parameters;
  std::int64_t trials = 0;
  int replicate = 0;
  std::optional<std::uint32_t> seed;
};

template <typename T, typename Each>
std::vector<T> listOf(const OrderedJson& spec, const char* name, std::vector<T> fallback, Each each) {
  if (!spec.contains(name)) return fallback;
  const OrderedJson& v = spec[name];
  const OrderedJson list = v.is_array() ? v : OrderedJson::array({v});
  if (list.empty() || list.size() > kMaxPoints) throw JsonFieldError(std::string(name) + ": 1 to 1000000 values");
  std::vector<T> out;
  for (const OrderedJson& item : list) out.push_back(each(item));
  return out;
}

std::string maskOf(const OrderedJson& j) {
  Mask m;
  if (!j.is_string() || !parseMask(j.get<std::string>(), m)) throw JsonFieldError("masks: not a mask list like L1,L2,R1");
  return j.get<std::string>();
}

// Reads and checks a spec; throws JsonFieldError naming what is wrong.
Spec specOf(const OrderedJson& j) {
  if (!j.is_object()) throw JsonFieldError("a sweep is a JSON object");
  for (const auto& [key, value] : j.items()) {
    bool known = key == "masks" || key == "npoint" || key == "order" || key == "trials" || key == "replicates" ||
                 key == "seed";
    for (const char* p : kParameters) known = known || key == p;
    if (!known) throw JsonFieldError("unknown field " + key);
  }
  Spec s;
  s.masks = listOf(j, "masks", s.masks, maskOf);
  s.npoint = listOf(j, "npoint", s.npoint, [](const OrderedJson& v) {
    const int n = static_cast<int>(wholeIn(v, 0, MaxPoints, "npoint"));
    if (n != 0 && n < MinPoints) throw JsonFieldError("npoint: 0 or 3..9");
    return n;
  });
  s.order = listOf(j, "order", s.order, [](const OrderedJson& v) {
    if (v != ">>" && v != "<<") throw JsonFieldError("order: \">>\" or \"<<\"");
    return v.get<std::string>();
  });
  for (std::size_t k = 0; k < 5; ++k)
    s.parameters[k] = listOf(j, kParameters[k], s.parameters[k], [&](const OrderedJson& v) {
      return v.is_null() ? std::optional<std::int32_t>() : std::optional<std::int32_t>(int32Of(v, kParameters[k]));
    });
  s.trials = listOf(j, "trials", s.trials,
                    [](const OrderedJson& v) { return wholeIn(v, 0, std::numeric_limits<std::int32_t>::max(), "trials"); });
  if (j.contains("replicates")) s.replicates = static_cast<int>(wholeIn(j["replicates"], 1, 1'000'000, "replicates"));
  if (j.contains("seed") && !j["seed"].is_null())
    s.seed = static_cast<std::uint32_t>(wholeIn(j["seed"], 0, UINT32_MAX, "seed"));
  if (s.replicates > 1 && !s.seed) throw JsonFieldError("replicates need a seed to differ");
  if (s.pointCount() > kMaxPoints) throw JsonFieldError("more than 1000000 points");
  return s;
}

// The spec as its settings record it: every field a list, in order.
OrderedJson normalised(const Spec& s) {
  OrderedJson j;
  j["masks"] = s.masks;
  j["npoint"] = s.npoint;
  j["order"] = s.order;
  for (std::size_t k = 0; k < 5; ++k) {
    OrderedJson list = OrderedJson::array();
    for (const auto& v : s.parameters[k]) list.push_back(v ? OrderedJson(*v) : OrderedJson());
    j[kParameters[k]] = list;
  }
  j["trials"] = s.trials;
  j["replicates"] = s.replicates;
  j["seed"] = s.seed ? OrderedJson(*s.seed) : OrderedJson();
  return j;
}

Point pointAt(const Spec& s, std::size_t index) {
  Point p;
  p.index = index;
  std::size_t rest = index;
  const auto take = [&](std::size_t size) {
    const std::size_t at = rest % size;
    rest /= size;
    return at;
  };
  p.replicate = static_cast<int>(take(static_cast<std::size_t>(s.replicates)));
  p.trials = s.trials[take(s.trials.size())];
  for (std::size_t k = 5; k-- > 0;) p.parameters[k] = s.parameters[k][take(s.parameters[k].size())];
  p.order = s.order[take(s.order.size())];
  p.npoint = s.npoint[take(s.npoint.size())];
  p.mask = s.masks[take(s.masks.size())];
  if (s.seed) p.seed = derivedSeed(*s.seed, static_cast<std::uint64_t>(p.replicate));
  return p;
}

OrderedJson describe(const Point& p) {
  OrderedJson j;
  j["index"] = p.index;
  j["mask"] = p.mask;
  j["npoint"] = p.npoint;
  j["order"] = p.order;
  for (std::size_t k = 0; k < 5; ++k) j[kParameters[k]] = p.parameters[k] ? OrderedJson(*p.parameters[k]) : OrderedJson();
  j["trials"] = p.trials;
  j["replicate"] = p.replicate;
  j["seed"] = p.seed ? OrderedJson(*p.seed) : OrderedJson();
  return j;
}

OrderedJson runPoint(const Point& p) {
  TestSettings t;
  t.trials = p.trials;
  parseMask(p.mask, t.mask);
  t.rightmostFirst = p.order == "<<";
  t.pointCount = p.npoint;
  t.lengthBase = p.parameters[0];
  t.lengthSpread = p.parameters[1];
  t.bCountBase = p.parameters[2];
  t.bCountSpread = p.parameters[3];
  t.markRowLimit = p.parameters[4];
  t.clockSeconds = 1;  // nothing in a test reads it; fixed all the same
  t.seed = p.seed;
  AutomaticTest test(t);
  const TestResult r = test.run();
  const LabSummary k = test.summary();
  OrderedJson j = describe(p);
  j["analysed"] = r.analysed;
  j["halted"] = r.halted;
  j["firstAmbiguousTrial"] = r.firstAmbiguousTrial;
  j["notReturned"] = k.notReturned;
  j["ambiguities"] = k.warningCount;
  j["valueCounts"] = k.valueCounts;
  j["unionCounts"] = k.unionCounts;
  j["total"] = k.total;
  j["table1Rows"] = k.table1Rows;
  j["pointCount"] = k.pointCount;
  j["pointOffsets"] = k.pointOffsets;
  return j;
}

// A point as a file holds it: its index within the spec, its settings as
// the spec gives them, its results of the right types.
std::string keyOfPoint(const Spec& s, const OrderedJson& j) {
  if (!j.is_object() || j.size() != 23) throw JsonFieldError("not a sweep point");
  const auto last = static_cast<std::int64_t>(s.pointCount()) - 1;
  const auto index = static_cast<std::size_t>(wholeIn(field(j, "index"), 0, last, "index"));
  const OrderedJson expected = describe(pointAt(s, index));
  for (const auto& [key, value] : expected.items())
    if (field(j, key.c_str()) != value)
      throw JsonFieldError("point " + std::to_string(index) + ": " + key + " is not the spec's");
  wholeIn(field(j, "analysed"), 0, std::numeric_limits<std::int32_t>::max(), "analysed");
  if (!field(j, "halted").is_boolean()) throw JsonFieldError("halted: not true or false");
  for (const char* name : {"firstAmbiguousTrial", "notReturned", "ambiguities", "total", "table1Rows", "pointCount"})
    wholeIn(field(j, name), std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int64_t>::max(), name);
  for (const auto& [name, size] : {std::pair{"valueCounts", 6}, {"unionCounts", 3}, {"pointOffsets", OffsetSlots}})
    for (const OrderedJson& v : arrayOf(field(j, name), static_cast<std::size_t>(size), name)) int32Of(v, name);
  return std::to_string(index);
}

std::string csvOf(const std::vector<Piece>& pieces) {
  std::string s =
      "index,mask,npoint,order,n0,dn0,nb0,dnb,c,trials,replicate,seed,analysed,halted,first_ambiguous_trial,"
      "not_returned,ambiguities,v0,v1,v2,v3,v4,v5,u0,u1,u2,total,table1_rows,N,offsets\n";
  // A mask list holds commas: text fields are quoted.
  const auto cell = [](const OrderedJson& v) {
    return v.is_null() ? std::string() : v.is_string() ? "\"" + v.get<std::string>() + "\"" : v.dump();
  };
  for (const Piece& p : pieces) {
    const OrderedJson& j = p.record;
    std::string row;
    for (const char* name : {"index", "mask", "npoint", "order", "n0", "dn0", "nb0", "dnb", "c", "trials", "replicate",
                             "seed", "analysed"})
      row.append(cell(j[name])).append(",");
    row.append(j["halted"].get<bool>() ? "1," : "0,");
    for (const char* name : {"firstAmbiguousTrial", "notReturned", "ambiguities"}) row.append(cell(j[name])).append(",");
    for (const OrderedJson& v : j["valueCounts"]) row.append(v.dump()).append(",");
    for (const OrderedJson& v : j["unionCounts"]) row.append(v.dump()).append(",");
    for (const char* name : {"total", "table1Rows", "pointCount"}) row.append(cell(j[name])).append(",");
    const int n = std::min<int>(j["pointCount"].get<int>(), OffsetSlots);
    for (int k = 0; k < n; ++k) row.append(k ? " " : "").append(j["pointOffsets"][static_cast<std::size_t>(k)].dump());
    s.append(row).append("\n");
  }
  return s;
}

bool readSpec(const std::string& path, Spec& spec, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return error = path + ": not a regular file", false;
  if (std::filesystem::file_size(path, ec) > kMaxSpecText) return error = path + ": too long for a sweep", false;
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  try {
    spec = specOf(OrderedJson::parse(text));
    return true;
  } catch (const nlohmann::json::exception& e) {
    return error = path + ": not JSON: " + e.what(), false;
  } catch (const JsonFieldError& e) {
    return error = path + ": " + e.what(), false;
  }
}

Experiment experimentOf(const Spec& spec) {
  Experiment e;
  e.piecesName = "points";
  e.settings["schema"] = kSchema;
  e.settings["schemaVersion"] = 1;
  e.settings["program"] = programVersion();
  e.settings["spec"] = normalised(spec);
  return e;
}

bool computePoints(const SweepArgs& a, const std::string& dir, Experiment& e, std::vector<Piece>& pieces,
                   std::string& error) {
  Spec spec;
  if (!readSpec(a.spec, spec, error)) return false;
  e = experimentOf(spec);
  std::vector<std::size_t> wanted(spec.pointCount());
  for (std::size_t i = 0; i < wanted.size(); ++i) wanted[i] = i;
  if (!a.part.empty()) {
    Part part;
    if (!parsePart(a.part, part, error)) return false;
    wanted = piecesOfPart(wanted.size(), part);
    e.part = part;
  }
  for (std::size_t i : wanted) e.requested.push_back(std::to_string(i));
  PieceLog log;
  std::map<std::string, OrderedJson> done;
  const PieceReader read = [&spec](const OrderedJson& j) { return keyOfPoint(spec, j); };
  if (!log.open(dir + "/sweep.jsonl", e, a.resume, read, done, error)) return false;
  std::vector<std::size_t> toRun;
  for (std::size_t i : wanted)
    if (!done.count(std::to_string(i))) toRun.push_back(i);
  std::mutex hearing;
  std::string appendError;
  runInParallel(toRun.size(), static_cast<int>(numberOf(a.jobs)), [&](std::size_t k) {
    const Piece p{std::to_string(toRun[k]), runPoint(pointAt(spec, toRun[k]))};
    const std::lock_guard<std::mutex> lock(hearing);
    if (log.append(p, appendError)) done.emplace(p.key, p.record);
  });
  if (!appendError.empty()) return error = appendError, false;
  pieces.clear();
  for (const std::string& key : e.requested) pieces.push_back({key, done.at(key)});
  return true;
}

// Parts merge when every one carries the same spec; the spec of the first
// gives the points' order and checks every point.
bool mergePoints(const SweepArgs& a, Experiment& e, std::vector<Piece>& pieces, std::string& error) {
  Experiment first;
  first.piecesName = "points";
  std::vector<Piece> unchecked;
  const PieceReader byIndex = [](const OrderedJson& j) {
    return std::to_string(wholeIn(field(j, "index"), 0, kMaxPoints, "index"));
  };
  Spec spec;
  if (!readExperimentFile(a.merge.front(), kSchema, kMaxPoints, byIndex, first, unchecked, error)) return false;
  try {
    spec = specOf(field(first.settings, "spec"));
  } catch (const JsonFieldError& ex) {
    return error = a.merge.front() + ": " + ex.what(), false;
  }
  std::vector<std::string> order;
  for (std::size_t i = 0; i < spec.pointCount(); ++i) order.push_back(std::to_string(i));
  e.piecesName = "points";
  const PieceReader read = [&spec](const OrderedJson& j) { return keyOfPoint(spec, j); };
  return mergeExperiments(a.merge, kSchema, kMaxPoints, read, order, e, pieces, error);
}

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
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int code = 0;
  std::string written;
  for (const std::string& name : {std::string("/sweep.json"), std::string("/sweep.csv")}) {
    const bool ok = name == "/sweep.json" ? writeExperimentJson(dir + name, e, pieces, error)
                                          : writeWholeFile(dir + name, csvOf(pieces), error);
    if (ok) written.append(written.empty() ? "" : ", ").append(dir + name);
    if (!ok) io.err << "quorvan-lab sweep: " << error << "\n";
    if (!ok) code = 1;
  }
  io.out << "Quorvan sweep: " << pieces.size() << " points";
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
    if (args->spec.empty() == args->merge.empty()) {
      io.err << "quorvan-lab sweep: give either SPEC.json or --merge FILE...\n" << kUsage;
      return 2;
    }
    return runSweep(*args, io);
  };
  return c;
}

}  // namespace quorvan
