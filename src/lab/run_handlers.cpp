// Run control: the length and step edits, the step handler, the end of a run
// with its result labels, and the backward steps.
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

// An ordinary run is over once both lines have finished, from step 3 on.
bool ordinaryRunOver(const LatticeState& s) {
  return s.directFinished != 0 && s.dualFinished != 0 && s.stepCount > 2;
}

}  // namespace

// A typed length outside 0..131 is held at the nearest end: the lines have
// 150 slots and the spinner offers 0..131, so every later step, draw and
// reset stays inside the arrays. The edit keeps the text as typed.
void Laboratory::Edit1Change() {
  const std::int32_t length = std::clamp(parseLeadingInt(controls.text(Ctl::Edit1)), 0, MaxLength);
  lattice.lineLength = lattice.squareRows = lattice.squareCols = length;
  controls.setPosition(Ctl::UpDown2, length);
}

void Laboratory::UpDown2Click() {
  lattice.squareRows = controls.position(Ctl::UpDown2);
  setNumber(Ctl::Edit1, lattice.squareRows);
  lattice.squareCols = lattice.squareRows;
  Button8Click();
}

// Any number of steps a call: a call longer than one slice is spread over
// slices (see sliceableStepCall), so no count freezes the window, and none
// is lost.
void Laboratory::Edit2Change() {
  lattice.stepsPerCall = parseLeadingInt(controls.text(Ctl::Edit2));
  controls.setPosition(Ctl::UpDown1, lattice.stepsPerCall);
}

void Laboratory::UpDown1Click() {
  lattice.stepsPerCall = controls.position(Ctl::UpDown1);
  setNumber(Ctl::Edit2, lattice.stepsPerCall);
}

void Laboratory::Timer1Timer() { stepHandler(/*mayCarry=*/true); }

// Called from inside another handler (a backward step, "One st."), the step
// handler runs its whole call at once: the caller goes on with what the call
// left behind.
void Laboratory::Button2Click() { stepHandler(/*mayCarry=*/false); }

void Laboratory::stepHandler(bool mayCarry) {
  LatticeState& s = lattice;
  const std::int32_t repetitions = carriedSteps_ > 0 ? carriedSteps_ : s.oneStepFlag ? 1 : s.stepsPerCall;
  carriedSteps_ = 0;
  // While "Timer10" is checked the batch decides when a run is over.
  const bool batchMode = controls.checked(Ctl::Timer101);
  // A slice of a long call: its steps, then the rest is owed. Only the last
  // slice ends the call as an ordinary one (labels, marks, drawing), so the
  // call ends exactly as if it had run at once.
  if (mayCarry && repetitions > kMaxStepsPerTick) {
    for (std::int32_t i = 0; i < kMaxStepsPerTick; ++i) {
      stepLattice(s);
      const bool over = batchMode ? batchRunOver(s) : ordinaryRunOver(s);
      if (!over) continue;
      if (batchMode && !endOfBatchRun()) continue;
      // The call ends in this slice: it is counted here, once.
      countStepCall(s);
      if (!batchMode) endOfRun();
      return;
    }
    carriedSteps_ = repetitions - kMaxStepsPerTick;
    // The count moves on while the rest of the call waits for its slice.
    if (!batchMode) setLabel(Ctl::StatusBar1, s.stepCount);
    return;
  }
  if (!batchMode) {
    const DrawSwitches sw = drawSwitches();
    if (passDrawsNothing(sw)) {
      undrawnTicks(sw, 1, repetitions);
      return;
    }
  }
  countStepCall(s);
  for (std::int32_t i = 0; i < repetitions; ++i) {
    stepLattice(s);
    if (batchMode) {
      if (batchRunOver(s) && endOfBatchRun()) return;
    } else if (ordinaryRunOver(s)) {
      endOfRun();
      return;
    }
  }
  if (!batchMode || s.stepCount % 32 == 0) setLabel(Ctl::StatusBar1, s.stepCount);
  Button3Click();
}

std::int64_t Laboratory::undrawnTicks(const DrawSwitches& sw, std::int64_t maxTicks,
                                      std::int32_t repetitions) {
  const UndrawnTicks r =
      runUndrawnTicks(lattice, sw, test.testRunning, notReturnedRuns, maxTicks, repetitions);
  if (r.runEnded)
    endOfRun();
  else
    setLabel(Ctl::StatusBar1, lattice.stepCount);
  return r.ticks;
}

void Laboratory::analyseFinishedRun() {
  Button119Click();
  // The analysis leaves the step counts of rows 0..markRows reduced in place:
  // those rows no longer hold their reset values.
  const std::int32_t rows = std::min(lattice.markRows, MaxRows - 1) + 1;
  for (int q = 0; q < lattice.cells(); ++q)
    lattice.dirtyRowsByCell[q] = std::max(lattice.dirtyRowsByCell[q], rows);
}

