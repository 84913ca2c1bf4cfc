#include "lab/line_commands.h"

#include <algorithm>
#include <cmath>

#include "initial/line_file.h"
#include "initial/random_line.h"
#include "lab/laboratory.h"

namespace quorvan {
namespace {

// The square's cells run over at most this many columns of a line.
int squareColumns(std::int32_t squareCols) { return std::clamp(squareCols, 0, MaxCells); }

}  // namespace

// "XXX": a block of B cells at the left end instead of scattered ones. The
// window is not cleared first and the run is not started.
void LineCommands::blockLine() {
  LatticeState& s = lab_.lattice;
  lab_.initialLines.partialReset();
  lab_.controls.setColour(Ctl::GroupBoxManage, GroupColour::ButtonFace);
  if (!lab_.controls.checked(Ctl::CheckBox43)) lab_.canvas->fillRect(Box{0, 0, 704, 704}, kButtonFace);
  const int length = s.cells();
  std::fill_n(s.directLine.begin(), length, A);
  // The lists are drawn as "Random" draws them and kept for "Show initial";
  // the line does not use them.
  drawPositions(lab_.generator, lab_.initial.cCellList, lab_.initial.cCellCount, length);
  drawPositions(lab_.generator, lab_.initial.bCellList, lab_.initial.bCellCount, length);
  const int block = std::clamp(lab_.initial.bCellCount, 0, length);
  std::fill_n(s.directLine.begin(), block, B);
  std::copy_n(s.directLine.begin(), length, s.initialLine.begin());
  for (int q = 0; q < length; ++q) s.dualLine[q] = s.directLine[q] == A ? B : A;
  lab_.display.drawPass();
  lab_.setLabel(Ctl::StatusBar1, s.stepCount);
  writeLineFile(lab_.files, "CA/ca5.dat", s);
}

// "Re 15 9 10": length 10 with B at 3, 4 and 9, whatever the length before.
void LineCommands::presetTenCells() {
  LatticeState& s = lab_.lattice;
  lab_.initialLines.clearWindow();
  lab_.setText(Ctl::Edit1, "10");
  // The edit may show 10 while a test trial left another length.
  if (s.lineLength != 10) lab_.runControl.takeLengthFromEdit();
  lab_.initialLines.partialReset();
  std::fill_n(s.directLine.begin(), 10, A);
  for (int q : {3, 4, 9}) s.directLine[q] = B;
  for (int q = 0; q < 10; ++q) s.dualLine[q] = s.directLine[q] == A ? B : A;
  lab_.display.drawPass();
}

// "Make ": B becomes A and every other state B, over the square's columns.
void LineCommands::invertLine() {
  LatticeState& s = lab_.lattice;
  const int columns = squareColumns(s.squareCols);
  for (int q = 0; q < columns; ++q) s.directLine[q] = s.directLine[q] == B ? A : B;
  lab_.display.drawPass();
}

// The square's frame: its bottom and right edges, one pixel wide.
void LineCommands::drawSquareFrame() {
  const LatticeState& s = lab_.lattice;
  const std::int64_t w = std::int64_t{s.squareCols} * 5 + 5;
  const std::int64_t h = std::int64_t{s.squareRows} * 5 + 5;
  lab_.canvas->line(0, h, w, h, kBlack, 1);
  lab_.canvas->line(w, 0, w, h, kBlack, 1);
}

void LineCommands::clearWithFrame() {
  lab_.initialLines.clearWindow();
  drawSquareFrame();
}

void LineCommands::clearSquareArea() {
  if (!lab_.controls.checked(Ctl::CheckBox43)) lab_.canvas->fillRect(Box{0, 0, 704, 704}, kButtonFace);
}

void LineCommands::redrawWithFrame() {
  lab_.display.drawPass();
  drawSquareFrame();
  lab_.lattice.stepCount = 0;
}

// The values are discarded; the count is held to the position lists'
// capacity, as every count of positions is, so a huge typed count cannot
// keep the window busy.
void LineCommands::spendRandomNumbers() {
  const std::int32_t draws = 2 * drawableCount(lab_.initial.cCellCount);
  for (std::int32_t i = 0; i < draws; ++i) lab_.generator.nextRandom();
  redrawWithFrame();
}

void LineCommands::goWithFrame() {
  lab_.runControl.go();
  redrawWithFrame();
}

void LineCommands::centreSeed() {
  LatticeState& s = lab_.lattice;
  lab_.initialLines.clearWindow();
  lab_.initial.bCellList.length = 1;
  lab_.initial.bCellList.positions[0] = static_cast<std::int16_t>(s.squareCols / 2);
  lab_.initial.bCellList.companions[0] = static_cast<std::int16_t>(s.squareRows / 2);
  backSevenForwardTen();
}

void LineCommands::randomSquare() {
  LatticeState& s = lab_.lattice;
  lab_.initialLines.clearWindow();
  const std::size_t cells = squareCellCount(s.squareRows, s.squareCols);
  for (std::size_t i = 0; i < cells; ++i)
    if (lab_.generator.nextRandom() <= 10000) lab_.generator.nextRandom();
  backSevenForwardTen();
}

void LineCommands::backSevenForwardTen() {
  for (int i = 0; i < 7; ++i) lab_.runControl.stepBackward();
  for (int i = 0; i < 10; ++i) lab_.runControl.oneStep();
  lab_.lattice.stepCount = 0;
}

// --- the mouse ------------------------------------------------------------

// A press in the top two cell rows toggles the cell under it between A and
// B (a C cell becomes A), in both lines by their own values. The run is not
// reset and the initial line keeps the generated one. Points left of or
// above the client area, and a cell width of 0 or below (the scale edits
// take any number), hit no cell.
void LineCommands::mousePress(MouseButton, std::int64_t x, std::int64_t y) {
  LatticeState& s = lab_.lattice;
  const DrawingGeometry& drawing = lab_.drawing;
  const std::int64_t cellWidth = drawing.cellWidth;
  if (x < 0 || y < 0 || cellWidth <= 0) return;
  if (y >= 2 * std::int64_t{drawing.cellHeight}) return;
  const std::int64_t c = x / cellWidth;
  if (c >= s.cells()) return;
  const auto q = static_cast<std::size_t>(c);
  s.directLine[q] = s.directLine[q] == A ? B : A;
  s.dualLine[q] = s.dualLine[q] == A ? B : A;
  lab_.display.drawPass();
}

void LineCommands::mouseMoveOver(std::int64_t x, std::int64_t y) {
  auto scaled = [](std::int64_t v) {
    return static_cast<std::int64_t>(std::trunc((static_cast<double>(v) + 2.5) * 0.2));
  };
  lab_.setLabel(Ctl::LabelMouseX, scaled(x));
  lab_.setLabel(Ctl::LabelMouseY, scaled(y));
  if (lab_.controls.checked(Ctl::randomize2)) lab_.generator.reseedFromClock(lab_.clockSeconds());
}

}  // namespace quorvan
