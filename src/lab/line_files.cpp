#include "lab/line_files.h"

#include <algorithm>

#include "initial/line_file.h"
#include "lab/laboratory.h"

namespace quorvan {
namespace {

constexpr const char* kSquareFile = "CA/ca.dat";
constexpr const char* kSquare2File = "CA/ca2.dat";
constexpr const char* kSquare3File = "CA/ca3.dat";
constexpr const char* kSquare4File = "CA/ca4.dat";
constexpr const char* kSquare5File = "CA/ca5.dat";
constexpr const char* kMaskFile = "MA/mafin.dat";
constexpr const char* kExampleFile = "examp/Exr.dat";
constexpr const char* kPictureFile = "data/1_1.BMP";

}  // namespace

// --- writing a line: no redraw, no change of state --------------------------

void LineFiles::writeSquare() { writeLineFile(lab_.files, kSquareFile, lab_.lattice); }
void LineFiles::writeSquare2() { writeLineFile(lab_.files, kSquare2File, lab_.lattice); }
void LineFiles::writeSquare3() { writeLineFile(lab_.files, kSquare3File, lab_.lattice); }
void LineFiles::writeSquare4() { writeLineFile(lab_.files, kSquare4File, lab_.lattice); }
void LineFiles::writeSquare5() { writeLineFile(lab_.files, kSquare5File, lab_.lattice); }

// --- reading a line ----------------------------------------------------------

// The loaded length goes through the "Length =" edit, whose handler sets the
// square's sides and the spinner, and, like any edit set from code, runs
// only when the text changes: a square width set by "SIZE X =" survives a
// line of the length the edit already shows. The length itself is the
// file's either way.
void LineFiles::applyLoadedLength() { lab_.setNumber(Ctl::Edit1, lab_.lattice.lineLength); }

// "R sq(2)": the line and its length only; the dual line, the run and the
// window stay as they were.
void LineFiles::readLineOnly2() {
  readLineFile(lab_.files, kSquare2File, lab_.lattice);
  applyLoadedLength();
}

// A new run from the file. The reset covers the cells of the length in force
// before the read. A missing or refused file still resets, rebuilds the dual
// line from the current line and redraws.
void LineFiles::readNewRun(std::string_view path, bool clearWindowFirst) {
  if (clearWindowFirst) lab_.initialLines.clearWindow();
  lab_.initialLines.partialReset();
  readLineFile(lab_.files, path, lab_.lattice);
  dualFromLoadedLine(lab_.lattice);
  applyLoadedLength();
  lab_.display.drawPass();
}

void LineFiles::readSquare() { readNewRun(kSquareFile, false); }
void LineFiles::readSquare3() { readNewRun(kSquare3File, true); }
void LineFiles::readSquare4() { readNewRun(kSquare4File, true); }

// "R sq(5)": the latest "Random" line back, with its weights at zero too.
void LineFiles::readLastRandomLine() {
  LatticeState& s = lab_.lattice;
  lab_.initialLines.partialReset();
  const int before = s.cells();
  std::fill_n(s.directWeight.begin(), before, 0);
  std::fill_n(s.dualWeight.begin(), before, 0);
  if (!lab_.controls.checked(Ctl::CheckBox43)) lab_.canvas->fillRect(Box{0, 0, 704, 704}, kButtonFace);
  readLineFile(lab_.files, kSquare5File, s);
  dualFromLoadedLine(s);
  applyLoadedLength();
  lab_.initialLines.clearWindow();
  lab_.display.drawPass();
}

// --- freeze mask and example table --------------------------------------------

void LineFiles::readFreezeMask() {
  quorvan::readFreezeMask(lab_.files, kMaskFile, lab_.tools, lab_.lattice.squareRows, lab_.lattice.squareCols);
  lab_.display.drawPass();
}

void LineFiles::writeFreezeMask() {
  quorvan::writeFreezeMask(lab_.files, kMaskFile, lab_.tools, lab_.lattice.squareRows, lab_.lattice.squareCols);
}

void LineFiles::readExampleTable() {
  quorvan::readExampleTable(lab_.files, kExampleFile, lab_.tools);
  lab_.display.drawPass();
}

void LineFiles::writeExampleTable() { quorvan::writeExampleTable(lab_.files, kExampleFile, lab_.tools); }

// "Write RCA": the table to a file the user names. A cancelled dialog, and a
// name that cannot be written, write nothing (and, the write going through
// a fresh file first, an existing file keeps what it held).
void LineFiles::writeExampleTableAs() {
  const std::optional<std::string> chosen = lab_.askFileName("*.dat|");
  if (chosen && !chosen->empty()) writeExampleTableTo(*chosen);
}

void LineFiles::writeExampleTableTo(const std::string& fileName) {
  quorvan::writeExampleTable(lab_.files, fileName, lab_.tools);
}

// --- the picture -----------------------------------------------------------------

void LineFiles::readPicture() {
  quorvan::readPicture(lab_.files, kPictureFile, lab_.tools.pictureWidth, lab_.tools.pictureHeight, false, *lab_.canvas);
  lab_.display.drawPass();
}

void LineFiles::readPictureInBlue() {
  quorvan::readPicture(lab_.files, kPictureFile, lab_.tools.pictureWidth, lab_.tools.pictureHeight, true,
                       *lab_.canvas);
  lab_.display.drawPass();
}

}  // namespace quorvan