void Laboratory::endOfRun() {
  const LatticeState& s = lattice;
  setTimer(Ctl::Timer1, false);
  if (test.testRunning) setTimer(Ctl::Timer11, true);
  if (controls.itemIndex(Ctl::RadioGroup12) == 2) analyseFinishedRun();

  const RunResults results = summariseRun(s);
  const bool noCellKept = results.noCellKept;
  const bool finalsDiffer = results.finalsDiffer;

  setLabel(Ctl::StatusBar1, s.stepCount);
  const Ctl directLabels[] = {Ctl::Label3, Ctl::Label4, Ctl::Label6, Ctl::Label17};
  const Ctl dualLabels[] = {Ctl::Label18, Ctl::Label23, Ctl::Label26, Ctl::Label27};
  for (int q = 0; q < 4; ++q) {
    setLabel(directLabels[q], s.directBalance[q] / 2);
    setLabel(dualLabels[q], s.dualBalance[q] / 2);
  }
  setLabel(Ctl::Label25, s.directFinishStep);
  setLabel(Ctl::Label34, s.dualFinishStep);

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

  setLabel(Ctl::Label37, std::int64_t{s.markRows} + 1);
  setLabel(Ctl::Label56, (std::int64_t{s.directFinishStep} + s.dualFinishStep) / 3);

  controls.setText(Ctl::Label24, results.dualAIsDirectC ? "1" : "0");
  controls.setText(Ctl::Label32, results.dualCIsDirectA ? "1" : "0");
}

void Laboratory::Button1Click() {
  lattice.oneStepFlag = 1;
  Button2Click();
  lattice.oneStepFlag = 0;
}

void Laboratory::Button6Click() { setTimer(Ctl::Timer1, true); }
void Laboratory::Button140Click() { setTimer(Ctl::Timer1, false); }

void Laboratory::Button7Click() {
  controls.setChecked(Ctl::Timer101, false);
  for (Ctl t : {Ctl::Timer10, Ctl::Timer1, Ctl::Timer2, Ctl::Timer3}) setTimer(t, false);
  controls.setEnabled(Ctl::Button6, true);
  controls.setColour(Ctl::GroupBoxManage, GroupColour::ButtonFace);
}

void Laboratory::Button10Click() {
  exchangeCB(lattice.directLine, lattice.cells());
  lattice.reverseTime ^= 1;
  const bool forward = lattice.reverseTime == 0;
  controls.setText(Ctl::Label21, forward ? "+" : "-");
  controls.setColour(Ctl::GroupBoxManage, forward ? GroupColour::Yellow : GroupColour::Highlight);
  Button3Click();
}

// One step back: the rule is undone by exchanging C and B, advancing once and
// exchanging again.
void Laboratory::backwardStep() {
  lattice.oneStepFlag = 1;
  lattice.reverseTime ^= 1;
  exchangeCB(lattice.directLine, lattice.cells());
  Button2Click();
  exchangeCB(lattice.directLine, lattice.cells());
  Button3Click();
  lattice.reverseTime ^= 1;
  lattice.oneStepFlag = 0;
}

void Laboratory::Button72Click() {
  for (int i = 0; i < 8; ++i) backwardStep();
  for (int i = 0; i < 7; ++i) Button1Click();
}

// The upper "-" runs time backwards for one call of the step handler (all its
// "Steps/call" steps) without exchanging the line.
void Laboratory::Button57Click() {
  lattice.reverseTime ^= 1;
  Button2Click();
  Button3Click();
  lattice.reverseTime ^= 1;
  lattice.oneStepFlag = 0;
}

void Laboratory::Button5Click() { resetMarkers(lattice); }

// Every stepping route reads the border from the lattice.
void Laboratory::RadioGroup2Click() {
  lattice.borderMode = controls.itemIndex(Ctl::RadioGroup2) == Circle ? Circle : FrozenA;
}

void Laboratory::RadioGroup12Click() {
  if (controls.itemIndex(Ctl::RadioGroup12) != 2) return;
  setChecked(Ctl::CheckBox33, false);
  for (Ctl box :
       {Ctl::CheckBox1, Ctl::CheckBox2, Ctl::CheckBox29, Ctl::CheckBox30, Ctl::CheckBox31, Ctl::CheckBox32})
    controls.setEnabled(box, true);
  controls.setEnabled(Ctl::CheckBox34, false);
  controls.setEnabled(Ctl::CheckBox35, false);
  setChecked(Ctl::CheckBox37, false);
  setChecked(Ctl::CheckBox36, true);
}

}  // namespace quorvan
