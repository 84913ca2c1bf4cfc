#include "lab/show_initial.h"

#include <algorithm>

#include "lab/laboratory.h"
#include "lab/parse.h"

namespace quorvan {
namespace {

struct EntryEdits {
  Ctl position, companion;
};

// The bound rows: C entries 0 and 1, then B entries 0 to 7.
constexpr EntryEdits kCEntries[] = {{Ctl::Form3Edit3, Ctl::Form3Edit4}, {Ctl::Form3Edit5, Ctl::Form3Edit6}};
constexpr EntryEdits kBEntries[] = {
    {Ctl::Form3Edit7, Ctl::Form3Edit8},   {Ctl::Form3Edit9, Ctl::Form3Edit10},
    {Ctl::Form3Edit26, Ctl::Form3Edit27}, {Ctl::Form3Edit24, Ctl::Form3Edit25},
    {Ctl::Form3Edit22, Ctl::Form3Edit23}, {Ctl::Form3Edit21, Ctl::Form3Edit20},
    {Ctl::Form3Edit30, Ctl::Form3Edit31}, {Ctl::Form3Edit34, Ctl::Form3Edit35},
};

// A list's length follows a typed count, held to the list's capacity: a
// count of 70000 or -3 must not make a later walk over the list leave it.
void setListLength(PositionList& list, std::int32_t count) { list.length = drawableCount(count); }

}  // namespace

void ShowInitial::open() { fillEdits(); }

// Every time the window opens. Writing an edit runs its handler, which
// stores the same value back.
void ShowInitial::fillEdits() {
  InitialState& initial = lab_.initial;
  setListLength(initial.cCellList, initial.cCellCount);
  lab_.setNumber(Ctl::Form3Edit1, initial.cCellCount);
  setListLength(initial.bCellList, initial.bCellCount);
  lab_.setNumber(Ctl::Form3Edit2, initial.bCellCount);
  lab_.setNumber(Ctl::Form3Edit11, lab_.lattice.squareCols);
  for (std::size_t i = 0; i < std::size(kCEntries); ++i) {
    lab_.setNumber(kCEntries[i].position, initial.cCellList.positions[i]);
    lab_.setNumber(kCEntries[i].companion, initial.cCellList.companions[i]);
  }
  for (std::size_t i = 0; i < std::size(kBEntries); ++i) {
    lab_.setNumber(kBEntries[i].position, initial.bCellList.positions[i]);
    lab_.setNumber(kBEntries[i].companion, initial.bCellList.companions[i]);
  }
}

void ShowInitial::takeCCount() {
  InitialState& initial = lab_.initial;
  initial.cCellCount = parseLeadingInt(lab_.controls.text(Ctl::Form3Edit1));
  setListLength(initial.cCellList, initial.cCellCount);
}

void ShowInitial::takeBCount() {
  InitialState& initial = lab_.initial;
  initial.bCellCount = parseLeadingInt(lab_.controls.text(Ctl::Form3Edit2));
  setListLength(initial.bCellList, initial.bCellCount);
}

// The square's width alone, as typed: the line length and the square's
// height stay. Every use of the width keeps inside its arrays by itself
// ("Make " and the analysis stop at the line's slots, the freeze mask at
// its grid).
void ShowInitial::takeSquareWidth() {
  lab_.lattice.squareCols = parseLeadingInt(lab_.controls.text(Ctl::Form3Edit11));
}

// Positions and companion coordinates are 16-bit: a typed value keeps its
// low 16 bits (70000 is stored as 4464).
void ShowInitial::takeEntry(Ctl edit) {
  InitialState& initial = lab_.initial;
  const auto value = static_cast<std::int16_t>(parseLeadingInt(lab_.controls.text(edit)));
  for (std::size_t i = 0; i < std::size(kCEntries); ++i) {
    if (edit == kCEntries[i].position) initial.cCellList.positions[i] = value;
    if (edit == kCEntries[i].companion) initial.cCellList.companions[i] = value;
  }
  for (std::size_t i = 0; i < 2; ++i) {
    if (edit == kBEntries[i].position) initial.bCellList.positions[i] = value;
    if (edit == kBEntries[i].companion) initial.bCellList.companions[i] = value;
  }
}

// "DO": stop, clear, and redraw the current line from a cleared window; the
// next "Random" draws with the counts as the window left them. This program
// keeps no square lattice beside the line, so there is none to refill. The
// status bar is written too, so the counter shown is the one just reset.
void ShowInitial::restart() {
  lab_.runControl.stopAll();
  lab_.initialLines.clearWindow();
  lab_.initial.cCellList.length = 0;
  lab_.initial.bCellList.length = 8;
  lab_.display.drawPass();
  lab_.lineCommands.drawSquareFrame();
  lab_.lattice.stepCount = 0;
  lab_.setLabel(Ctl::StatusBar1, lab_.lattice.stepCount);
}

}  // namespace quorvan
