#include "lab/test_driver.h"

#include <algorithm>
#include <chrono>

#include "lab/laboratory.h"
#include "lab/scheduler.h"

namespace quorvan {
namespace {

// Ticks come in bursts of at most this many, so progress keeps showing even
// in a trial that runs long.
constexpr std::int64_t kBurst = std::int64_t{1} << 20;

}  // namespace

Mask TestSettings::defaultMask() {
  Mask m;
  m.left[0] = m.left[1] = m.right[0] = true;
  return m;
}

AutomaticTest::AutomaticTest(const TestSettings& settings) : settings_(settings) {
  LabEnvironment env;
  env.workDir = settings_.workDir.empty() ? "/nonexistent/quorvan-test" : settings_.workDir;
  if (settings_.clockSeconds) env.clockSeconds = [c = *settings_.clockSeconds] { return c; };
  lab_ = std::make_unique<Laboratory>(env);
  lab_->controls.setJournalEnabled(false);  // nobody mirrors the controls here
  // A picture holds the last trial's diagram only if it sees every draw.
  if (settings_.canvas) lab_->setCanvas(settings_.canvas);
  lab_->shell.startUp();
  if (settings_.seed) lab_->generator.randomState = *settings_.seed;
  applySettings();
}

AutomaticTest::~AutomaticTest() = default;

// As a user sets them: clicks on the mask boxes whose state differs ("Auto"
// derives the geometry after each), the order box, the "Npoint" item, then
// the parameters typed into their edits.
void AutomaticTest::applySettings() {
  Laboratory& l = *lab_;
  const TestSettings& s = settings_;
  for (int d = 1; d <= MaxDistance; ++d)
    if (l.checked(leftMaskBox(d)) != s.mask.left[d - 1]) l.userToggle(leftMaskBox(d), s.mask.left[d - 1]);
  for (int d = 1; d <= MaxDistance; ++d)
    if (l.checked(rightMaskBox(d)) != s.mask.right[d - 1]) l.userToggle(rightMaskBox(d), s.mask.right[d - 1]);
  const Ctl orderBox = s.rightmostFirst ? Ctl::CheckBox45 : Ctl::CheckBox41;
  if (!l.checked(orderBox)) l.userToggle(orderBox, true);
  if (s.pointCount != 0) l.userSelect(Ctl::RadioGroup15, s.pointCount - MinPoints);
  const std::pair<Ctl, const std::optional<std::int32_t>&> params[] = {{Ctl::Edit45, s.lengthBase},
                                                                      {Ctl::Edit46, s.lengthSpread},
                                                                      {Ctl::Edit51, s.bCountBase},
                                                                      {Ctl::Edit47, s.bCountSpread},
                                                                      {Ctl::Edit48, s.markRowLimit}};
  for (const auto& [edit, value] : params)
    if (value) l.userType(edit, std::to_string(*value));
}

TestResult AutomaticTest::run() { return run(settings_.trials); }

TestResult AutomaticTest::run(std::int64_t trials) {
  Laboratory& l = *lab_;
  TestResult r;
  const auto start = std::chrono::steady_clock::now();
  const std::int64_t before = l.analysesRun;
  l.userClick(Ctl::Button125);
  TimerScheduler timers(l);
  std::int64_t ticks = 0;
  while (l.analysesRun - before < trials) {
    std::int64_t burst = kBurst;
    if (settings_.maxTicks > 0) burst = std::min(burst, settings_.maxTicks - ticks);
    const std::int64_t fired = burst > 0 ? timers.fireBurst(burst) : 0;
    if (fired == 0) {
      r.halted = burst > 0;
      break;
    }
    ticks += fired;
    // A burst ends with the tick that ends a run, and so with its analysis.
    if (l.warningCount > 0 && r.firstAmbiguousTrial == 0) r.firstAmbiguousTrial = l.analysesRun - before;
    if (settings_.onProgress) settings_.onProgress(l.analysesRun - before);
  }
  r.analysed = l.analysesRun - before;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}

LabSummary AutomaticTest::summary() const { return lab_->summary(); }

const std::vector<FileAccess::WriteFailure>& AutomaticTest::writeFailures() const {
  return lab_->files.writeFailures();
}

const std::vector<std::string>& AutomaticTest::warnings() const { return lab_->warnings; }

const std::string& AutomaticTest::zeroPanelText() const { return lab_->controls.text(kResultPanels[0]); }

std::vector<std::vector<int>> AutomaticTest::zeroCombinations() const {
  std::vector<std::vector<int>> rows;
  const int n = lab_->selectedPointCount();
  if (n == 0) return rows;
  const std::vector<std::uint8_t>& observed = lab_->patterns.forN(n);
  std::vector<int> points(static_cast<std::size_t>(n));
  for (std::size_t p = 0; p < observed.size(); ++p) {
    if (observed[p] != 0) continue;
    std::size_t rest = p;
    for (int k = n - 1; k >= 0; --k, rest /= 6) points[static_cast<std::size_t>(k)] = static_cast<int>(rest % 6);
    rows.push_back(points);
  }
  return rows;
}

ConstructionTables AutomaticTest::construction() const {
  ConstructionTables t;
  t.n = lab_->selectedPointCount();
  if (t.n == 0) return t;
  t.offsets.assign(lab_->geometry.pointOffsets.begin(), lab_->geometry.pointOffsets.begin() + t.n);
  t.observed = lab_->patterns.forN(t.n).data();
  // The completion holds this N's construction only once one has run.
  if (t.n >= 5 && lab_->construction.currentN == t.n) t.completed = lab_->construction.symmetricForN(t.n).data();
  return t;
}

}  // namespace quorvan
