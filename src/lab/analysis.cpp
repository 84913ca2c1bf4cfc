#include "lab/analysis.h"

#include <algorithm>

#include "analysis/direct_analysis.h"
#include "analysis/geometry.h"
#include "lab/laboratory.h"
#include "lab/parse.h"

namespace quorvan {
namespace {

// The offset edits in slot order; there is no Edit36.
constexpr Ctl kOffsetEdits[OffsetSlots] = {Ctl::Edit34, Ctl::Edit35, Ctl::Edit37, Ctl::Edit38, Ctl::Edit39,
                                           Ctl::Edit40, Ctl::Edit41, Ctl::Edit42, Ctl::Edit43, Ctl::Edit44};

void dumpGrid(ControlModel& controls, Ctl panel, const MarkMatrix<std::int16_t>& grid, int lastRow,
              int cells) {
  std::string text;
  const std::int32_t lines = gridDumpText(grid, lastRow, cells, text);
  controls.setLines(panel, std::move(text), lines);
}

// The mask as its check boxes show it.
Mask maskOfTheBoxes(const ControlModel& controls) {
  Mask m;
  for (int d = 1; d <= MaxDistance; ++d) {
    m.left[d - 1] = controls.checked(leftMaskBox(d));
    m.right[d - 1] = controls.checked(rightMaskBox(d));
  }
  return m;
}

}  // namespace

void Analysis::clearObservations() {
  lab_.test.trialCount = 0;
  lab_.notReturnedRuns = 0;
  if (const int n = lab_.selectedPointCount()) {
    AnalysisGeometry& g = lab_.geometry;
    g.pointCount = n;
    const std::int32_t* defaults = defaultPointOffsets(n);
    std::copy(defaults, defaults + n, g.pointOffsets.begin());
    auto& table = lab_.patterns.forN(n);
    // The panels may still owe the text of the table as it was.
    lab_.controls.text(kResultPanels[0]);
    std::fill(table.begin(), table.end(), NotSeen);
    lab_.construction.invalidate();
  }
  refreshGeometryDisplays();
}

void Analysis::choosePointCount() { clearObservations(); }

void Analysis::takePointCount() {
  lab_.geometry.pointCount = parseLeadingInt(lab_.controls.text(Ctl::Edit33));
  refreshGeometryDisplays();
}

void Analysis::takeOffset(Ctl edit) {
  for (int k = 0; k < OffsetSlots; ++k) {
    if (kOffsetEdits[k] == edit) {
      lab_.geometry.pointOffsets[k] = parseLeadingInt(lab_.controls.text(edit));
      return;
    }
  }
}

// The new N is selected as an item of "Npoint", which, when it changes,
// clears its table and installs the defaults.
void Analysis::deriveGeometryFromMask() {
  const PointOrder order{lab_.controls.checked(Ctl::CheckBox45), lab_.controls.checked(Ctl::CheckBox41)};
  const int n = geometryFromMask(maskOfTheBoxes(lab_.controls), order, lab_.geometry);
  refreshGeometryDisplays();
  lab_.setItemIndex(Ctl::RadioGroup15, n - MinPoints);
}

// The first pass settles N (and, when the item changes, clears its table and
// installs the defaults); the second derives the offsets over those defaults.
void Analysis::deriveGeometryFromMaskTwice() {
  deriveGeometryFromMask();
  deriveGeometryFromMask();
}

void Analysis::orderLeftmostFirst() {
  if (lab_.controls.checked(Ctl::CheckBox41)) lab_.setChecked(Ctl::CheckBox45, false);
  deriveGeometryFromMaskTwice();
}

void Analysis::orderRightmostFirst() {
  if (lab_.controls.checked(Ctl::CheckBox45)) lab_.setChecked(Ctl::CheckBox41, false);
  deriveGeometryFromMaskTwice();
}

void Analysis::maskBoxChanged() {
  showGeometryMaskCodes();
  if (lab_.controls.checked(Ctl::CheckBox46)) deriveGeometryFromMaskTwice();
}

void Analysis::showGeometryMaskCodes() { showMaskCodes(kGeometryDistances); }

void Analysis::showMaskCodes(int distances) {
  std::int32_t left = 0, right = 0;
  for (int d = 1; d <= distances; ++d) {
    if (lab_.controls.checked(leftMaskBox(d))) left |= 1 << (d - 1);
    if (lab_.controls.checked(rightMaskBox(d))) right |= 1 << (d - 1);
  }
  lab_.setLabel(Ctl::Label107, left);
  lab_.setLabel(Ctl::Label108, right);
}

// Writing an edit runs its change handler only when the text differs, and
// the handler reads the value straight back, so this settles at once.
void Analysis::refreshGeometryDisplays() {
  const AnalysisGeometry& g = lab_.geometry;
  lab_.setNumber(Ctl::Edit33, g.pointCount);
  for (int k = 0; k < OffsetSlots; ++k) lab_.setNumber(kOffsetEdits[k], g.pointOffsets[k]);
  const std::int32_t n = g.pointCount;
  for (int k = 0; k < OffsetSlots; ++k) lab_.controls.setVisible(kOffsetEdits[k], k < 3 || n >= k + 1);
}

void Analysis::analyseFinishedRun() {
  analyseRecord();
  // The analysis leaves the step counts of rows 0..markRows reduced in place:
  // those rows no longer hold their reset values.
  LatticeState& s = lab_.lattice;
  const std::int32_t rows = std::min(s.markRows, MaxRows - 1) + 1;
  for (int q = 0; q < s.cells(); ++q) s.dirtyRowsByCell[q] = std::max(s.dirtyRowsByCell[q], rows);
}

void Analysis::analyseRecord() {
  ++lab_.analysesRun;
  LatticeState& s = lab_.lattice;
  ControlModel& controls = lab_.controls;
  const int lastRow = analysedLastRow(s.markRows);
  const int cells = s.cells();
  reduceMarkStepsToPointValues(s, lab_.grids, lastRow, cells);
  if (controls.checked(Ctl::F3x1)) dumpGrid(controls, Ctl::RichEdit3, lab_.grids.valueGrid, lastRow, cells);
  if (controls.checked(Ctl::F2x1)) dumpGrid(controls, Ctl::RichEdit10, lab_.grids.parityGrid, lastRow, cells);

  if (const int n = lab_.selectedPointCount()) {
    // N = 4 never enters the step from row 0 to row 1.
    const int firstRow = n == 4 ? 1 : 0;
    scanRecord(
        lab_.grids, n, lab_.geometry.pointOffsets.data(), firstRow, lastRow, cells, s.squareCols,
        lab_.patterns.forN(n).data(),
        [&](const Ambiguity& a) {
          if (n == 4) {
            // The first contradiction stops a running test and the scan.
            lab_.setTimer(Ctl::Timer1, false);
            lab_.setTimer(Ctl::Timer11, false);
            lab_.warn(ambiguityText(n, a), /*haltsTest=*/true);
            return false;
          }
          lab_.warnLazily([&] { return ambiguityText(n, a); });
          return true;
        },
        &lab_.construction.entered);
  }
  lab_.tableConstruction.construct();
}

}  // namespace quorvan
