// quorvan._quorvan.Lab: one laboratory, started up with the automatic
// test's settings applied (lab/test_driver.h), in a working directory of its
// own that it holds locked as quorvan-lab does. Every call runs the
// laboratory's entry points and verbs; a call at a time runs on one
// laboratory, and any number of laboratories run side by side.
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "analysis/direct_analysis.h"
#include "engine/run_results.h"
#include "formats/table_formats.h"
#include "lab/laboratory.h"
#include "lab/parse.h"
#include "lab/test_driver.h"
#include "lab/working_dir.h"
#include "python/bindings.h"
#include "tables/store.h"

namespace quorvan::python {
namespace {

using namespace py::literals;

// A run's diagram holds (steps + 1) rows of both lines: a bound keeps it
// within a few hundred megabytes.
constexpr std::int64_t kMaxRunSteps = 1'000'000;
// Steps between two looks at Python's signals during a long run.
constexpr std::int64_t kStepsBetweenSignals = 1 << 16;

std::optional<std::int32_t> int32Option(const char* name, const std::optional<std::int64_t>& v) {
  if (!v) return std::nullopt;
  return static_cast<std::int32_t>(checkedRange(name, *v, INT32_MIN, INT32_MAX));
}

std::optional<std::uint32_t> uint32Option(const char* name, const std::optional<std::int64_t>& v,
                                          std::int64_t lo) {
  if (!v) return std::nullopt;
  return static_cast<std::uint32_t>(checkedRange(name, *v, lo, UINT32_MAX));
}

constexpr const char* kSettings[] = {"mask", "order", "npoint", "n0",    "dn0",    "nb0",
                                     "dnb",  "c",     "seed",   "clock", "workdir"};

py::object setting(const py::kwargs& k, const char* name) {
  if (!k.contains(name)) throw py::type_error(std::string("missing setting ") + name);
  return k[name];
}

TestSettings settingsOf(const py::kwargs& k) {
  for (const auto& [key, value] : k) {
    const std::string name = py::str(key);
    if (std::find_if(std::begin(kSettings), std::end(kSettings), [&](const char* n) { return name == n; }) ==
        std::end(kSettings))
      throw py::type_error("no setting named " + name);
  }
  TestSettings s;
  const std::string mask = argument<std::string>(setting(k, "mask"), "mask");
  if (!parseMask(mask, s.mask))
    throw py::value_error("mask must be a list like \"L1,L2,R1\" (L or R with a distance 1..11), not \"" +
                          mask + "\"");
  const std::string order = argument<std::string>(setting(k, "order"), "order");
  if (order != ">>" && order != "<<")
    throw py::value_error("order must be \">>\" or \"<<\", not \"" + order + "\"");
  s.rightmostFirst = order == "<<";
  const auto npoint = argument<std::optional<std::int64_t>>(setting(k, "npoint"), "npoint");
  if (npoint) s.pointCount = static_cast<int>(checkedRange("npoint", *npoint, MinPoints, MaxPoints));
  s.lengthBase = int32Option("n0", argument<std::optional<std::int64_t>>(setting(k, "n0"), "n0"));
  s.lengthSpread = int32Option("dn0", argument<std::optional<std::int64_t>>(setting(k, "dn0"), "dn0"));
  s.bCountBase = int32Option("nb0", argument<std::optional<std::int64_t>>(setting(k, "nb0"), "nb0"));
  s.bCountSpread = int32Option("dnb", argument<std::optional<std::int64_t>>(setting(k, "dnb"), "dnb"));
  s.markRowLimit = int32Option("c", argument<std::optional<std::int64_t>>(setting(k, "c"), "c"));
  s.seed = uint32Option("seed", argument<std::optional<std::int64_t>>(setting(k, "seed"), "seed"), 0);
  s.clockSeconds =
      uint32Option("clock", argument<std::optional<std::int64_t>>(setting(k, "clock"), "clock"), 1);
  s.workDir = argument<std::string>(setting(k, "workdir"), "workdir");
  if (s.workDir.empty()) throw py::value_error("workdir must name a folder");
  return s;
}

// What a run leaves: both lines after every step, from the initial line on.
struct RunCapture {
  std::size_t length = 0;
  std::vector<std::uint8_t> direct, dual;
  std::int64_t steps = 0;
  bool ended = false;
  bool analysed = false;
  std::int64_t warningsBefore = 0;
};

class LabCore {
 public:
  explicit LabCore(const py::kwargs& k) : settings_(settingsOf(k)) {
    std::string error;
    lock_ = std::make_unique<WorkingDirectoryLock>();
    if (!lock_->acquire(settings_.workDir, false, error)) throw py::value_error(error);
    if (!prepareWorkingDirectory(settings_.workDir, &error))
      throw py::value_error("cannot prepare " + settings_.workDir + ": " + error);
    // A long test looks at Python's signals between its bursts of ticks, so
    // that Ctrl-C stops it.
    settings_.onProgress = [](std::int64_t) { checkSignals(); };
    test_ = std::make_unique<AutomaticTest>(settings_);
  }

