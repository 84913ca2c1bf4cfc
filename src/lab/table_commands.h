#pragma once
// The table store's commands: the Explore and View items, the "Show"
// buttons and the library menus, and the panels they fill.
#include <string>
#include <string_view>

namespace quorvan {

class Laboratory;

class TableCommands {
 public:
  explicit TableCommands(Laboratory& lab) : lab_(lab) {}

  void writeTable1();         // "Write 1": RT/rt1.dat
  void writeTable2();         // RT/rt2.dat
  void writeTableU();         // RT/rtU.dat
  void readTempIntoTable1();  // RT/rtemp.dat, marks cleared
  void saveTable1AsTemp();    // "R1 -> temp"
  // "Export table 1/2/U...": table 1, 2 or 3 (U) with its marks into a file
  // the user names, in the format its ending says (.csv, .json, .dat).
  void exportTable(int which);
  // The same into `path` without asking; false when nothing was written,
  // and then a note says why.
  bool exportTableTo(int which, const std::string& path);
  // An item of the library menus, by its index; any other index loads
  // nothing.
  void loadLibraryTable(int item);
  // A table file into table 1, then "Show RT1".
  void loadIntoTable1(std::string_view path, bool clearMarks);

  void showTable1();  // "Show RT1"
  void showTable2();  // "Show Rt2"
  void showTableU();  // "Show RTU"

  void toggleColumnPanels();  // "Res.T (=0) (c-1) (c+1)"
  void toggleClassPanels();   // "Res.T =0=1=2=3=4=5"
  void toggleFullPanels();    // "Res 0 => 1,2,3"
  void flipZeroColumn();      // "+0 colomn"
  void flipIntoTable1();      // "Res N fble (N1)"
  void flipIntoTable2();      // "Res Table (N2)"
  void flipSymmetryCheck();   // "CH !!! "

 private:
  Laboratory& lab_;
};

}  // namespace quorvan
