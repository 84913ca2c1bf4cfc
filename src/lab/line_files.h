#pragma once
// The line files, the freeze mask, the example table and the picture: the
// file items of "File2" and "Initial".
#include <string>
#include <string_view>

namespace quorvan {

class Laboratory;

class LineFiles {
 public:
  explicit LineFiles(Laboratory& lab) : lab_(lab) {}

  // Writing a line: its length and all 150 slots; no redraw, no change of
  // state.
  void writeSquare();  // "Write square": CA/ca.dat
  void writeSquare2();
  void writeSquare3();
  void writeSquare4();
  void writeSquare5();

  void readSquare();          // "Read square": a new run from CA/ca.dat
  void readLineOnly2();       // "R sq(2)": the line and its length only
  void readSquare3();         // "R sq(3)": a new run, the window cleared first
  void readSquare4();         // "R sq(4)"
  void readLastRandomLine();  // "R sq(5)": the weights at zero too

  void readFreezeMask();
  void writeFreezeMask();
  void readExampleTable();
  void writeExampleTable();
  void writeExampleTableAs();  // "Write RCA": asks for the file
  void writeExampleTableTo(const std::string& fileName);
  void readPicture();        // "READ FROM FILE": paints nothing
  void readPictureInBlue();  // "READ FROM FILE (R)"

 private:
  void readNewRun(std::string_view path, bool clearWindowFirst);
  void applyLoadedLength();

  Laboratory& lab_;
};

}  // namespace quorvan