  py::dict test(std::int64_t trials);
  py::dict run(std::optional<std::int64_t> length, std::optional<std::int64_t> bCells, std::int64_t maxSteps);
  py::dict compare(const TableImage& a, const TableImage& b, bool symmetry);
  py::dict summary();
  TableImage table(int which);
  py::array_t<std::uint8_t> patterns(std::optional<std::int64_t> n);
  void clear();
  void close();
  const std::string& workDir() const { return settings_.workDir; }

 private:
  // Runs f(laboratory) with the interpreter's lock released while this
  // laboratory is taken, then holds it again for f's Python objects. The
  // lock is always let go before the laboratory is waited for, so two
  // threads can never hold one each and wait for the other.
  template <typename F>
  auto withLab(F&& f) {
    py::gil_scoped_release release;
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!test_) throw py::value_error("this Lab is closed");
    return f(test_->lab());
  }
  py::dict reportOf(const TestResult& r);
  RunCapture capture(Laboratory& l, std::optional<std::int64_t> length, std::optional<std::int64_t> bCells,
                     std::int64_t maxSteps);

  TestSettings settings_;
  std::unique_ptr<WorkingDirectoryLock> lock_;
  std::mutex mutex_;
  std::unique_ptr<AutomaticTest> test_;
};

// Every failed write so far, each path and reason once with its count.
py::list writeFailuresOf(const FileAccess& files) {
  py::list out;
  for (const FileAccess::WriteFailure& f : files.writeFailures())
    out.append(py::make_tuple(f.path, f.reason, f.times));
  return out;
}

std::int64_t failedWrites(const FileAccess& files) {
  std::int64_t n = 0;
  for (const FileAccess::WriteFailure& f : files.writeFailures()) n += f.times;
  return n;
}

py::array_t<std::uint8_t> tableRows(const ResolutionTable& t) {
  const auto rows = static_cast<std::size_t>(std::clamp(t.rowCount, 0, TableRows));
  const auto cols = static_cast<std::size_t>(std::clamp(t.columnCount, 0, TableColumns));
  return matrix(t.rows[0].data(), rows, cols, TableColumns);
}

// The counts as the laboratory holds them now, and the test's own figures.
py::dict LabCore::reportOf(const TestResult& r) {
  const Laboratory& l = test_->lab();
  const LabSummary k = l.summary();
  py::dict d("analysed"_a = r.analysed, "halted"_a = r.halted,
             "first_ambiguous_trial"_a = r.firstAmbiguousTrial, "seconds"_a = r.seconds);
  d["trials"] = k.trialsStarted;
  d["not_returned"] = k.notReturned;
  d["ambiguities"] = k.warningCount;
  d["warnings"] = l.warnings;
  d["value_counts"] = vectorArray(k.valueCounts.data(), k.valueCounts.size());
  d["union_counts"] = vectorArray(k.unionCounts.data(), k.unionCounts.size());
  d["total"] = k.total;
  d["table1_rows"] = k.table1Rows;
  d["table1_stored"] = k.table1Stored;
  d["point_count"] = k.pointCount;
  d["offsets"] =
      vectorArray(k.pointOffsets.data(), static_cast<std::size_t>(std::clamp(k.pointCount, 0, OffsetSlots)));
  d["table"] = tableRows(l.store.table1);
  const int n = l.selectedPointCount();
  d["npoint"] = n;
  d["patterns"] = n == 0 ? vectorArray<std::uint8_t>(nullptr, 0)
                         : vectorArray(l.patterns.forN(n).data(), l.patterns.forN(n).size());
  // The completion by the symmetries is this N's only once a construction of it has run.
  const bool completed = n >= 5 && l.construction.currentN == n;
  d["completed"] = completed ? py::object(vectorArray(l.construction.symmetricForN(n).data(),
                                                      l.construction.symmetricForN(n).size()))
                             : py::object(py::none());
  return d;
}

py::dict LabCore::test(std::int64_t trials) {
  checkedRange("trials", trials, 0, INT32_MAX);
  return withLab([&](Laboratory& l) {
    const std::int64_t failedBefore = failedWrites(l.files);
    const TestResult r = test_->run(trials);
    py::gil_scoped_acquire hold;
    py::dict d = reportOf(r);
    d["write_failures"] = writeFailuresOf(l.files);
    d["new_write_failures"] = failedWrites(l.files) - failedBefore;
    return d;
  });
}

void appendLines(RunCapture& c, const LatticeState& s) {
  c.direct.insert(c.direct.end(), s.directLine.begin(),
                  s.directLine.begin() + static_cast<std::ptrdiff_t>(c.length));
  c.dual.insert(c.dual.end(), s.dualLine.begin(), s.dualLine.begin() + static_cast<std::ptrdiff_t>(c.length));
}

// A user's run: the line from "Random" (with the length and "NB=" typed
// first when given; otherwise drawn as a trial of the test draws it), then
// "One st." until both lines have finished, the lines copied after every
// step. A test in progress is stopped first, so the run is a manual one.
RunCapture LabCore::capture(Laboratory& l, std::optional<std::int64_t> length,
                            std::optional<std::int64_t> bCells, std::int64_t maxSteps) {
  if (l.test.testRunning) l.userClick(Ctl::Button126);
  // An edit runs its handler only when its text changes; a trial may have
  // changed the length behind it, so each is cleared first, as a user
  // retypes a number.
  const std::pair<Ctl, const std::optional<std::int64_t>&> typed[] = {{Ctl::Edit1, length},
                                                                      {Ctl::Edit7, bCells}};
  for (const auto& [edit, value] : typed)
    if (value) {
      l.userType(edit, "");
      l.userType(edit, std::to_string(*value));
    }
  if (length || bCells)
    l.userClick(Ctl::Button58);
  else
    l.testLoop.setUpTrial();
  RunCapture c;
  c.length = static_cast<std::size_t>(l.lattice.cells());
  c.warningsBefore = l.warningCount;
  const std::int64_t analysesBefore = l.analysesRun;
  const auto rows = static_cast<std::size_t>(std::min<std::int64_t>(maxSteps, 1 << 14) + 1);
  c.direct.reserve(rows * c.length);
  c.dual.reserve(rows * c.length);
  appendLines(c, l.lattice);
  while (c.steps < maxSteps && !runEnded(l.lattice)) {
    l.userClick(Ctl::Button1);
    appendLines(c, l.lattice);
    if (++c.steps % kStepsBetweenSignals == 0) checkSignals();
  }
  c.ended = runEnded(l.lattice);
  c.analysed = l.analysesRun > analysesBefore;
  return c;
}

py::dict marksOf(const LatticeState& s, std::size_t length) {
  // Rows 0..the last the analysis reads; none when it reads none (-1).
  const int last = analysedLastRow(s.markRows);
  const std::size_t rows = last < 0 ? 0 : static_cast<std::size_t>(last) + 1;
  return py::dict("c_direct"_a = matrix(s.directCMarks[0].data(), rows, length, MaxCells),
                  "c_dual"_a = matrix(s.dualCMarks[0].data(), rows, length, MaxCells),
                  "a_direct"_a = matrix(s.directAMarks[0].data(), rows, length, MaxCells),
                  "a_dual"_a = matrix(s.dualAMarks[0].data(), rows, length, MaxCells),
                  "c_step_direct"_a = matrix(s.directCMarkStep[0].data(), rows, length, MaxCells),
                  "c_step_dual"_a = matrix(s.dualCMarkStep[0].data(), rows, length, MaxCells));
}

py::dict LabCore::run(std::optional<std::int64_t> length, std::optional<std::int64_t> bCells,
                      std::int64_t maxSteps) {
  if (length) checkedRange("length", *length, 1, MaxLength);
  if (bCells) checkedRange("b_cells", *bCells, 0, length ? *length : MaxLength);
  checkedRange("max_steps", maxSteps, 0, kMaxRunSteps);
  return withLab([&](Laboratory& l) {
    const RunCapture c = capture(l, length, bCells, maxSteps);
    const LatticeState& s = l.lattice;
    py::gil_scoped_acquire hold;
    const std::size_t rows = static_cast<std::size_t>(c.steps) + 1;
    py::dict d("direct"_a = matrix(c.direct.data(), rows, c.length, c.length),
               "dual"_a = matrix(c.dual.data(), rows, c.length, c.length), "steps"_a = c.steps,
               "ended"_a = c.ended, "analysed"_a = c.analysed);
    d["direct_finish_step"] = s.directFinishStep;
    d["dual_finish_step"] = s.dualFinishStep;
    d["initial"] = vectorArray(s.initialLine.data(), c.length);
    d["direct_balance"] = vectorArray(s.directBalance.data(), c.length);
    d["dual_balance"] = vectorArray(s.dualBalance.data(), c.length);
    d["direct_weight"] = vectorArray(s.directWeight.data(), c.length);
    d["dual_weight"] = vectorArray(s.dualWeight.data(), c.length);
    d["mark_rows"] = s.markRows;
    d["marks"] = marksOf(s, c.length);
    d["new_warnings"] = l.warningCount - c.warningsBefore;
    return d;
  });
}

// A table into table 1 as a library item or "read temp" loads one, from
// its file's bytes: marks cleared, then shown.
void loadIntoTable1(Laboratory& l, const TableImage& t) {
  const auto bytes = fileBytesOfImage(t);
  decodeTableFile(bytes.data(), bytes.size(), l.geometry.pointCount, l.store.table1, true);
  l.tableCommands.showTable1();
}

// "Comp.P" on two tables as a user sets them up: the first into table 1
// and copied to table 2, the second into table 1, "CH !!! " set as asked.
// The comparison writes the union to RT/rtU.dat, where it is read back.
py::dict LabCore::compare(const TableImage& a, const TableImage& b, bool symmetry) {
  return withLab([&](Laboratory& l) {
    const std::int64_t warningsBefore = l.warningCount;
    const std::int64_t failedBefore = failedWrites(l.files);
    loadIntoTable1(l, a);
    l.userClick(Ctl::Copy1to2);
    loadIntoTable1(l, b);
    if (l.checked(Ctl::Cytcr1) != symmetry) l.userClick(Ctl::Cytcr1);
    // The union is made for tables of 4, 5 or 6 columns only.
    const std::int32_t columns = l.store.table1.columnCount;
    l.userClick(Ctl::Button141);
    TableImage united;
    std::string error;
    const bool haveUnion = symmetry && columns >= 4 && columns <= 6;
    if (failedWrites(l.files) > failedBefore)
      throw WriteFailed{
          std::string("could not write RT/rtU.dat: ").append(l.files.writeFailures().back().reason)};
    if (haveUnion && !readTableImage(settings_.workDir + "/RT/rtU.dat", united, error))
      throw WriteFailed{error};
    py::gil_scoped_acquire hold;
    py::dict d("union"_a = parseLeadingInt(l.controls.text(Ctl::Label218)),
               "shared"_a = parseLeadingInt(l.controls.text(Ctl::Label216)));
    d["table1"] = imageOfTable(l.geometry, l.store.table1);
    d["table2"] = imageOfTable(l.geometry, l.store.table2);
    d["shared_table"] = imageOfTable(l.geometry, l.store.tableU);
    d["union_table"] = haveUnion ? py::cast(united) : py::none();
    d["ambiguities"] = l.warningCount - warningsBefore;
    const auto kept =
        std::min(l.warnings.size(), static_cast<std::size_t>(std::max<std::int64_t>(warningsBefore, 0)));
    d["warnings"] =
        std::vector<std::string>(l.warnings.begin() + static_cast<std::ptrdiff_t>(kept), l.warnings.end());
    return d;
  });
}

py::dict LabCore::summary() {
  return withLab([&](Laboratory& l) {
    const LabSummary k = l.summary();
    py::gil_scoped_acquire hold;
    py::dict d("trials"_a = k.trialsStarted, "analysed"_a = k.trialsAnalysed,
               "not_returned"_a = k.notReturned, "ambiguities"_a = k.warningCount, "total"_a = k.total,
               "table1_rows"_a = k.table1Rows);
    d["value_counts"] = vectorArray(k.valueCounts.data(), k.valueCounts.size());
    d["union_counts"] = vectorArray(k.unionCounts.data(), k.unionCounts.size());
    d["point_count"] = k.pointCount;
    d["offsets"] = vectorArray(k.pointOffsets.data(),
                               static_cast<std::size_t>(std::clamp(k.pointCount, 0, OffsetSlots)));
    d["npoint"] = l.selectedPointCount();
    d["step"] = k.stepCount;
    d["warnings"] = l.warnings;
    d["write_failures"] = writeFailuresOf(l.files);
    return d;
  });
}

TableImage LabCore::table(int which) {
  return withLab([&](Laboratory& l) {
    const ResolutionTable& t = which == 1 ? l.store.table1 : which == 2 ? l.store.table2 : l.store.tableU;
    return imageOfTable(l.geometry, t);
  });
}

py::array_t<std::uint8_t> LabCore::patterns(std::optional<std::int64_t> n) {
  if (n) checkedRange("n", *n, MinPoints, MaxPoints);
  return withLab([&](Laboratory& l) {
    const int which = n ? static_cast<int>(*n) : l.selectedPointCount();
    py::gil_scoped_acquire hold;
    if (which == 0) return vectorArray<std::uint8_t>(nullptr, 0);
    const std::vector<std::uint8_t>& t = l.patterns.forN(which);
    return vectorArray(t.data(), t.size());
  });
}

void LabCore::clear() {
  withLab([](Laboratory& l) { l.userClick(Ctl::Button124); });
}

// Lets the laboratory and its folder go; later calls say the Lab is closed.
void LabCore::close() {
  py::gil_scoped_release release;
  const std::lock_guard<std::mutex> guard(mutex_);
  test_.reset();
  lock_.reset();
}

}  // namespace

void bindLab(py::module_& m) {
  py::class_<LabCore>(m, "Lab")
      .def(py::init<const py::kwargs&>())
      .def("test", &LabCore::test, "trials"_a)
      .def("run", &LabCore::run, "length"_a, "b_cells"_a, "max_steps"_a)
      .def("compare", &LabCore::compare, "a"_a, "b"_a, "symmetry"_a)
      .def("summary", &LabCore::summary)
      .def("table", &LabCore::table, "which"_a)
      .def("patterns", &LabCore::patterns, "n"_a)
      .def("clear", &LabCore::clear)
      .def("close", &LabCore::close)
      .def_property_readonly("workdir", &LabCore::workDir);
}

}  // namespace quorvan::python
