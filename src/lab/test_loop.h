#pragma once
// The automatic test: "Start test", "Stop", "Clear", the trial timer and
// the trial parameters.
namespace quorvan {

class Laboratory;

class TestLoop {
 public:
  explicit TestLoop(Laboratory& lab) : lab_(lab) {}

  void start();         // "Start test"
  void stop();          // "Stop"
  void clearResults();  // "Clear": the labels, the panels, a new series
  void nextTrial();     // the trial timer's tick
  // A trial's shape from the generator, then "Random" (which runs it).
  void setUpTrial();

  void takeLengthBase();    // "N0="
  void takeLengthSpread();  // "dN0="
  void takeBCountBase();    // the B cells' "N0="
  void takeBCountSpread();  // "NB="
  void takeMarkRowLimit();  // "C="

 private:
  Laboratory& lab_;
};

}  // namespace quorvan
