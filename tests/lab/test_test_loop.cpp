/*
 * Drives the automatic test through its two timers. Button125 starts the test with Timer11 on.
 * Each Timer11 tick sets up a trial's line and hands over to Timer1, which steps until the run
 * ends and is analysed, and then Timer11 comes back on. Button126 or Stoptest1 stops the test,
 * while Clearresults1 or a new N in RadioGroup15 zeroes the counters without stopping it. A
 * four-point ambiguity turns both timers off with the test still running, and warnings go either
 * to boxes (shown) or to a numbered list (listed).
 */
#include <gtest/gtest.h>

#include "support/lab_fixture.h"

namespace quorvan::testing {
namespace {

class TestLoop : public LabTest {
 protected:
  void SetUp() override { LabTest::SetUp(); }
  bool enabled(Ctl id) { return lab->controls.enabled(id); }
  // Fires whichever timer is on (never both during a test) until `done`.
  template <typename Done>
  void runUntil(Done done, int maxTicks = 2'000'000) {
    // Timer1 is fired when it is on, otherwise Timer11. When neither is on, as after a halt, the
    // loop ends, so a done() that never holds still returns.
    for (int i = 0; i < maxTicks && !done(); ++i) {
      if (lab->timerEnabled(Ctl::Timer1))
        lab->timerTick(Ctl::Timer1);
      else if (lab->timerEnabled(Ctl::Timer11))
        lab->timerTick(Ctl::Timer11);
      else
        break;
    }
  }
};

// Button124 starts disabled and is enabled by a stop, while Button125 and Button126 swap with each
// start and stop.
TEST_F(TestLoop, ButtonsFollowStartAndStop) {
  EXPECT_TRUE(enabled(Ctl::Button125));
  EXPECT_FALSE(enabled(Ctl::Button126));
  EXPECT_FALSE(enabled(Ctl::Button124));
  lab->userClick(Ctl::Button125);
  EXPECT_FALSE(enabled(Ctl::Button125));
  EXPECT_TRUE(enabled(Ctl::Button126));
  EXPECT_FALSE(enabled(Ctl::Button124));
  EXPECT_TRUE(lab->test.testRunning);
  EXPECT_TRUE(lab->timerEnabled(Ctl::Timer11));
  lab->userClick(Ctl::Stoptest1);  // the File menu item does the same
  EXPECT_TRUE(enabled(Ctl::Button125));
  EXPECT_FALSE(enabled(Ctl::Button126));
  EXPECT_TRUE(enabled(Ctl::Button124));
  EXPECT_FALSE(lab->test.testRunning);
}

// A single Timer11 tick builds the whole first trial: a 51-cell line of B with A at position 28, a
// 50-entry B list, and trial 1 in Label138, while Edit1 still shows the previous 11.
TEST_F(TestLoop, FirstTrialAfterStartUp) {
  lab->userClick(Ctl::Button125);
  lab->timerTick(Ctl::Timer11);
  const LatticeState& s = lab->lattice;
  EXPECT_EQ(s.lineLength, 51);
  EXPECT_EQ(lab->initial.bCellCount, 1);
  EXPECT_EQ(lab->controls.text(Ctl::Edit1), "11") << "the edits show the previous trial";
  EXPECT_EQ(lab->controls.text(Ctl::Label138), "1");
  EXPECT_EQ(lab->initial.bCellList.length, 50) << "position 28 drawn, odd coin";
  for (int q = 0; q < 51; ++q) EXPECT_EQ(s.directLine[q], q == 28 ? A : B) << q;
  EXPECT_TRUE(lab->timerEnabled(Ctl::Timer1));
  EXPECT_FALSE(lab->timerEnabled(Ctl::Timer11));
}

// Each analysis closes one trial, so after five analyses both the counter and Label138 say 5, and
// the test waits on Timer11 between trials.
TEST_F(TestLoop, TrialsRunAndAreAnalysedOneAfterAnother) {
  lab->userClick(Ctl::Button125);
  runUntil([&] { return lab->analysesRun >= 5; });
  EXPECT_EQ(lab->analysesRun, 5);
  EXPECT_EQ(lab->test.trialCount, 5);
  EXPECT_EQ(lab->controls.text(Ctl::Label138), "5");
  EXPECT_TRUE(lab->timerEnabled(Ctl::Timer11)) << "between trials the test timer is on";
  EXPECT_FALSE(lab->timerEnabled(Ctl::Timer1));
}

// Edit48 sets markRowLimit. With a limit of 2 the first trial hits it, is counted once in
// notReturnedRuns and Label139, and is still analysed.
TEST_F(TestLoop, RowLimitCutsATrialOffOnceAndStillAnalysesIt) {
  lab->userType(Ctl::Edit48, "2");
  lab->userClick(Ctl::Button125);
  runUntil([&] { return lab->analysesRun >= 1; });
  ASSERT_EQ(lab->analysesRun, 1);
  EXPECT_EQ(lab->notReturnedRuns, 1);
  EXPECT_EQ(lab->controls.text(Ctl::Label139), "1");
}

// One Timer1 tick leaves the run mid-way. Stopping at that point freezes stepCount, runs no
// analysis and keeps the trial count at 1.
TEST_F(TestLoop, StopInTheMiddleOfARunLeavesItUnanalysed) {
  lab->userClick(Ctl::Button125);
  lab->timerTick(Ctl::Timer11);
  lab->timerTick(Ctl::Timer1);
  const std::int32_t steps = lab->lattice.stepCount;
  lab->userClick(Ctl::Button126);
  EXPECT_FALSE(lab->timerEnabled(Ctl::Timer1));
  EXPECT_EQ(lab->lattice.stepCount, steps);
  EXPECT_EQ(lab->analysesRun, 0);
  EXPECT_EQ(lab->test.trialCount, 1);
}

// Clearing empties RichEdit4, sets Label156 to X and restarts the count, so the next Timer11 tick
// is trial 1. Picking item 2 in RadioGroup15 does the same and also zeroes notReturnedRuns.
TEST_F(TestLoop, ClearAndNpointDuringATestZeroTheCounters) {
  lab->userClick(Ctl::Button125);
  runUntil([&] { return lab->analysesRun >= 2; });
  lab->userClick(Ctl::Clearresults1);
  EXPECT_TRUE(lab->test.testRunning) << "clearing neither starts nor stops the test";
  EXPECT_EQ(lab->test.trialCount, 0);
  EXPECT_EQ(lab->controls.text(Ctl::Label156), "X");
  EXPECT_EQ(lab->controls[Ctl::RichEdit4].lineCount, 0);
  lab->timerTick(Ctl::Timer11);
  EXPECT_EQ(lab->controls.text(Ctl::Label138), "1");

  runUntil([&] { return lab->analysesRun >= 4; });
  lab->userSelect(Ctl::RadioGroup15, 2);  // "5"
  EXPECT_EQ(lab->test.trialCount, 0);
  EXPECT_EQ(lab->notReturnedRuns, 0);
  lab->timerTick(Ctl::Timer11);
  EXPECT_EQ(lab->controls.text(Ctl::Label138), "1");
}

// Large values in Edits 45 to 47 give a line of MaxLength with the B list within capacity. After
// the restart, -50 and 0 give a one-cell line that still runs through to an analysis.
TEST_F(TestLoop, ParametersOutsideTheDataModelAreHeldInside) {
  lab->userType(Ctl::Edit45, "400");
  lab->userType(Ctl::Edit46, "100");
  lab->userType(Ctl::Edit47, "90000");
  lab->userType(Ctl::Edit48, "99999");
  EXPECT_EQ(lab->lattice.markRowLimit, 2999);
  lab->userClick(Ctl::Button125);
  lab->timerTick(Ctl::Timer11);
  EXPECT_EQ(lab->lattice.lineLength, MaxLength);
  EXPECT_LE(lab->initial.bCellList.length, PositionListCapacity);
  lab->userType(Ctl::Edit45, "-50");
  lab->userType(Ctl::Edit46, "0");
  lab->userClick(Ctl::Button126);
  lab->userClick(Ctl::Button125);
  lab->timerTick(Ctl::Timer11);
  EXPECT_EQ(lab->lattice.lineLength, 1);
  runUntil([&] { return lab->analysesRun >= 1; });
  EXPECT_EQ(lab->analysesRun, 1);
}

// Item 1 in RadioGroup15 is N = 4. Afterwards the cleared counter makes the next trial number 1.
TEST_F(TestLoop, FourPointAmbiguityHaltsTheTestAndTheNextEndedRunResumesIt) {
  // Left 1, left 3 and right 1 meet a contradiction in the first trial.
  lab->userToggle(Ctl::CheckBox5, true);
  lab->userToggle(Ctl::CheckBox4, false);
  ASSERT_EQ(lab->controls.itemIndex(Ctl::RadioGroup15), 1);
  lab->userClick(Ctl::Button125);
  runUntil([] { return false; });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("    AMBIGUITY!!!  "), std::string::npos);
  EXPECT_FALSE(lab->timerEnabled(Ctl::Timer1));
  EXPECT_FALSE(lab->timerEnabled(Ctl::Timer11));
  EXPECT_TRUE(lab->test.testRunning) << "halted, not stopped";
  EXPECT_TRUE(lab->controls.enabled(Ctl::Button126));

