#pragma once
// The drawing: the drawing pass as a command, the display switches, the
// ordinary view, the scale group and the analysis grids.
namespace quorvan {

class Laboratory;
struct DrawSwitches;

class Display {
 public:
  explicit Display(Laboratory& lab) : lab_(lab) {}

  void drawPass();  // the diagram's pass for the current step
  DrawSwitches drawSwitches() const;
  // Whether the drawing pass would put nothing on a surface that keeps it:
  // then the step handler may record the marks without drawing.
  bool passDrawsNothing(const DrawSwitches& sw) const;

  void redrawWithSwitches();  // "mA".."mdC", "Direct", "Dual": clear, draw
  void switchOrdinaryView();  // "Ordinary"
  void enableSwitchesOfTheView();
  void toggleViewInitial();   // "View initial"
  void toggleNotPaint();      // "not paint"
  void takeCellWidth();       // the scale's edits
  void takeCellHeight();
  void takeWeightBase();  // the scale's spinner: clear, draw the grids
  void drawAnalysisGrids();

 private:
  Laboratory& lab_;
};

}  // namespace quorvan
