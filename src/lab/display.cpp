// The drawing pass as a command, the display switches and the scale group.
#include "lab/display.h"

#include <algorithm>

#include "lab/laboratory.h"
#include "lab/parse.h"
#include "render/analysis_grids.h"
#include "render/drawing_pass.h"

namespace quorvan {

DrawSwitches Display::drawSwitches() const {
  const ControlModel& c = lab_.controls;
  DrawSwitches sw;
  sw.ordinary = c.checked(Ctl::CheckBox33);
  sw.directOrdinary = c.checked(Ctl::CheckBox34);
  sw.dualOrdinary = c.checked(Ctl::CheckBox35);
  sw.mA = c.checked(Ctl::CheckBox1);
  sw.mB = c.checked(Ctl::CheckBox2);
  sw.mC = c.checked(Ctl::CheckBox29);
  sw.mdA = c.checked(Ctl::CheckBox30);
  sw.mdB = c.checked(Ctl::CheckBox31);
  sw.mdC = c.checked(Ctl::CheckBox32);
  sw.notDraw = c.checked(Ctl::CheckBox43);
  sw.notPaint = c.checked(Ctl::notpaint1);
  return sw;
}

bool Display::passDrawsNothing(const DrawSwitches& sw) const {
  return sw.notPaint || (sw.notDraw && !sw.ordinary) || lab_.canvas->discardsDrawing();
}

void Display::drawPass() {
  drawingPass(lab_.lattice, drawSwitches(), lab_.drawing, *lab_.canvas, lab_.test.testRunning,
              lab_.notReturnedRuns);
}

void Display::redrawWithSwitches() {
  lab_.initialLines.clearWindow();
  drawPass();
}

// The feeding view's mark switches serve only the feeding view, the
// ordinary view's line switches only the ordinary one.
void Display::enableSwitchesOfTheView() {
  ControlModel& c = lab_.controls;
  const bool ordinary = c.checked(Ctl::CheckBox33);
  for (Ctl box : {Ctl::CheckBox1, Ctl::CheckBox2, Ctl::CheckBox29, Ctl::CheckBox30, Ctl::CheckBox31,
                  Ctl::CheckBox32, Ctl::Button16})
    c.setEnabled(box, !ordinary);
  c.setEnabled(Ctl::CheckBox34, ordinary);
  c.setEnabled(Ctl::CheckBox35, ordinary);
}

void Display::switchOrdinaryView() {
  enableSwitchesOfTheView();
  redrawWithSwitches();
}

void Display::toggleViewInitial() {
  lab_.shell.flipCheckMark(Ctl::Viewinitial1);
  drawPass();
}

void Display::toggleNotPaint() { lab_.shell.flipCheckMark(Ctl::notpaint1); }

// Cell sizes are kept as typed; a size of zero or below gives shapes with no
// area, which draw nothing, and a huge size only puts shapes off the surface.
void Display::takeCellWidth() { lab_.drawing.cellWidth = parseLeadingInt(lab_.controls.text(Ctl::Edit49)); }
void Display::takeCellHeight() { lab_.drawing.cellHeight = parseLeadingInt(lab_.controls.text(Ctl::Edit50)); }

void Display::takeWeightBase() {
  lab_.drawing.weightBase = lab_.controls.position(Ctl::UpDown8);
  lab_.setLabel(Ctl::Label225, lab_.drawing.weightBase);
  lab_.canvas->fillRect(Box{0, 0, 1000, 800}, kButtonFace);
  drawAnalysisGrids();
}

void Display::drawAnalysisGrids() {
  quorvan::drawAnalysisGrids(lab_.grids, lab_.lattice.cells(), lab_.lattice.markRows, lab_.drawing,
                             lab_.controls.checked(Ctl::F3x1), lab_.controls.checked(Ctl::F2x1), *lab_.canvas);
}

}  // namespace quorvan