  // Back to the start-up mask with the table cleared; a hand-made run that
  // ends switches the test timer on again.
  lab->userToggle(Ctl::CheckBox4, true);
  lab->userToggle(Ctl::CheckBox5, false);
  lab->userClick(Ctl::Clearresults1);
  lab->userClick(Ctl::Button58);
  runUntil([&] { return lab->timerEnabled(Ctl::Timer11); });
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(lab->timerEnabled(Ctl::Timer11));
  lab->timerTick(Ctl::Timer11);
  EXPECT_EQ(lab->controls.text(Ctl::Label138), "1");
}

// "Warnings in a list" takes every text the boxes would show, in their
// order, numbered and with the trial it came from; the four-point
// contradiction of left 1, left 3, right 1 still halts the test in its first
// trial, and its note says so. Each N runs once with boxes, once with the list.
TEST_F(TestLoop, WarningsInAListTakeWhatTheBoxesShowAndTheHaltStillHappens) {
  struct Case {
    int npointItem;
    std::int64_t trials;
  };
  // Item 1 (N = 4) halts in trial 1, and item 6 (N = 9) runs 12 trials. Each N runs first with
  // boxes, whose texts are kept, then from a fresh startLab with the list, so the two passes start
  // alike and can be compared entry by entry.
  for (const Case c : {Case{1, 5}, Case{6, 12}}) {  // N = 4 halts; N = 9 goes on
    SCOPED_TRACE(c.npointItem + 3);
    std::vector<std::string> boxes;
    for (const bool list : {false, true}) {
      startLab();
      shown.clear();
      listed.clear();
      lab->userToggle(Ctl::CheckBox5, true);
      lab->userToggle(Ctl::CheckBox4, false);
      lab->userSelect(Ctl::RadioGroup15, c.npointItem);
      ASSERT_FALSE(lab->checked(Ctl::Warningsinalist1)) << "clear at start-up";
      if (list) lab->userClick(Ctl::Warningsinalist1);
      lab->userClick(Ctl::Button125);
      runUntil([&] { return lab->analysesRun >= c.trials; });
      if (!list) {
        boxes = shown;
        continue;
      }
      EXPECT_TRUE(shown.empty()) << "no box while the list takes them";
      ASSERT_EQ(listed.size(), boxes.size());
      EXPECT_EQ(lab->warningCount, std::int64_t(boxes.size()));
      // Numbers count up from 1, trial numbers never decrease and never pass the last trial run,
      // and haltedTest is set only for the halting N.
      for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].text, boxes[i]) << i;
        EXPECT_EQ(listed[i].number, std::int64_t(i) + 1);
        EXPECT_GE(listed[i].trial, i == 0 ? 1 : listed[i - 1].trial);
        EXPECT_LE(listed[i].trial, c.trials);
        EXPECT_EQ(listed[i].haltedTest, c.npointItem == 1);
      }
      if (c.npointItem == 1) {
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].trial, 1);
        EXPECT_FALSE(lab->timerEnabled(Ctl::Timer1));
        EXPECT_FALSE(lab->timerEnabled(Ctl::Timer11));
        EXPECT_TRUE(lab->test.testRunning) << "halted, not stopped";
      } else {
        EXPECT_GT(listed.size(), 2u);
        EXPECT_EQ(lab->analysesRun, c.trials);
      }
    }
  }
  // Outside a test a warning has no trial.
  lab->userClick(Ctl::Button126);
  lab->warn("IS AMB 1");
  EXPECT_EQ(listed.back().trial, 0);
  EXPECT_FALSE(listed.back().haltedTest);
}

