#pragma once
// Run control: the length and steps-per-call edits, the step handler with
// the end of a run and its result labels, the run buttons, the backward
// steps and the border.
#include <cstdint>

namespace quorvan {

class Laboratory;
struct DrawSwitches;

class RunControl {
 public:
  explicit RunControl(Laboratory& lab) : lab_(lab) {}

  // The most steps one slice of a call runs (see Laboratory).
  static constexpr std::int32_t kMaxStepsPerSlice = 20'000;

  void takeLengthFromEdit();           // "Length ="
  void takeLengthFromSpinner();        // its spinner: also clears the window
  void takeStepsPerCallFromEdit();     // "steps"
  void takeStepsPerCallFromSpinner();  // its spinner

  // The step handler: one call of "Steps/call" steps (one while the
  // one-step flag is set), checking after each for the end of the run, then
  // the status bar and one drawing pass. Made from inside another verb it
  // runs whole; started by a tick or a click it may be spread over slices.
  void stepCall();
  void stepCallInSlices();
  std::int32_t carriedSteps() const { return carriedSteps_; }

  void oneStep();                // "One st."
  void go();                     // "GO"
  void stopAll();                // "Stop": every run timer, the batch too
  void stopStepTimer();          // the other "Stop"
  void reverseTime();            // "Reverse": C and B exchanged, time turned
  void stepBackward();           // one step back, exchanging C and B around it
  void stepCallBackward();       // upper "-": a whole call with time turned
  void backEightForwardSeven();  // lower "-"
  void resetMarkers();           // "M A =0 5"
  void takeBorderFromGroup();    // "Border": "Frozen A" or "Circle"
  void takeAnalysisFromGroup();  // "Predictoms"

  // The Diagram window's "Run": records the run's lines from the present
  // step on, every step, or stops and lets the record go. While it records,
  // the step handler takes the cell-by-cell route, which leaves everything
  // as the fused loop does, so no result depends on it.
  void toggleRunRecord();
  bool recording() const { return recording_; }
  // The record takes the lines of the present step, as they are now.
  void keepRecord() {
    if (recording_) takeIntoRecord();
  }

  // Both lines finished: stop, analyse, write the result labels.
  void endOfRun();
  // Step-handler ticks whose drawing nobody sees, as one fused loop.
  std::int64_t undrawnTicks(const DrawSwitches& sw, std::int64_t maxTicks, std::int32_t repetitions);

 private:
  void stepHandler(bool mayCarry);
  bool stepSlice(std::int32_t repetitions, bool batchMode);
  void showRunResults();
  void takeIntoRecord();

  Laboratory& lab_;
  std::int32_t carriedSteps_ = 0;
  bool recording_ = false;
};

}  // namespace quorvan
