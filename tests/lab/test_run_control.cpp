#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "engine/batch.h"
#include "engine/step.h"
#include "lab/scheduler.h"
#include "support/lab_fixture.h"
#include "recording_canvas.h"
#include "render/undrawn_ticks.h"

namespace quorvan::testing {
namespace {

class RunControl : public LabTest {
 protected:
  void SetUp() override {
    LabTest::SetUp();
    lab->setCanvas(&canvas);
  }
  // Both lines all A, as if "Random" had made them, with the run reset.
  void allALine(int length) {
    lab->setText(Ctl::Edit1, std::to_string(length));
    lab->initialLines.fullReset();
    lab->lattice.directLine.fill(A);
    lab->lattice.dualLine.fill(A);
  }
  int runUntilStopped(int maxTicks = 10000) {
    int ticks = 0;
    while (lab->timerEnabled(Ctl::Timer1) && ticks < maxTicks) {
      lab->timerTick(Ctl::Timer1);
      ++ticks;
    }
    return ticks;
  }
  RecordingCanvas canvas;
};

TEST_F(RunControl, StartUpStateIsStoppedFeedingViewWithNotDraw) {
  EXPECT_EQ(lab->controls.text(Ctl::StatusBar1), "0");
  EXPECT_FALSE(lab->checked(Ctl::CheckBox33));
  EXPECT_TRUE(lab->checked(Ctl::CheckBox43));
  EXPECT_FALSE(lab->timerEnabled(Ctl::Timer1));
  EXPECT_EQ(lab->lattice.stepsPerCall, 1);
  EXPECT_EQ(lab->lattice.borderMode, Circle);
  EXPECT_EQ(lab->controls.itemIndex(Ctl::RadioGroup12), 2);
  EXPECT_TRUE(lab->controls.enabled(Ctl::CheckBox29));
  EXPECT_FALSE(lab->controls.enabled(Ctl::CheckBox34));
  EXPECT_TRUE(lab->lattice.mask.left[0] && lab->lattice.mask.left[1] && lab->lattice.mask.right[0]);
  int checkedBoxes = 0;
  for (int d = 1; d <= MaxDistance; ++d)
    checkedBoxes += lab->checked(leftMaskBox(d)) + lab->checked(rightMaskBox(d));
  EXPECT_EQ(checkedBoxes, 3);
}

TEST_F(RunControl, AllALineEndsAtStepThreeWithoutDrawingTheLastState) {
  lab->setChecked(Ctl::CheckBox33, true);  // ordinary view
  allALine(11);
  canvas.calls.clear();
  lab->Button6Click();
  runUntilStopped();
  EXPECT_EQ(lab->lattice.stepCount, 3);
  EXPECT_EQ(lab->controls.text(Ctl::Label25), "2");
  EXPECT_EQ(lab->controls.text(Ctl::Label34), "2");
  EXPECT_EQ(lab->controls.text(Ctl::StatusBar1), "3");
  bool rowDrawn[4] = {};
  for (const auto& c : canvas.calls)
    if (c.shape == RecordingCanvas::Fill && c.box.top % 30 == 0 && c.box.top / 30 < 4)
      rowDrawn[c.box.top / 30] = true;
  EXPECT_TRUE(rowDrawn[1]);
  EXPECT_TRUE(rowDrawn[2]) << "the finishing step is drawn once";
  EXPECT_FALSE(rowDrawn[3]) << "the end of the run leaves without a pass";
  EXPECT_EQ(lab->controls.text(Ctl::Label24), "1") << "no marks at all: the matrices agree";
}

TEST_F(RunControl, ResultLabelsCompareWholeAndHalvedBalances) {
  LatticeState& s = lab->lattice;
  s.directBalance[0] = 3;  // halved: 1
  s.dualBalance[0] = -3;
  s.directFinishStep = 5;
  s.dualFinishStep = 4;
  lab->runControl.endOfRun();
  EXPECT_EQ(lab->controls.text(Ctl::Label3), "1");
  EXPECT_EQ(lab->controls.text(Ctl::Label18), "-1");
  EXPECT_EQ(lab->controls.text(Ctl::Label29), "Yes");
  EXPECT_EQ(lab->controls.text(Ctl::Label35), "Yes") << "|5 - 4| equals the halved balance";
  EXPECT_EQ(lab->controls.text(Ctl::Label131), "qH");
  EXPECT_EQ(lab->controls.text(Ctl::Label56), "3");

  // A later run with balance 0 writes its own label and leaves "qH" standing.
  s.directBalance[0] = 0;
  s.dualBalance[0] = 2;
  s.directFinishStep = 6;
  s.dualFinishStep = 6;
  s.initialLine.fill(B);
  s.directFinal.fill(A);
  s.dualFinal.fill(A);
  lab->runControl.endOfRun();
  EXPECT_EQ(lab->controls.text(Ctl::Label29), "No");
  EXPECT_EQ(lab->controls.text(Ctl::Label35), "Yes");
  EXPECT_EQ(lab->controls.text(Ctl::Label112), "Yes");
  EXPECT_EQ(lab->controls.text(Ctl::Label128), "PP");
  EXPECT_EQ(lab->controls.text(Ctl::Label131), "qH");
  EXPECT_EQ(lab->controls.text(Ctl::Label132), "");
}

TEST_F(RunControl, BackwardStepAfterForwardStepGivesTheLineBack) {
  lab->Button58Click();
  lab->Button140Click();
  lab->Button1Click();
  lab->Button1Click();
  const Line direct = lab->lattice.directLine;
  const Line dual = lab->lattice.dualLine;
  const std::int32_t steps = lab->lattice.stepCount;
  lab->Button1Click();
  lab->userClick(Ctl::Button72);  // 8 back, 7 forward: net one step back
  EXPECT_EQ(lab->lattice.directLine, direct);
  EXPECT_EQ(lab->lattice.stepCount, steps);
  (void)dual;  // the dual line is never exchanged and keeps advancing

  Line before = lab->lattice.directLine;
  lab->Button1Click();
  lab->runControl.stepBackward();
  EXPECT_EQ(lab->lattice.directLine, before);
  EXPECT_EQ(lab->lattice.stepCount, steps);
}

TEST_F(RunControl, ReverseExchangesTheDirectLineAndTurnsTime) {
  lab->Button58Click();
  lab->Button140Click();
  lab->Button1Click();
  Line expected = lab->lattice.directLine;
  exchangeCB(expected, lab->lattice.lineLength);
  lab->userClick(Ctl::Button10);
  EXPECT_EQ(lab->lattice.directLine, expected);
  EXPECT_EQ(lab->controls.text(Ctl::Label21), "-");
  EXPECT_EQ(lab->controls[Ctl::GroupBoxManage].colour, GroupColour::Highlight);
  lab->userClick(Ctl::Button10);
  EXPECT_EQ(lab->controls.text(Ctl::Label21), "+");
}

TEST_F(RunControl, LengthSpinnerClearsAndStopsButKeepsTheCells) {
  lab->Button6Click();
  lab->lattice.directLine[12] = B;
  lab->userSpin(Ctl::UpDown2, 13);
  EXPECT_FALSE(lab->timerEnabled(Ctl::Timer1));
  EXPECT_EQ(lab->lattice.lineLength, 13);
  EXPECT_EQ(lab->controls.text(Ctl::Edit1), "13");
  EXPECT_EQ(lab->lattice.squareCols, 13);
  EXPECT_EQ(lab->lattice.directLine[12], B);
  EXPECT_EQ(lab->lattice.directLine[11], C) << "a never-written cell holds C";
  lab->userType(Ctl::Edit1, "25x");
  EXPECT_EQ(lab->lattice.lineLength, 25);
  EXPECT_EQ(lab->lattice.squareRows, 25);
  EXPECT_EQ(lab->controls.position(Ctl::UpDown2), 25);
}

TEST_F(RunControl, StepsPerCallFollowsEditAndSpinner) {
  lab->userType(Ctl::Edit2, "4");
  EXPECT_EQ(lab->lattice.stepsPerCall, 4);
  EXPECT_EQ(lab->controls.position(Ctl::UpDown1), 4);
  lab->Button58Click();
  lab->Button140Click();
  lab->Button2Click();
  EXPECT_EQ(lab->lattice.stepCount, 4);
  lab->Button1Click();
  EXPECT_EQ(lab->lattice.stepCount, 5) << "One st. is a single step";
  lab->userSpin(Ctl::UpDown1, 2);
  EXPECT_EQ(lab->controls.text(Ctl::Edit2), "2");
  EXPECT_EQ(lab->lattice.stepsPerCall, 2);
}

// C B A turns round the circle for ever, so the run never ends.
void endlessThreeCellLine(Laboratory& lab) {
  lab.userType(Ctl::Edit1, "3");
  LatticeState& s = lab.lattice;
  s.directLine[0] = C, s.directLine[1] = B, s.directLine[2] = A;
  s.dualLine[0] = C, s.dualLine[1] = A, s.dualLine[2] = B;
}

void expectSameRun(const LatticeState& s, const LatticeState& whole) {
  EXPECT_EQ(s.stepCount, whole.stepCount);
  EXPECT_EQ(s.stepCallCount, whole.stepCallCount) << "counted once, as one call";
  EXPECT_EQ(s.directLine, whole.directLine);
  EXPECT_EQ(s.dualLine, whole.dualLine);
  EXPECT_EQ(s.directWeight, whole.directWeight);
  EXPECT_EQ(s.dualBalance, whole.dualBalance);
  EXPECT_EQ(s.markRows, whole.markRows);
  EXPECT_TRUE(s.directCMarks == whole.directCMarks);
  EXPECT_TRUE(s.dualAMarks == whole.dualAMarks);
  EXPECT_TRUE(s.directCMarkStep == whole.directCMarkStep);
}

// "Steps/call" takes any count. A call longer than one slice is carried on
// by the front end, a slice at a time, also with the step timer off ("n
// steps"), and its last slice leaves the lattice, marks included, exactly
// as the whole call at once does.
TEST_F(RunControl, ALongCallGoesOnSliceBySliceUntilItsLastStep) {
  lab->setCanvas(nullptr);  // nothing drawn: the marks are recorded all the same
  lab->userType(Ctl::Edit2, "99999999");
  EXPECT_EQ(lab->lattice.stepsPerCall, 99'999'999) << "stored as typed";
  lab->userType(Ctl::Edit2, "50000");
  endlessThreeCellLine(*lab);
  LatticeState& s = lab->lattice;
  auto whole = std::make_unique<LatticeState>(s);
  std::int32_t cuts = lab->notReturnedRuns;
  runUndrawnTicksPlainly(*whole, lab->display.drawSwitches(), lab->test.testRunning, cuts, 1, 50'000);

  ASSERT_FALSE(lab->timerEnabled(Ctl::Timer1));
  lab->userClick(Ctl::Button2);  // "n steps"
  EXPECT_EQ(s.stepCount, Laboratory::kMaxStepsPerTick);
  EXPECT_EQ(lab->controls.text(Ctl::StatusBar1), std::to_string(Laboratory::kMaxStepsPerTick));
  // The scheduler carries the call on though no timer is enabled.
  TimerScheduler timers(*lab);
  EXPECT_EQ(timers.run(100), 2);
  EXPECT_FALSE(lab->callInProgress());
  expectSameRun(s, *whole);
  EXPECT_EQ(lab->controls.text(Ctl::StatusBar1), "50000");
  EXPECT_EQ(timers.nowMs(), 0) << "a call takes no timer time";
}

// What a user does in the middle of a carried call runs after its last
// step: "One st." between two slices of a GO call steps once more after the
// whole call, and no step is lost.
TEST_F(RunControl, AUserActionDuringACarriedCallRunsAfterItsLastStep) {
  lab->setCanvas(nullptr);
  lab->userType(Ctl::Edit2, "50000");
  endlessThreeCellLine(*lab);
  LatticeState& s = lab->lattice;
  auto whole = std::make_unique<LatticeState>(s);
  std::int32_t cuts = lab->notReturnedRuns;
  runUndrawnTicksPlainly(*whole, lab->display.drawSwitches(), lab->test.testRunning, cuts, 1, 50'000);
  runUndrawnTicksPlainly(*whole, lab->display.drawSwitches(), lab->test.testRunning, cuts, 1, 1);

  lab->userClick(Ctl::Button6);  // GO
  lab->timerTick(Ctl::Timer1);
  ASSERT_TRUE(lab->callInProgress());
  lab->userClick(Ctl::Button1);  // "One st."
  EXPECT_FALSE(lab->callInProgress());
  expectSameRun(s, *whole);
  EXPECT_EQ(s.stepCount, 50'001);
}

// The call of the step handler in which the batch ends goes on with its
// remaining steps and draws once; only a run counted into the batch ends
// the call early.
TEST_F(RunControl, TheCallInWhichTheBatchEndsGoesOnAndDraws) {
  lab->setChecked(Ctl::CheckBox33, true);  // ordinary view: every call draws
  lab->userClick(Ctl::Timer101);
  lab->setTimer(Ctl::Timer10, false);
  lab->batch.batchRuns = kBatchSize;  // the next run ends the batch
  allALine(11);
  lab->userType(Ctl::Edit2, "64");
  canvas.calls.clear();
  lab->userClick(Ctl::Button2);
  EXPECT_EQ(lab->lattice.stepCount, 64) << "all 64 steps, though the run ended at step 2";
  EXPECT_GT(lab->batch.batchRuns, kBatchSize + 1) << "each later step ends the batch again";
  EXPECT_EQ(lab->controls.text(Ctl::StatusBar1), "64");
  EXPECT_FALSE(canvas.calls.empty()) << "the call draws once";
  EXPECT_FALSE(lab->timerEnabled(Ctl::Timer1));
}

// "Frozen A" holds in every route a step can take: C A A A A with the mask
// right 1 only steps to B A A A A (on a circle, cell 4 would see cell 0),
// and two steps give C A A A A.
TEST_F(RunControl, FrozenABorderHoldsInEveryStepRoute) {
  struct Route {
    const char* name;
    std::function<void(Laboratory&)> prepare, step;
    int steps;
  };
  const auto oneStep = [](Laboratory& l) { l.userClick(Ctl::Button1); };
  const auto nothing = [](Laboratory&) {};
  const Route routes[] = {
      {"ordinary view, drawn cell by cell", [](Laboratory& l) { l.userToggle(Ctl::CheckBox33, true); }, oneStep, 1},
      {"feeding view, drawn", [](Laboratory& l) { l.userToggle(Ctl::CheckBox43, false); }, oneStep, 1},
      {"feeding view, not drawn: bit planes", nothing, oneStep, 1},
      {"a burst of ticks", nothing,
       [](Laboratory& l) {
         l.userClick(Ctl::Button6);
         EXPECT_EQ(l.stepTimerTicks(2), 2);
       },
       2},
      {"batch mode",
       [](Laboratory& l) {
         l.userClick(Ctl::Timer101);
         l.setTimer(Ctl::Timer10, false);
       },
       oneStep, 1},
      // Both lines of this run have finished by step 3, which ends it in the
      // first slice.
      {"a call spread over slices", [](Laboratory& l) { l.userType(Ctl::Edit2, "20001"); },
       [](Laboratory& l) {
         l.userClick(Ctl::Button2);
         while (l.callInProgress()) l.continueCall();
       },
       3},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.name);
    startLab();
    lab->setCanvas(&canvas);
    std::vector<unsigned char> file(154, 0);
    file[0] = 5;
    for (int q = 1; q < MaxCells; ++q) file[4 + q] = A;  // C A A A A ...
    std::ofstream(dir / "CA/ca3.dat", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), 154);
    lab->userClick(Ctl::Rsq31);
    lab->userSelect(Ctl::RadioGroup2, 0);  // "Frozen A"
    ASSERT_EQ(lab->lattice.borderMode, FrozenA);
    lab->userToggle(Ctl::CheckBox3, false);
    lab->userToggle(Ctl::CheckBox4, false);
    r.prepare(*lab);
    r.step(*lab);
    // The lattice itself after the same steps of the rule.
    auto expected = std::make_unique<LatticeState>();
    expected->lineLength = 5;
    expected->borderMode = FrozenA;
    expected->mask.right[0] = true;
    expected->directLine.fill(A);
    expected->directLine[0] = C;
    for (int i = 0; i < r.steps; ++i) advanceLine(expected->directLine, expected->directNext, 5, FrozenA, expected->mask);
    EXPECT_EQ(lab->lattice.stepCount, r.steps);
    for (int q = 0; q < 5; ++q) EXPECT_EQ(lab->lattice.directLine[q], expected->directLine[q]) << q;
    if (r.steps == 1) {
      const CellState once[] = {B, A, A, A, A};
      for (int q = 0; q < 5; ++q) EXPECT_EQ(lab->lattice.directLine[q], once[q]) << q;
    }
  }
  // Back to "Circle": the last cell sees the first again.
  lab->userSelect(Ctl::RadioGroup2, 1);
  EXPECT_EQ(lab->lattice.borderMode, Circle);
}

// The upper "-" runs one whole call backwards: "Steps/call" steps.
TEST_F(RunControl, UpperMinusTakesAWholeCallBack) {
  lab->userType(Ctl::Edit2, "4");
  endlessThreeCellLine(*lab);
  lab->userClick(Ctl::Button57);
  EXPECT_EQ(lab->lattice.stepCount, -4);
  EXPECT_EQ(lab->lattice.reverseTime, 0);
}

}  // namespace
}  // namespace quorvan::testing