// With N = 3 warnings come in the first trials. onWarning runs while a box is up and busy() is
// true. For the first four warnings it fires both timers and checks that the trial count, step
// count and random state stay put.
TEST_F(TestLoop, TicksDuringAWarningBoxStartNothing) {
  lab->userSelect(Ctl::RadioGroup15, 0);  // three points contradict at once
  int ticksTried = 0;
  onWarning = [&](const std::string&) {
    if (ticksTried++ > 3) return;
    EXPECT_TRUE(lab->busy());
    const std::int32_t trials = lab->test.trialCount, steps = lab->lattice.stepCount;
    const std::uint32_t random = lab->generator.randomState;
    lab->timerTick(Ctl::Timer11);  // the end of the run switched it on
    lab->timerTick(Ctl::Timer1);
    EXPECT_EQ(lab->test.trialCount, trials);
    EXPECT_EQ(lab->lattice.stepCount, steps);
    EXPECT_EQ(lab->generator.randomState, random);
  };
  lab->userClick(Ctl::Button125);
  runUntil([&] { return !shown.empty(); });
  ASSERT_FALSE(shown.empty());
  EXPECT_GT(ticksTried, 0);
  EXPECT_TRUE(lab->timerEnabled(Ctl::Timer11)) << "other N leave the timers as they are";
  EXPECT_FALSE(lab->busy());
}

}  // namespace
}  // namespace quorvan::testing
