#include "lab/laboratory.h"

#include <algorithm>
#include <ctime>

#include "render/drawing_pass.h"

namespace quorvan {

// Every entry point runs inside one. When the outermost ends, the run's
// record takes whatever the action did to the lines (a new line, an edit, a
// step back) without waiting for the next step.
struct Laboratory::Depth {
  explicit Depth(Laboratory& lab) : lab_(lab) { ++lab_.depth_; }
  ~Depth() {
    if (--lab_.depth_ == 0) lab_.runControl.keepRecord();
  }
  Laboratory& lab_;
};

Laboratory::Laboratory(LabEnvironment env)
    : lattice(*new LatticeState),
      patterns(*new PatternTables),
      grids(*new AnalysisGrids),
      construction(*new ConstructionState),
      store(*new TableStore),
      files(env.workDir),
      env_(std::move(env)) {
  // The references above own these records; hand them to smart pointers at
  // once so they are freed with the laboratory.
  latticeStore_.reset(&lattice);
  patternStore_.reset(&patterns);
  gridStore_.reset(&grids);
  constructionStore_.reset(&construction);
  tableStore_.reset(&store);
  if (!env_.clockSeconds) env_.clockSeconds = [] { return static_cast<std::uint32_t>(std::time(nullptr)); };
  warnings.reserve(64);
  initialiseControls();
  controls.takeChanged();
}

Laboratory::~Laboratory() = default;

void Laboratory::warn(const std::string& text, bool haltsTest) {
  ++warningCount;
  if (warnings.size() < kKeptWarnings) warnings.push_back(text);
  if (controls.checked(Ctl::Warningsinalist1) && env_.listWarning) {
    const bool testing = test.testRunning;
    env_.listWarning(WarningNote{warningCount, testing ? test.trialCount : 0, haltsTest && testing, text});
    return;
  }
  if (env_.showWarning) env_.showWarning(text);
}

void Laboratory::note(const std::string& text) const {
  if (env_.showNote) env_.showNote(text);
}

std::uint32_t Laboratory::clockSeconds() const { return env_.clockSeconds(); }

std::optional<std::string> Laboratory::askFileName(const std::string& filter) const {
  if (!env_.askFileName) return std::nullopt;
  return env_.askFileName(filter);
}

LabSummary Laboratory::summary() const {
  LabSummary s;
  s.trialsStarted = test.trialCount;
  s.trialsAnalysed = analysesRun;
  s.notReturned = notReturnedRuns;
  s.warningCount = warningCount;
  s.valueCounts = construction.valueCounts;
  s.unionCounts = construction.unionCounts;
  s.total = construction.total;
  s.table1Rows = store.table1.rowCount;
  s.table1Stored = tableConstruction.table1Stored();
  s.pointCount = geometry.pointCount;
  s.pointOffsets = geometry.pointOffsets;
  s.batch = batch;
  s.stepCount = lattice.stepCount;
  return s;
}

int Laboratory::selectedPointCount() const {
  const std::int32_t item = controls.itemIndex(Ctl::RadioGroup15);
  return item >= 0 && item <= MaxPoints - MinPoints ? item + MinPoints : 0;
}

// --- entry points ---------------------------------------------------------

// What a user does while a call is spread over slices waits for its last
// step: no other handler runs in the middle of a call.
void Laboratory::finishCall() {
  while (callInProgress()) runControl.stepCallInSlices();
}

void Laboratory::continueCall() {
  if (callInProgress()) timerTick(Ctl::Timer1);
}

void Laboratory::userClick(Ctl id) {
  Depth d(*this);
  finishCall();
  runHandler(id);
}

void Laboratory::userToggle(Ctl id, bool isChecked) {
  Depth d(*this);
  finishCall();
  if (controls.setChecked(id, isChecked)) noteCheckedChange(id);
  runHandler(id);
}

void Laboratory::userSelect(Ctl id, std::int32_t item) {
  Depth d(*this);
  finishCall();
  const std::int32_t count = controls[id].itemCount;
  item = std::clamp(item, -1, count - 1);
  // A click on the item already selected changes nothing and runs nothing.
  if (controls.setItemIndex(id, item) && item >= 0) runHandler(id);
}

void Laboratory::userType(Ctl id, std::string_view text) {
  Depth d(*this);
  finishCall();
  if (controls.setText(id, text)) runHandler(id);
}

void Laboratory::userSpin(Ctl id, std::int32_t position) {
  Depth d(*this);
  finishCall();
  controls.setPosition(id, position);
  runHandler(id);
}

void Laboratory::mouseDown(std::int64_t x, std::int64_t y, MouseButton button) {
  Depth d(*this);
  finishCall();
  lineCommands.mousePress(button, x, y);
}

void Laboratory::mouseMove(std::int64_t x, std::int64_t y) {
  Depth d(*this);
  finishCall();
  lineCommands.mouseMoveOver(x, y);
}

void Laboratory::userChooseLibraryItem(int item) {
  Depth d(*this);
  finishCall();
  tableCommands.loadLibraryTable(item);
}

void Laboratory::timerTick(Ctl timer) {
  if (busy()) return;
  Depth d(*this);
  if (callInProgress()) {
    if (timer == Ctl::Timer1) return runControl.stepCallInSlices();
    finishCall();
  }
  if (controls.checked(timer)) runHandler(timer);
}

std::int64_t Laboratory::stepTimerTicks(std::int64_t maxTicks) {
  if (maxTicks <= 0) return 0;
  const DrawSwitches sw = display.drawSwitches();
  const std::int32_t repetitions = lattice.oneStepFlag ? 1 : lattice.stepsPerCall;
  // A batch's run that ends its batch does not end its call (the call goes
  // on stepping): that run takes the single ticks.
  const bool batchEnds = controls.checked(Ctl::Timer101) && batch.batchRuns >= kBatchSize;
  if (maxTicks == 1 || busy() || !controls.checked(Ctl::Timer1) || batchEnds || !display.passDrawsNothing(sw) ||
      callInProgress() || repetitions > kMaxStepsPerTick || runControl.recording()) {
    timerTick(Ctl::Timer1);
    return 1;
  }
  Depth d(*this);
  return runControl.undrawnTicks(sw, maxTicks, repetitions);
}

// --- programmatic changes ---------------------------------------------------

void Laboratory::setChecked(Ctl id, bool isChecked) {
  if (!controls.setChecked(id, isChecked)) return;
  noteCheckedChange(id);
  runHandler(id);
}

void Laboratory::setText(Ctl id, std::string_view text) {
  if (controls.setText(id, text)) runHandler(id);
}

void Laboratory::setNumber(Ctl id, std::int64_t value) { setText(id, std::to_string(value)); }

void Laboratory::setLabel(Ctl id, std::int64_t value) { controls.setText(id, std::to_string(value)); }

void Laboratory::setItemIndex(Ctl id, std::int32_t item) {
  const std::int32_t count = controls[id].itemCount;
  item = std::clamp(item, -1, count - 1);
  if (controls.setItemIndex(id, item) && item >= 0) runHandler(id);
}

namespace {

constexpr Ctl kLeftMask[MaxDistance] = {Ctl::CheckBox3,  Ctl::CheckBox4,  Ctl::CheckBox5, Ctl::CheckBox6,
                                        Ctl::CheckBox7,  Ctl::CheckBox8,  Ctl::CheckBox9, Ctl::CheckBox10,
                                        Ctl::CheckBox11, Ctl::CheckBox12, Ctl::CheckBox13};
constexpr Ctl kRightMask[MaxDistance] = {Ctl::CheckBox14, Ctl::CheckBox15, Ctl::CheckBox16, Ctl::CheckBox17,
                                         Ctl::CheckBox18, Ctl::CheckBox19, Ctl::CheckBox20, Ctl::CheckBox21,
                                         Ctl::CheckBox22, Ctl::CheckBox23, Ctl::CheckBox24};

}  // namespace

Ctl leftMaskBox(int distance) { return kLeftMask[distance - 1]; }
Ctl rightMaskBox(int distance) { return kRightMask[distance - 1]; }

// The step rule keeps its own copy of the 22 mask boxes; every change of a
// box, by a user or by code, lands here first, so the copy always matches.
void Laboratory::noteCheckedChange(Ctl id) {
  for (int k = 0; k < MaxDistance; ++k) {
    if (id == kLeftMask[k]) lattice.mask.left[k] = controls.checked(id);
    if (id == kRightMask[k]) lattice.mask.right[k] = controls.checked(id);
  }
}

// --- dispatch ---------------------------------------------------------------

namespace {

using Handler = void (*)(Laboratory& lab, Ctl id);

// The verb of every control, in the order of the control list.
#define QUORVAN_HANDLER(name, kind, verb) []([[maybe_unused]] Laboratory & lab, [[maybe_unused]] Ctl id) { verb; },
constexpr Handler kHandlers[kControlCount] = {QUORVAN_CONTROLS(QUORVAN_HANDLER)};
#undef QUORVAN_HANDLER

}  // namespace

void Laboratory::runHandler(Ctl id) { kHandlers[static_cast<std::size_t>(id)](*this, id); }

}  // namespace quorvan
