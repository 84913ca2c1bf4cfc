#pragma once
// The application shell: start-up, the View and View 2 panel toggles, the
// check-mark items that only flip their mark, and the "Results" box click.
#include <cstdint>

namespace quorvan {

class Laboratory;
enum class Ctl : std::uint16_t;

class Shell {
 public:
  explicit Shell(Laboratory& lab) : lab_(lab) {}

  // The main window's first showing: every start value, then the first
  // random line and the analysis geometry.
  void startUp();

  void toggleMainPanel();
  void toggleSingleWork();
  void toggleScale();
  void toggleExtendedMask();
  void toggleValueGridPanel();   // "F(3)x"
  void toggleParityGridPanel();  // "F(2)x"
  void toggleBatchPanel();       // "INTEGRATED Panel"
  void togglePanelInt();         // "Panel  Int."
  void toggleDontShow();
  void hideResearchMenus();  // a click on the "Results" box
  void flipCheckMark(Ctl menuItem);

 private:
  void startMenuMarks();
  void startPanelsAndParameters();
  void startOptions();
  void startDisplaySwitches();
  void startLineAndMask();

  Laboratory& lab_;
};

}  // namespace quorvan
