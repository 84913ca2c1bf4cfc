/*
 * Drives the automatic test from its buttons and trial timer. start enables "Stop", disables
 * "Clear" and "Start test", and arms the trial timer; stop reverses this and also stops Timer1.
 * Each tick counts a trial, shows the finished trial's length and B count, then draws the next
 * trial from the generator. clearResults begins a new series, and the take methods copy the
 * parameter edits into the settings that setUpTrial reads.
 */
#include "lab/test_loop.h"

#include <algorithm>

#include "lab/laboratory.h"
#include "lab/parse.h"
#include "trials/trial_setup.h"

namespace quorvan {

void TestLoop::start() {
  lab_.controls.setEnabled(Ctl::Button126, true);
  lab_.controls.setEnabled(Ctl::Button124, false);
  lab_.controls.setEnabled(Ctl::Button125, false);
  lab_.test.testRunning = true;
  lab_.setTimer(Ctl::Timer11, true);
}

void TestLoop::stop() {
  lab_.controls.setEnabled(Ctl::Button126, false);
  lab_.controls.setEnabled(Ctl::Button124, true);
  lab_.controls.setEnabled(Ctl::Button125, true);
  // Timer1 drives stepping in slices, so stopping the test also halts a trial that is still
  // stepping.
  lab_.setTimer(Ctl::Timer1, false);
  lab_.setTimer(Ctl::Timer11, false);
  lab_.test.testRunning = false;
}

void TestLoop::clearResults() {
  for (Ctl label : {Ctl::Label156, Ctl::Label169, Ctl::Label170, Ctl::Label171, Ctl::Label173, Ctl::Label174,
                    Ctl::Label175, Ctl::Label140, Ctl::Label157, Ctl::Label158, Ctl::Label58, Ctl::Label165,
                    Ctl::Label166, Ctl::Label167})
    lab_.controls.setText(label, "X");
  for (Ctl panel : kResultPanels) lab_.controls.clearLines(panel);
  lab_.test.trialCount = 0;
  lab_.notReturnedRuns = 0;
  // The counters and observations restart together, so the new series shares nothing with the old
  // one.
  lab_.analysis.clearObservations();
}

void TestLoop::nextTrial() {
  ++lab_.test.trialCount;
  // Shown before setUpTrial draws new values, so these edits hold the trial just finished.
  lab_.setNumber(Ctl::Edit1, lab_.lattice.lineLength);
  lab_.setNumber(Ctl::Edit7, lab_.initial.bCellCount);
  lab_.setLabel(Ctl::Label138, lab_.test.trialCount);
  lab_.setLabel(Ctl::Label139, lab_.notReturnedRuns);
  setUpTrial();
}

void TestLoop::setUpTrial() {
  LatticeState& s = lab_.lattice;
  // Each trial disarms the trial timer. In this file only start arms it again.
  lab_.setTimer(Ctl::Timer11, false);
  // Two draws in a fixed order, length first and then seed count. Swapping them would change every
  // trial for a given generator state.
  const std::int32_t length = trialLength(lab_.test, lab_.generator.nextRandom());
  s.lineLength = s.squareRows = s.squareCols = length;
  lab_.initial.bCellCount = trialSeedCount(lab_.test, lab_.generator.nextRandom());
  lab_.initialLines.randomLine();
}

void TestLoop::takeLengthBase() { lab_.test.lengthBase = parseLeadingInt(lab_.controls.text(Ctl::Edit45)); }
void TestLoop::takeLengthSpread() { lab_.test.lengthSpread = parseLeadingInt(lab_.controls.text(Ctl::Edit46)); }
void TestLoop::takeBCountBase() { lab_.test.bCountBase = parseLeadingInt(lab_.controls.text(Ctl::Edit51)); }
void TestLoop::takeBCountSpread() { lab_.test.bCountSpread = parseLeadingInt(lab_.controls.text(Ctl::Edit47)); }
void TestLoop::takeMarkRowLimit() {
  // The value is capped, so a typed number above kMaxMarkRowLimit becomes the cap.
  lab_.lattice.markRowLimit = std::min(parseLeadingInt(lab_.controls.text(Ctl::Edit48)), kMaxMarkRowLimit);
}

}  // namespace quorvan
