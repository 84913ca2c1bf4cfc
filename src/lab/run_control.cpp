// Run control: the length and step edits, the step handler, the end of a
// run with its result labels, and the backward steps.
#include "lab/run_control.h"

#include <algorithm>
#include <cstdlib>

#include "engine/run_results.h"
#include "engine/step.h"
#include "initial/random_line.h"
#include "lab/laboratory.h"
#include "lab/parse.h"
#include "render/undrawn_ticks.h"

namespace quorvan {
namespace {

const char* yesNo(bool v) { return v ? "Yes" : "No"; }

}  // namespace

// A typed length outside 0..131 is held at the nearest end: the lines have
// 150 slots and the spinner offers 0..131, so every later step, draw and
// reset stays inside the arrays. The edit keeps the text as typed.
void RunControl::takeLengthFromEdit() {
  LatticeState& s = lab_.lattice;
  const std::int32_t length = std::clamp(parseLeadingInt(lab_.controls.text(Ctl::Edit1)), 0, MaxLength);
  s.lineLength = s.squareRows = s.squareCols = length;
  lab_.controls.setPosition(Ctl::UpDown2, length);
}

void RunControl::takeLengthFromSpinner() {
  LatticeState& s = lab_.lattice;
  s.squareRows = lab_.controls.position(Ctl::UpDown2);
  lab_.setNumber(Ctl::Edit1, s.squareRows);
  s.squareCols = s.squareRows;
  lab_.initialLines.clearWindow();
}

// Any number of steps a call: a call longer than one slice is spread over
// slices (see stepCallInSlices), so no count freezes the window, and none
// is lost.
void RunControl::takeStepsPerCallFromEdit() {
  lab_.lattice.stepsPerCall = parseLeadingInt(lab_.controls.text(Ctl::Edit2));
  lab_.controls.setPosition(Ctl::UpDown1, lab_.lattice.stepsPerCall);
}

void RunControl::takeStepsPerCallFromSpinner() {
  lab_.lattice.stepsPerCall = lab_.controls.position(Ctl::UpDown1);
  lab_.setNumber(Ctl::Edit2, lab_.lattice.stepsPerCall);
}

// Called from inside another verb (a backward step, "One st."), the step
// handler runs its whole call at once: the caller goes on with what the call
// left behind.
void RunControl::stepCall() { stepHandler(/*mayCarry=*/false); }
void RunControl::stepCallInSlices() { stepHandler(/*mayCarry=*/true); }

void RunControl::stepHandler(bool mayCarry) {
  LatticeState& s = lab_.lattice;
  const std::int32_t repetitions = carriedSteps_ > 0 ? carriedSteps_ : s.oneStepFlag ? 1 : s.stepsPerCall;
  carriedSteps_ = 0;
  // While "Timer10" is checked the batch decides when a run is over.
  const bool batchMode = lab_.controls.checked(Ctl::Timer101);
  if (mayCarry && repetitions > kMaxStepsPerSlice) {
    if (!stepSlice(repetitions, batchMode)) return;
    carriedSteps_ = repetitions - kMaxStepsPerSlice;
    // The count moves on while the rest of the call waits for its slice.
    if (!batchMode) lab_.setLabel(Ctl::StatusBar1, s.stepCount);
    return;
  }
  if (!batchMode && !recording_) {
    const DrawSwitches sw = lab_.display.drawSwitches();
    if (lab_.display.passDrawsNothing(sw)) {
      undrawnTicks(sw, 1, repetitions);
      return;
    }
  }
  keepRecord();
  countStepCall(s);
  for (std::int32_t i = 0; i < repetitions; ++i) {
    stepLattice(s);
    keepRecord();
    if (batchMode) {
      if (batchRunOver(s) && lab_.batchStatistics.endOfRun()) return;
    } else if (runEnded(s)) {
      endOfRun();
      return;
    }
  }
  if (!batchMode || s.stepCount % 32 == 0) lab_.setLabel(Ctl::StatusBar1, s.stepCount);
  lab_.display.drawPass();
}

// A slice of a long call: its steps, then the rest is owed. Only the last
// slice ends the call as an ordinary one (labels, marks, drawing), so the
// call ends exactly as if it had run at once. False when the call ended in
// this slice with its run.
bool RunControl::stepSlice(std::int32_t repetitions, bool batchMode) {
  LatticeState& s = lab_.lattice;
  keepRecord();
  for (std::int32_t i = 0; i < std::min(repetitions, kMaxStepsPerSlice); ++i) {
    stepLattice(s);
    keepRecord();
    const bool over = batchMode ? batchRunOver(s) : runEnded(s);
    if (!over) continue;
    if (batchMode && !lab_.batchStatistics.endOfRun()) continue;
    // The call ends in this slice: it is counted here, once.
    countStepCall(s);
    if (!batchMode) endOfRun();
    return false;
  }
  return true;
}

// While "Timer10" is checked the ticks meet the batch's end test, and write
// the status bar as a batch's calls do, every 32 steps; the laboratory
// sends them here only while the run that ends is one the batch counts, so
// its call ends with it.
std::int64_t RunControl::undrawnTicks(const DrawSwitches& sw, std::int64_t maxTicks,
                                      std::int32_t repetitions) {
  const bool batchMode = lab_.controls.checked(Ctl::Timer101);
  const UndrawnTicks r = runUndrawnTicks(lab_.lattice, sw, lab_.test.testRunning, lab_.notReturnedRuns,
                                         maxTicks, repetitions, batchMode ? RunEnd::Batch : RunEnd::Ordinary);
  if (batchMode) {
    if (r.statusStep) lab_.setLabel(Ctl::StatusBar1, *r.statusStep);
    if (r.runEnded) lab_.batchStatistics.endOfRun();
  } else if (r.runEnded) {
    endOfRun();
  } else {
    lab_.setLabel(Ctl::StatusBar1, lab_.lattice.stepCount);
  }
  return r.ticks;
}

void RunControl::endOfRun() {
  lab_.setTimer(Ctl::Timer1, false);
  if (lab_.test.testRunning) lab_.setTimer(Ctl::Timer11, true);
  if (lab_.controls.itemIndex(Ctl::RadioGroup12) == 2) lab_.analysis.analyseFinishedRun();
  showRunResults();
}

void RunControl::showRunResults() {
  const LatticeState& s = lab_.lattice;
  ControlModel& controls = lab_.controls;
  const RunResults results = summariseRun(s);
  const bool noCellKept = results.noCellKept;
  const bool finalsDiffer = results.finalsDiffer;

  lab_.setLabel(Ctl::StatusBar1, s.stepCount);
  const Ctl directLabels[] = {Ctl::Label3, Ctl::Label4, Ctl::Label6, Ctl::Label17};
  const Ctl dualLabels[] = {Ctl::Label18, Ctl::Label23, Ctl::Label26, Ctl::Label27};
  for (int q = 0; q < 4; ++q) {
    lab_.setLabel(directLabels[q], s.directBalance[q] / 2);
    lab_.setLabel(dualLabels[q], s.dualBalance[q] / 2);
  }
  lab_.setLabel(Ctl::Label25, s.directFinishStep);
  lab_.setLabel(Ctl::Label34, s.dualFinishStep);

  const std::int64_t balance0 = s.directBalance[0];
  controls.setText(Ctl::Label29, yesNo(std::llabs(balance0) == std::llabs(std::int64_t{s.dualBalance[0]})));
  controls.setText(Ctl::Label33, yesNo(finalsDiffer));
  controls.setText(Ctl::Label112, yesNo(noCellKept));
  const std::int64_t stepGap = std::llabs(std::int64_t{s.directFinishStep} - s.dualFinishStep);
  controls.setText(Ctl::Label35, "No");
  if (stepGap == std::llabs(balance0 / 2)) controls.setText(Ctl::Label35, "Yes");

  if (std::llabs(balance0) > 0)
    controls.setText(Ctl::Label131, "qH");
  else if (finalsDiffer && !noCellKept)
    controls.setText(Ctl::Label130, "PnP");
  else if (noCellKept)
    controls.setText(Ctl::Label128, "PP");
  controls.setText(Ctl::Label132, "");

  lab_.setLabel(Ctl::Label37, std::int64_t{s.markRows} + 1);
  lab_.setLabel(Ctl::Label56, (std::int64_t{s.directFinishStep} + s.dualFinishStep) / 3);

  controls.setText(Ctl::Label24, results.dualAIsDirectC ? "1" : "0");
  controls.setText(Ctl::Label32, results.dualCIsDirectA ? "1" : "0");
}

void RunControl::oneStep() {
  lab_.lattice.oneStepFlag = 1;
  stepCall();
  lab_.lattice.oneStepFlag = 0;
}

void RunControl::go() { lab_.setTimer(Ctl::Timer1, true); }
void RunControl::stopStepTimer() { lab_.setTimer(Ctl::Timer1, false); }

void RunControl::stopAll() {
  lab_.controls.setChecked(Ctl::Timer101, false);
  for (Ctl t : {Ctl::Timer10, Ctl::Timer1, Ctl::Timer2, Ctl::Timer3}) lab_.setTimer(t, false);
  lab_.controls.setEnabled(Ctl::Button6, true);
  lab_.controls.setColour(Ctl::GroupBoxManage, GroupColour::ButtonFace);
}

void RunControl::reverseTime() {
  LatticeState& s = lab_.lattice;
  exchangeCB(s.directLine, s.cells());
  s.reverseTime ^= 1;
  const bool forward = s.reverseTime == 0;
  lab_.controls.setText(Ctl::Label21, forward ? "+" : "-");
  lab_.controls.setColour(Ctl::GroupBoxManage, forward ? GroupColour::Yellow : GroupColour::Highlight);
  lab_.display.drawPass();
}

// One step back: the rule is undone by exchanging C and B, advancing once and
// exchanging again.
void RunControl::stepBackward() {
  LatticeState& s = lab_.lattice;
  s.oneStepFlag = 1;
  s.reverseTime ^= 1;
  exchangeCB(s.directLine, s.cells());
  stepCall();
  exchangeCB(s.directLine, s.cells());
  lab_.display.drawPass();
  s.reverseTime ^= 1;
  s.oneStepFlag = 0;
}

void RunControl::backEightForwardSeven() {
  for (int i = 0; i < 8; ++i) stepBackward();
  for (int i = 0; i < 7; ++i) oneStep();
}

// The upper "-" runs time backwards for one call of the step handler (all its
// "Steps/call" steps) without exchanging the line.
void RunControl::stepCallBackward() {
  LatticeState& s = lab_.lattice;
  s.reverseTime ^= 1;
  stepCall();
  lab_.display.drawPass();
  s.reverseTime ^= 1;
  s.oneStepFlag = 0;
}

void RunControl::toggleRunRecord() {
  recording_ = !lab_.controls.checked(Ctl::DiagramRun);
  lab_.controls.setChecked(Ctl::DiagramRun, recording_);
  if (recording_)
    lab_.runRecord.restart(lab_.lattice);
  else
    lab_.runRecord.clear();
}

// Says once, when the bound is reached, that the rest of the run is not
// kept; the Run view's status line keeps saying so.
void RunControl::takeIntoRecord() {
  const RunRecord& r = lab_.runRecord;
  if (!lab_.runRecord.take(lab_.lattice)) return;
  std::string text = "The Run view keeps a run's first ";
  text.append(std::to_string(r.maxRows())).append(" steps; this one goes on from step ");
  text.append(std::to_string(r.stoppedAt())).append(" without being kept");
  lab_.note(text);
}

void RunControl::resetMarkers() { quorvan::resetMarkers(lab_.lattice); }

// Every stepping route reads the border from the lattice.
void RunControl::takeBorderFromGroup() {
  lab_.lattice.borderMode = lab_.controls.itemIndex(Ctl::RadioGroup2) == Circle ? Circle : FrozenA;
}

void RunControl::takeAnalysisFromGroup() {
  if (lab_.controls.itemIndex(Ctl::RadioGroup12) != 2) return;
  lab_.setChecked(Ctl::CheckBox33, false);
  for (Ctl box :
       {Ctl::CheckBox1, Ctl::CheckBox2, Ctl::CheckBox29, Ctl::CheckBox30, Ctl::CheckBox31, Ctl::CheckBox32})
    lab_.controls.setEnabled(box, true);
  lab_.controls.setEnabled(Ctl::CheckBox34, false);
  lab_.controls.setEnabled(Ctl::CheckBox35, false);
  lab_.setChecked(Ctl::CheckBox37, false);
  lab_.setChecked(Ctl::CheckBox36, true);
}

}  // namespace quorvan
