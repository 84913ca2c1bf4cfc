/*
 * Provides the reset, window clear, random line and edit steps as commands over the laboratory's
 * state. randomLine chains the others in a fixed order: clear the window, reset fully, place the
 * line, draw, then save and reset the markers.
 */
#include "lab/initial_lines.h"

#include <algorithm>

#include "initial/line_file.h"
#include "initial/random_line.h"
#include "lab/laboratory.h"
#include "lab/parse.h"

namespace quorvan {

void InitialLines::fullReset() {
  clearMarks(lab_.lattice);
  partialReset();
}

void InitialLines::partialReset() {
  resetRun(lab_.lattice);
  lab_.drawing.originX = 0;
}

void InitialLines::clearWindow() {
  lab_.canvas->fillRect(Box{0, 0, 1000, 800}, kButtonFace);
  lab_.canvas->windowCleared();
  lab_.controls.setChecked(Ctl::Dontshow1, false);
  lab_.setTimer(Ctl::Timer1, false);
  lab_.controls.setColour(Ctl::GroupBoxManage, GroupColour::ButtonFace);
}

void InitialLines::randomLine() {
  // Clearing first also stops Timer1 before the lattice is replaced.
  clearWindow();
  fullReset();
  placeRandomLine(lab_.generator, lab_.initial, lab_.lattice);
  lab_.display.drawPass();
  lab_.setLabel(Ctl::StatusBar1, lab_.lattice.stepCount);
  writeLineFile(lab_.files, "CA/ca5.dat", lab_.lattice);
  lab_.controls.setText(Ctl::LabelCheck, "X");
  lab_.runControl.resetMarkers();
  // GO runs when the view is not the ordinary one and RadioGroup12's item is not 0, which includes
  // no selection at -1.
  if (!lab_.controls.checked(Ctl::CheckBox33) && lab_.controls.itemIndex(Ctl::RadioGroup12) != 0)
    lab_.runControl.go();
}

void InitialLines::takeCCount() { lab_.initial.cCellCount = parseLeadingInt(lab_.controls.text(Ctl::Edit6)); }
void InitialLines::takeBCount() { lab_.initial.bCellCount = parseLeadingInt(lab_.controls.text(Ctl::Edit7)); }

void InitialLines::takePenC() {
  InitialState& i = lab_.initial;
  i.penC = i.penCCopy = parseLeadingInt(lab_.controls.text(Ctl::Edit3));
  // The setter is raw and clamped: the spinner may show a different value from the stored pen, and
  // no handler runs.
  lab_.controls.setPosition(Ctl::UpDown3, i.penC);
}

void InitialLines::takePenCFromSpinner() {
  InitialState& i = lab_.initial;
  i.penC = i.penCCopy = lab_.controls.position(Ctl::UpDown3);
  // setNumber may run the edit's handler if its text changes.
  lab_.setNumber(Ctl::Edit3, i.penC);
}

void InitialLines::takePenAfr() {
  InitialState& i = lab_.initial;
  i.penAfr = i.penAfrCopy = parseLeadingInt(lab_.controls.text(Ctl::Edit4));
  lab_.controls.setPosition(Ctl::UpDown4, i.penAfr);
}

void InitialLines::takePenAfrFromSpinner() {
  InitialState& i = lab_.initial;
  i.penAfr = i.penAfrCopy = lab_.controls.position(Ctl::UpDown4);
  lab_.setNumber(Ctl::Edit4, i.penAfr);
}

}  // namespace quorvan
