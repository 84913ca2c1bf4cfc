#include "lab/table_commands.h"

#include "lab/laboratory.h"
#include "lab/library_menus.h"
#include "formats/table_formats.h"
#include "tables/panel_text.h"
#include "tables/store.h"

namespace quorvan {

void TableCommands::writeTable1() {
  lab_.tableConstruction.forgetWrittenTable(1);
  saveTable(lab_.files, "RT/rt1.dat", lab_.geometry, lab_.store.table1);
}
void TableCommands::writeTable2() {
  lab_.tableConstruction.forgetWrittenTable(2);
  saveTable(lab_.files, "RT/rt2.dat", lab_.geometry, lab_.store.table2);
}
void TableCommands::writeTableU() { saveTable(lab_.files, "RT/rtU.dat", lab_.geometry, lab_.store.tableU); }

void TableCommands::readTempIntoTable1() { loadIntoTable1("RT/rtemp.dat", true); }

void TableCommands::saveTable1AsTemp() {
  saveTable(lab_.files, "RT/rtemp.dat", lab_.geometry, lab_.store.table1);
  lab_.controls.setText(Ctl::Label278, "1000");
}

namespace {

// The export dialog's filter: a name without one of these endings gets
// ".csv", the format a spreadsheet or pandas opens as it is.
constexpr const char* kExportFilter = "Tables|Tables (*.csv *.json *.dat)";
constexpr const char* kExportDefaultEnding = ".csv";

}  // namespace

void TableCommands::exportTable(int which) {
  const std::optional<std::string> chosen = lab_.askFileName(kExportFilter);
  if (!chosen || chosen->empty()) return;
  std::string path = *chosen;
  if (!tableFormatOf(path)) path += kExportDefaultEnding;
  exportTableTo(which, path);
}

bool TableCommands::exportTableTo(int which, const std::string& path) {
  const ResolutionTable* table = which == 1   ? &lab_.store.table1
                                 : which == 2 ? &lab_.store.table2
                                 : which == 3 ? &lab_.store.tableU
                                              : nullptr;
  if (!table) return false;
  // A relative name is the working directory's, as every file the
  // laboratory writes.
  const std::string target = lab_.files.resolve(path);
  std::string error;
  const char* name = which == 1 ? "Table 1" : which == 2 ? "Table 2" : "Table U";
  if (!writeTableImage(target, imageOfTable(lab_.geometry, *table), error)) {
    lab_.note(std::string(name) + " was not exported: " + error);
    return false;
  }
  lab_.note(std::string(name) + " exported to " + target);
  return true;
}

void TableCommands::loadIntoTable1(std::string_view path, bool clearMarks) {
  loadTable(lab_.files, path, lab_.geometry.pointCount, lab_.store.table1, clearMarks);
  showTable1();
}

void TableCommands::loadLibraryTable(int item) {
  const auto library = libraryItems();
  if (item < 0 || static_cast<std::size_t>(item) >= library.size()) return;
  const LibraryItem& it = library[static_cast<std::size_t>(item)];
  loadIntoTable1(it.file, it.clearsMarks);
}

namespace {

constexpr const char* kDesignLines[6] = {"Resolution Table (=0)",      "Resolution Table (=1)",
                                         "Resolution Table (=2)",      "Resolution Table (=3 (-0))",
                                         "Resolution Table (=4 (-1))", "Resolution Table (=5 (-2))"};

void showLowerPanels(ControlModel& controls, bool on) {
  for (int i = 3; i < 6; ++i) controls.setVisible(kResultPanels[i], on);
}

void singleLine(ControlModel& controls, Ctl panel, const char* line) {
  controls.clearLines(panel);
  controls.addLine(panel, line);
}

bool flip(ControlModel& controls, Ctl item) {
  const bool on = !controls.checked(item);
  controls.setChecked(item, on);
  return on;
}

}  // namespace

// "Res.T (=0) (c-1) (c+1)": class 0 split by column 0 over three panels.
// Menu check marks set from code run nothing, so the other layout item is
// simply unmarked.
void TableCommands::toggleColumnPanels() {
  ControlModel& controls = lab_.controls;
  if (!flip(controls, Ctl::ResT0c1c11)) return;
  controls.setChecked(Ctl::N7, false);
  showLowerPanels(controls, false);
  singleLine(controls, Ctl::RichEdit4, "Resolution Table (=0)");
  singleLine(controls, Ctl::RichEdit5, "(=0) 0 column = -1");
  singleLine(controls, Ctl::RichEdit6, "(=0) 0 column = +1");
  controls.setVisible(Ctl::Image9, false);
}

// "Res.T =0=1=2=3=4=5": one panel per result class.
void TableCommands::toggleClassPanels() {
  ControlModel& controls = lab_.controls;
  if (!flip(controls, Ctl::N7)) return;
  controls.setChecked(Ctl::ResT0c1c11, false);
  showLowerPanels(controls, true);
  for (int i = 0; i < 6; ++i) singleLine(controls, kResultPanels[i], kDesignLines[i]);
  controls.setVisible(Ctl::Image9, true);
}

// "Res 0 => 1,2,3": back to the three full-height panels, lines kept.
void TableCommands::toggleFullPanels() {
  ControlModel& controls = lab_.controls;
  if (!flip(controls, Ctl::Res01231)) return;
  controls.setChecked(Ctl::ResT0c1c11, false);
  controls.setChecked(Ctl::N7, false);
  showLowerPanels(controls, false);
}

void TableCommands::flipZeroColumn() { flip(lab_.controls, Ctl::N0colomn1); }
void TableCommands::flipIntoTable1() { flip(lab_.controls, Ctl::ResNfbleN11); }
void TableCommands::flipIntoTable2() { flip(lab_.controls, Ctl::ResTableN21); }
void TableCommands::flipSymmetryCheck() { flip(lab_.controls, Ctl::Cytcr1); }

namespace {

// Where one of the two numbered tables is shown: its panel, the labels of
// its offsets, and those of the point count, column count and row count.
struct TableView {
  Ctl panel;
  Ctl offsets[TableOffsets];
  Ctl pointCount, columnCount, rowCount;
};

// Fills the panel with the table's rows and its labels with its header.
// Offsets 0..2 are always shown; offset k from 3 on only while the point
// count reaches past it.
void showTable(Laboratory& lab, const ResolutionTable& table, std::string_view firstGap,
               std::string_view markGap, const TableView& view) {
  std::string text;
  const std::int32_t lines = tableText(table, firstGap, markGap, text);
  lab.controls.setLines(view.panel, std::move(text), lines);
  lab.setLabel(view.pointCount, lab.geometry.pointCount);
  for (int k = 0; k < TableOffsets; ++k) {
    if (k < 3 || lab.geometry.pointCount > k)
      lab.setLabel(view.offsets[k], table.offsets[k]);
    else
      lab.controls.setText(view.offsets[k], "");
  }
  lab.setLabel(view.columnCount, table.columnCount);
  lab.setLabel(view.rowCount, table.rowCount);
}

}  // namespace

void TableCommands::showTable1() {
  static constexpr TableView kView{Ctl::RichEdit4,
                                   {Ctl::Label200, Ctl::Label201, Ctl::Label202, Ctl::Label203, Ctl::Label204,
                                    Ctl::Label205, Ctl::Label206, Ctl::Label207},
                                   Ctl::Label198,
                                   Ctl::Label194,
                                   Ctl::Label195};
  showTable(lab_, lab_.store.table1, "  ", "     ", kView);
}

void TableCommands::showTable2() {
  static constexpr TableView kView{Ctl::RichEdit5,
                                   {Ctl::Label208, Ctl::Label209, Ctl::Label210, Ctl::Label211, Ctl::Label212,
                                    Ctl::Label213, Ctl::Label214, Ctl::Label215},
                                   Ctl::Label199,
                                   Ctl::Label196,
                                   Ctl::Label197};
  showTable(lab_, lab_.store.table2, " ", "    ", kView);
}

void TableCommands::showTableU() {
  std::string text;
  const std::int32_t lines = tableText(lab_.store.tableU, " ", "    ", text);
  lab_.controls.setLines(Ctl::RichEdit6, std::move(text), lines);
  lab_.setLabel(Ctl::Label216, lab_.store.tableU.rowCount);
}

}  // namespace quorvan
