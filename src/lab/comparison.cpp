/*
 * Compares tables 1 and 2 of the laboratory's table store and copies tables among 1, 2 and U; each
 * command then redisplays what it changed. compare is the base step. compareKeepShared runs it and
 * then keeps the shared rows in U. compareTwiceThroughTemp chains two compareKeepShared calls,
 * copying U into table 2 and reloading table 1 between them.
 */
#include "lab/comparison.h"

#include "lab/laboratory.h"
#include "tables/comparison.h"
#include "tables/store.h"

namespace quorvan {

void Comparison::compare() {
  TableStore& store = lab_.store;
  const std::int32_t pairs = pairTables(store);
  // The union's size is the rows of table 1 plus the rows of table 2 minus the pairs, summed in 64
  // bits: 600 and 500 rows with 200 pairs give 900.
  lab_.setLabel(Ctl::Label218, std::int64_t{store.table1.rowCount} + store.table2.rowCount - pairs);
  if (lab_.controls.checked(Ctl::Cytcr1)) {
    // The pass reports the side it flags, 1 or else 2, through one of two warnings.
    symmetryPasses(store, [this](int which) { lab_.warn(which == 1 ? "IS AMB 1" : "IS AMB 2"); });
    std::int32_t wanted = 0;
    // Table U holds 1000 rows; when the union needs more, the status bar
    // says how many combinations it had, as the table cannot.
    if (uniteIntoU(store, wanted) && wanted > TableRows)
      lab_.controls.setText(Ctl::StatusBar1,
                            "Table U full: 1000 of " + std::to_string(wanted) + " combinations of the union kept");
    // U is shown and saved whether or not the union filled it.
    lab_.tableCommands.showTableU();
    saveTable(lab_.files, "RT/rtU.dat", lab_.geometry, store.tableU);
  }
  lab_.tableCommands.showTable1();
  lab_.tableCommands.showTable2();
}

void Comparison::compareKeepShared() {
  compare();
  keepShared(lab_.store);
  lab_.setLabel(Ctl::Label216, lab_.store.tableU.rowCount);
  lab_.tableCommands.showTableU();
  if (lab_.controls.checked(Ctl::CheckBox39)) saveTable(lab_.files, "RT/rtemp.dat", lab_.geometry, lab_.store.tableU);
}

// The first intersection goes to table 2, table 1 comes from the temp file
// (marks kept, not shown), and the two are intersected again.
void Comparison::compareTwiceThroughTemp() {
  compareKeepShared();
  copyUTo2AndClear();
  // Reads back RT/rtemp.dat, which compareKeepShared writes only while CheckBox39 is checked.
  loadTable(lab_.files, "RT/rtemp.dat", lab_.geometry.pointCount, lab_.store.table1, false);
  compareKeepShared();
}

void Comparison::copy1To2AndClear() {
  copy1To2();
  lab_.controls.clearLines(Ctl::RichEdit4);
}

void Comparison::copyUTo2AndClear() {
  copyUTo2();
  lab_.controls.clearLines(Ctl::RichEdit6);
}

void Comparison::copy1To2() {
  quorvan::copy1To2(lab_.store);
  lab_.tableCommands.showTable2();
}

void Comparison::copy1ToInverted2() {
  quorvan::copy1ToInverted2(lab_.store);
  lab_.tableCommands.showTable2();
}

void Comparison::copy2To1() {
  quorvan::copy2To1(lab_.store);
  lab_.tableCommands.showTable1();
}

void Comparison::copy1ToU() {
  quorvan::copy1ToU(lab_.store);
  lab_.tableCommands.showTableU();
}

void Comparison::copyUTo1() {
  quorvan::copyUTo1(lab_.store);
  lab_.tableCommands.showTable1();
  lab_.controls.clearLines(Ctl::RichEdit5);
  lab_.controls.clearLines(Ctl::RichEdit6);
}

void Comparison::copyUTo2() {
  quorvan::copyUTo2(lab_.store);
  lab_.tableCommands.showTable2();
}

}  // namespace quorvan
