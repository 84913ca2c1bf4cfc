#pragma once
// "Random", the run resets, the window clear, and the counts and pens that
// the random line and the hidden pens use.
namespace quorvan {

class Laboratory;

class InitialLines {
 public:
  explicit InitialLines(Laboratory& lab) : lab_(lab) {}

  // A new random line of A with B cells, its dual, the save to CA/ca5.dat,
  // a drawing pass, and GO unless the view is the ordinary one.
  void randomLine();
  void clearWindow();  // the window clear; stops the step timer too
  // The run state and the mark matrices back to their reset values.
  void fullReset();
  // The run state only: the weights and the mark matrices stay.
  void partialReset();

  void takeCCount();  // "NC="
  void takeBCount();  // "NB="
  void takePenC();    // the hidden pens: each stores its value twice
  void takePenCFromSpinner();
  void takePenAfr();
  void takePenAfrFromSpinner();

 private:
  Laboratory& lab_;
};

}  // namespace quorvan
