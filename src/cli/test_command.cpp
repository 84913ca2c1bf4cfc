// `quorvan-lab test`: it starts from the state the window has right after
// start-up, sets the mask, the order box, "Npoint" and the parameters as a
// user would, presses "Start test" and fires the timers in the order their
// intervals give, so its tables are the window's.
#include "cli/test_command.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/pictures.h"
#include "cli/progress.h"
#include "cli/write_failures.h"
#include "formats/about.h"
#include "formats/construction_formats.h"
#include "lab/laboratory.h"
#include "lab/test_driver.h"
#include "lab/working_dir.h"
#include "tables/store.h"

namespace quorvan {
namespace {

constexpr const char* kUsage =
    "usage: quorvan-lab test [--trials K] [--mask LIST] [--order >>|<<] [--npoint N]\n"
    "                        [--n0 A] [--dn0 B] [--nb0 C] [--dnb D] [--c E]\n"
    "                        [--seed S] [--dir DIR] [--picture FILE.png] [--table-out FILE.csv|FILE.json]\n"
    "                        [--wait] [--json]\n";

// The options as typed; numbers are checked by their validators.
struct TestArgs {
  // These defaults are what settingsOf sees when an option is left out: trials, mask and order
  // always have a value, while the empty strings below mean the start-up value stays.
  std::string trials = "100";
  std::string mask = "L1,L2,R1";
  std::string order = ">>";
  std::string npoint;
  std::string n0, dn0, nb0, dnb, c;
  std::string dir = ".";
  std::string picture;
  std::string seed;      // empty: the generator as start-up leaves it
  std::string tableOut;  // the whole construction, .csv or .json
  bool json = false;
  bool wait = false;  // for another run in the same folder to end
};

// Binds each option to a field of `a`, so `a` must outlive parsing; each numeric option carries a
// check so that only text inside its range reaches numberOf later.
void addOptions(CLI::App* test, TestArgs& a) {
  // The trial counter is the window's 32-bit one: more trials than it can
  // count cannot be run.
  test->add_option("--trials", a.trials, "trials to analyse, 0..2147483647 (default 100)")
      ->type_name("K")
      ->check(wholeNumberIn(0, std::numeric_limits<std::int32_t>::max()));
  test->add_option("--mask", a.mask,
                   "checked mask boxes, L<d>/R<d> with d = 1..11, comma-separated (default L1,L2,R1)")
      ->type_name("LIST")
      ->check(kMask);
  test->add_option("--order", a.order, "the order of the points (default >>)")->type_name(">>|<<")->check(kOrder);
  // Leaving --npoint out clicks no item, and pointCount keeps its TestSettings default.
  test->add_option("--npoint", a.npoint, "click the \"Npoint\" item N, 3..9")
      ->type_name("N")
      ->check(wholeNumberIn(3, 9));
  test->add_option("--n0", a.n0, "smallest trial length (\"N0=\")")->type_name("A")->check(kInt32);
  test->add_option("--dn0", a.dn0, "spread of the trial length (\"dN0=\")")->type_name("B")->check(kInt32);
  test->add_option("--nb0", a.nb0, "smallest number of B cells (\"N0=\")")->type_name("C")->check(kInt32);
  test->add_option("--dnb", a.dnb, "spread of the number of B cells (\"NB=\")")->type_name("D")->check(kInt32);
  test->add_option("--c", a.c, "the mark-row limit (\"C=\")")->type_name("E")->check(kInt32);
  test->add_option("--dir", a.dir, "working directory of every file (default .); missing skeleton files are created")
      ->type_name("DIR");
  test->add_option("--picture", a.picture, "write the last trial's diagram as a PNG")->type_name("FILE.png");
  // The range is exactly that of uint32_t, so the cast in settingsOf cannot wrap.
  test->add_option("--seed", a.seed, "the generator's state right after start-up, 0..4294967295")
      ->type_name("S")
      ->check(wholeNumberIn(0, std::numeric_limits<std::uint32_t>::max()));
  test->add_option("--table-out", a.tableOut,
                   "write every combination observed or completed, with both values, as CSV or JSON")
      ->type_name("FILE.csv|FILE.json")
      ->check(kOpenTableFormat);
  test->add_flag("--json", a.json, "print one JSON object instead of the summary");
  test->add_flag("--wait", a.wait, "when another run works in DIR, wait for it to end instead of refusing");
}

// An option that was left out becomes nullopt, so the test keeps that parameter's start-up value;
// the narrowing cast relies on the option's check having kept the text within int32.
std::optional<std::int32_t> parameter(const std::string& typed) {
  if (typed.empty()) return std::nullopt;
  return static_cast<std::int32_t>(numberOf(typed));
}

// Converts the typed options into TestSettings; any order other than "<<" leaves rightmostFirst
// false.
TestSettings settingsOf(const TestArgs& a) {
  TestSettings s;
  s.trials = numberOf(a.trials);
  parseMask(a.mask, s.mask);
  s.rightmostFirst = a.order == "<<";
  if (!a.npoint.empty()) s.pointCount = static_cast<int>(numberOf(a.npoint));
  s.lengthBase = parameter(a.n0);
  s.lengthSpread = parameter(a.dn0);
  s.bCountBase = parameter(a.nb0);
  s.bCountSpread = parameter(a.dnb);
  s.markRowLimit = parameter(a.c);
  s.workDir = a.dir;
  if (!a.seed.empty()) s.seed = static_cast<std::uint32_t>(numberOf(a.seed));
  return s;
}

// Every parameter of the run, as given (null where start-up's value holds).
nlohmann::ordered_json parametersOf(const TestArgs& a) {
  // Each optional option becomes JSON null when it is absent, so a reader can tell a default from
  // a typed value; trials, mask and order always carry their text.
  const auto given = [](const std::string& v) { return v.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(numberOf(v)); };
  nlohmann::ordered_json p;
  p["trials"] = numberOf(a.trials);
  p["mask"] = a.mask;
  p["order"] = a.order;
  p["npoint"] = given(a.npoint);
  p["n0"] = given(a.n0);
  p["dn0"] = given(a.dn0);
  p["nb0"] = given(a.nb0);
  p["dnb"] = given(a.dnb);
  p["c"] = given(a.c);
  return p;
}

// Null when --seed is absent; the JSON summary and the construction's about block both use it, so
// they name the same seed.
nlohmann::ordered_json seedOf(const TestArgs& a) {
  return a.seed.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(numberOf(a.seed));
}

// The construction of the test's N, every combination it knows.
bool writeTableOut(const TestArgs& a, const AutomaticTest& test, std::string& error) {
  // runTest calls this only after run(), so the tables hold every combination of the whole test; n
  // is 0 when no point count is in effect.
  const ConstructionTables tables = test.construction();
  if (tables.n == 0) return error = "no \"Npoint\" item is selected: there is no construction", false;
  ConstructionView view;
  view.n = tables.n;
  view.offsets = tables.offsets;
  view.observed = tables.observed;
  view.completed = tables.completed;
  // Each about value is JSON text that is already dumped, because writeConstruction copies it
  // verbatim into the CSV comments and the JSON head.
  view.about = {{"program", nlohmann::json(programVersion()).dump()},
                {"seed", seedOf(a).dump()},
                {"parameters", parametersOf(a).dump()}};
  std::int64_t rows = 0;
  return writeConstruction(a.tableOut, view, rows, error);
}

// A table keeps its first rows only and the file its first whole rows; a
// file that could not be written holds none of them.
std::int32_t rowsInFile(const LabSummary& k) {
  // With table1Rows 7 and a larger TableFileWholeRows the result is 7; with table1Stored false it
  // is 0 whatever the count.
  return k.table1Stored ? std::min<std::int32_t>(k.table1Rows, TableFileWholeRows) : 0;
}

// The summary is taken once, so all of its counts come from one copy; analysed, halted and seconds
// come from run()'s result instead.
void printJson(const TestArgs& a, const AutomaticTest& t, const TestResult& r, std::ostream& out) {
  const LabSummary k = t.summary();
  nlohmann::ordered_json j;
  j["schema"] = "quorvan-lab test";
  j["schemaVersion"] = 2;
  j["program"] = programVersion();
  j["seed"] = seedOf(a);
  j["parameters"] = parametersOf(a);
  j["trials"] = k.trialsStarted;
  j["analysed"] = r.analysed;
  j["notReturned"] = k.notReturned;
  j["halted"] = r.halted;
  j["ambiguities"] = k.warningCount;
  j["warnings"] = t.warnings();
  j["valueCounts"] = k.valueCounts;
  j["unionCounts"] = k.unionCounts;
  j["total"] = k.total;
  j["table1Rows"] = k.table1Rows;
  j["pointCount"] = k.pointCount;
  j["pointOffsets"] = k.pointOffsets;
  // valueCounts[0] is the result-0 count, in the order =0 =1 =2 =-0 =-1 =-2 that printSummary
  // prints.
  j["zeroCombinationsFound"] = k.valueCounts[0];
  j["table1RowsInFile"] = rowsInFile(k);
  j["table1Stored"] = k.table1Stored;
  j["zeroRows"] = t.zeroCombinations();
  j["writeFailures"] = writeFailuresJson(t.writeFailures());
  j["seconds"] = r.seconds;
  // A run that took no measurable time reports a rate of 0 instead of dividing by zero.
  j["trialsPerSecond"] = r.seconds > 0 ? r.analysed / r.seconds : 0.0;
  // dump(-1) writes the object on a single line; the replace handler substitutes invalid UTF-8 in
  // any string instead of throwing.
  out << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
}

void printSummary(const TestArgs& a, const AutomaticTest& t, const TestResult& r, std::ostream& out) {
  const LabSummary k = t.summary();
  const double rate = r.seconds > 0 ? r.analysed / r.seconds : 0.0;
  out << "Quorvan automatic test in " << a.dir << "\n";
  if (!a.seed.empty()) out << "  seed              " << a.seed << "\n";
  out << "  trials analysed   " << r.analysed << (r.halted ? "  (halted: the test stopped itself)" : "") << "\n";
  out << "  trials started    " << k.trialsStarted << "\n";
  out << "  not returned      " << k.notReturned << "\n";
  out << "  ambiguities       " << k.warningCount << "\n";
  out << "  points (N)        " << k.pointCount << ", offsets";
  // Stops at OffsetSlots even if pointCount is larger, so the index stays inside pointOffsets.
  for (int i = 0; i < k.pointCount && i < OffsetSlots; ++i) out << ' ' << k.pointOffsets[i];
  out << "\n  results  =0 =1 =2 " << k.valueCounts[0] << ' ' << k.valueCounts[1] << ' ' << k.valueCounts[2]
      << "   =-0 =-1 =-2 " << k.valueCounts[3] << ' ' << k.valueCounts[4] << ' ' << k.valueCounts[5] << "\n";
  out << "  unions  U0 U1 U2  " << k.unionCounts[0] << ' ' << k.unionCounts[1] << ' ' << k.unionCounts[2] << "\n";
  out << "  total             " << k.total << "\n";
  out << "  table 1 rows      " << k.table1Rows << " (RT/rt1.dat)\n";
  // Say how many result-0 combinations there were and where they went.
  out << "  result 0          " << k.valueCounts[0] << " combinations found, " << k.table1Rows
      << " kept in table 1, ";
  // When table 1 was not stored the file is reported as holding nothing, which matches rowsInFile
  // returning 0.
  if (k.table1Stored)
    out << rowsInFile(k) << " stored whole in RT/rt1.dat\n";
  else
    out << "nothing stored in RT/rt1.dat\n";
  out << "  time              " << r.seconds << " s, " << rate << " trials/s\n";
  const std::vector<std::string>& warnings = t.warnings();
  // Only the first ten warnings are printed here; the JSON form lists all of them.
  for (std::size_t i = 0; i < warnings.size() && i < 10; ++i) out << "  Warning: " << warnings[i] << "\n";
  out << "\nResolution Table (=0)\n";
  const std::string& lines = t.zeroPanelText();
  out << lines << (lines.empty() ? "" : "\n");
}

// The canvas is made before the directory lock, so a build without picture support fails without
// touching DIR; the lock lives until this function returns, covering the run and every write after
// it.
int runTest(const TestArgs& a, const CliStreams& io) {
  std::string error;
  std::unique_ptr<PictureCanvas> pictures;
  if (!a.picture.empty()) {
    pictures = makePictureCanvas();
    if (!pictures) {
      io.err << "quorvan-lab: this build cannot write pictures\n";
      return 1;
    }
  }
  WorkingDirectoryLock lock;
  // A nonzero code from openWorkingDirectory, such as a refusal while another run works in DIR
  // without --wait, is returned unchanged.
  if (const int code = openWorkingDirectory(a.dir, a.wait, lock, io)) return code;
  TestSettings settings = settingsOf(a);
  if (pictures) settings.canvas = &pictures->canvas();
  // The callback captures settings and lastShown by reference, and both live until test.run()
  // returns; lastShown stops a repeated count from redrawing. With 25 trials, counts 10, 20 and 25
  // are each drawn once.
  long long lastShown = -1;
  if (io.progress)
    settings.onProgress = [&](std::int64_t done) {
      if (done != lastShown && (done % 10 == 0 || done == settings.trials)) {
        drawProgress(io.err, done, settings.trials, "trials");
        lastShown = done;
      }
    };
  AutomaticTest test(settings);
  const TestResult r = test.run();
  // Ends the progress line on standard error, so the errors that follow start on a fresh line.
  if (io.progress) io.err << "\n";
  if (a.json)
    printJson(a, test, r, io.out);
  else
    printSummary(a, test, r, io.out);
  // Failed writes from the run, the table-out file and the picture each set the code to 1 without
  // stopping the later writes, so all of them are attempted and reported.
  int code = reportWriteFailures(test.writeFailures(), io.err) ? 1 : 0;
  if (!a.tableOut.empty() && !writeTableOut(a, test, error)) {
    io.err << "quorvan-lab: " << error << "\n";
    code = 1;
  }
  if (pictures && !pictures->writePng(a.picture, error)) {
    io.err << "quorvan-lab: cannot write picture " << a.picture << ": " << error << "\n";
    code = 1;
  }
  return code;
}

}  // namespace

Command addTestCommand(CLI::App& top) {
  // The TestArgs are shared by the option bindings and the returned run lambda, which reads them
  // only after parsing has filled them.
  auto args = std::make_shared<TestArgs>();
  Command c;
  c.usage = kUsage;
  c.app = top.add_subcommand(
      "test",
      "Runs the automatic test headless until K trials have been analysed or the test halts on an ambiguity.");
  addOptions(c.app, *args);
  c.run = [args](const CliStreams& io) { return runTest(*args, io); };
  return c;
}

}  // namespace quorvan
