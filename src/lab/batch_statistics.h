#pragma once
// Batch statistics: "Timer10" runs random lines one after another and counts
// how their runs end in the labels of Panel1.
namespace quorvan {

class Laboratory;

class BatchStatistics {
 public:
  explicit BatchStatistics(Laboratory& lab) : lab_(lab) {}

  void toggleBatch();   // "Timer10": the batch on or off, counters at zero
  void startNextRun();  // the batch timer's tick: a random run of 20..39 cells
  // The run is over by the batch's end test: count it. Returns whether the
  // step handler's call ends with it; the run that ends the batch does not
  // end the call, which goes on with its remaining steps and draws once.
  bool endOfRun();
  void showLabels();

 private:
  Laboratory& lab_;
};

}  // namespace quorvan
