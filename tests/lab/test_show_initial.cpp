// "Show initial": what its edits show when it opens, what typing into them
// stores, and "DO".
#include <gtest/gtest.h>

#include "support/lab_fixture.h"

namespace quorvan::testing {
namespace {

// Each test starts from the fixture's laboratory. open() clicks the menu item for "Show initial",
// which fills its edits from the values stored at that moment, so opening again is how a test sees
// later changes.
class ShowInitial : public LabTest {
 protected:
  void SetUp() override {
    LabTest::SetUp();
  }
  const std::string& text(Ctl id) { return lab->controls.text(id); }
  void open() { lab->userClick(Ctl::FShowinitial1); }
};

// At start-up Edit1 shows the C count 0, Edit2 the B count 1, and Edit7 the position of the single
// start-up B entry. The lists are then changed directly rather than through the edits, so only a
// second open brings the new values into Edit34, Edit20 and Edit6.
TEST_F(ShowInitial, OpeningAtStartUpShowsTheCountsTheSquareAndTheEntries) {
  open();
  EXPECT_EQ(text(Ctl::Form3Edit1), "0");
  EXPECT_EQ(text(Ctl::Form3Edit2), "1");
  EXPECT_EQ(text(Ctl::Form3Edit11), "11");
  EXPECT_EQ(text(Ctl::Form3Edit7), "5") << "the start-up line's B position";
  EXPECT_EQ(lab->initial.bCellList.length, 1);
  // Opening again after a change shows the new values, entries 0..7 of B.
  lab->initial.bCellList.positions[7] = -3;
  lab->initial.bCellList.companions[5] = 77;
  lab->initial.cCellList.companions[1] = 12;
  open();
  EXPECT_EQ(text(Ctl::Form3Edit34), "-3");
  EXPECT_EQ(text(Ctl::Form3Edit20), "77");
  EXPECT_EQ(text(Ctl::Form3Edit6), "12");
}

TEST_F(ShowInitial, TypedValuesParseAsLeadingNumbersAndEntriesKeepSixteenBits) {
  open();
  // stored reads back the field a case should set, so a single table covers counts, list entries
  // and lattice sizes.
  struct Case {
    Ctl edit;
    const char* typed;
    std::function<std::int32_t(const Laboratory&)> stored;
    std::int32_t expected;
  };
  const Case cases[] = {
      {Ctl::Form3Edit2, "12x", [](const Laboratory& l) { return l.initial.bCellCount; }, 12},
      {Ctl::Form3Edit2, "x12", [](const Laboratory& l) { return l.initial.bCellCount; }, 0},
      {Ctl::Form3Edit1, " 3", [](const Laboratory& l) { return l.initial.cCellCount; }, 3},
      {Ctl::Form3Edit1, " 3", [](const Laboratory& l) { return l.initial.cCellList.length; }, 3},
      {Ctl::Form3Edit3, "70000", [](const Laboratory& l) { return l.initial.cCellList.positions[0]; }, 4464},
      {Ctl::Form3Edit4, "-70000", [](const Laboratory& l) { return l.initial.cCellList.companions[0]; },
       -4464},
      {Ctl::Form3Edit5, "32768", [](const Laboratory& l) { return l.initial.cCellList.positions[1]; },
       -32768},
      {Ctl::Form3Edit8, "9", [](const Laboratory& l) { return l.initial.bCellList.companions[0]; }, 9},
      {Ctl::Form3Edit10, "8", [](const Laboratory& l) { return l.initial.bCellList.companions[1]; }, 8},
      {Ctl::Form3Edit11, "40", [](const Laboratory& l) { return l.lattice.squareCols; }, 40},
      {Ctl::Form3Edit11, "40", [](const Laboratory& l) { return l.lattice.squareRows; }, 11},
      {Ctl::Form3Edit11, "40", [](const Laboratory& l) { return l.lattice.lineLength; }, 11},
      {Ctl::Form3Edit11, "-5", [](const Laboratory& l) { return l.lattice.squareCols; }, -5},
      {Ctl::Form3Edit11, "500", [](const Laboratory& l) { return l.lattice.squareCols; }, 500},
  };
  // The cases run in order on one open window. Several reuse an edit, so each edit is emptied
  // before its value is typed. Counts keep the whole number, while list entries wrap to sixteen
  // bits: 70000 − 65536 = 4464, −70000 + 65536 = −4464, and 32768 becomes −32768.
  for (const Case& c : cases) {
    lab->userType(c.edit, "");
    lab->userType(c.edit, c.typed);
    EXPECT_EQ(c.stored(*lab), c.expected) << controlName(c.edit) << " \"" << c.typed << '"';
  }
}

// Edit26 is filled from B position 2, but typing into it writes nothing back. Reopening rewrites
// Edit26 from the list and leaves Edit12, which has no entry behind it, showing what was typed.
TEST_F(ShowInitial, UnboundEditsStoreNothingAndReopeningRewritesThem) {
  lab->initial.bCellList.positions[2] = 6;
  open();
  EXPECT_EQ(text(Ctl::Form3Edit26), "6");
  lab->userType(Ctl::Form3Edit26, "99");
  lab->userType(Ctl::Form3Edit12, "42");  // a C row with no entry behind it
  EXPECT_EQ(lab->initial.bCellList.positions[2], 6);
  open();
  EXPECT_EQ(text(Ctl::Form3Edit26), "6") << "the typed value is lost";
  EXPECT_EQ(text(Ctl::Form3Edit12), "42") << "an unbound edit keeps whatever it shows";
}

// Edit2 shows 70000 again on reopening, so the count itself is never cut down; only the list
// length is held at PositionListCapacity, and a negative C count gives length 0.
TEST_F(ShowInitial, HugeCountsKeepTheListsInsideTheirCapacity) {
  open();
  lab->userType(Ctl::Form3Edit2, "70000");
  EXPECT_EQ(lab->initial.bCellCount, 70000);
  EXPECT_EQ(lab->initial.bCellList.length, PositionListCapacity);
  lab->userType(Ctl::Form3Edit1, "-9");
  EXPECT_EQ(lab->initial.cCellList.length, 0);
  open();
  EXPECT_EQ(text(Ctl::Form3Edit2), "70000");
  lab->userClick(Ctl::Button58);  // "Random" draws with them and stays in the line
  for (int q = 0; q < 11; ++q) EXPECT_NE(lab->lattice.directLine[q], C);
}

TEST_F(ShowInitial, DoStopsTheAutomatonZeroesTheCounterAndKeepsTheLine) {
  lab->userToggle(Ctl::CheckBox33, true);
  lab->userClick(Ctl::Button6);
  for (int i = 0; i < 4; ++i) lab->timerTick(Ctl::Timer1);
  ASSERT_TRUE(lab->timerEnabled(Ctl::Timer1));
  lab->userClick(Ctl::Timer101);
  // The line is copied after four steps and before the window opens, so the later comparison shows
  // that DO neither steps nor rebuilds it while it halts Timer1 and Timer101.
  const Line line = lab->lattice.directLine;
  open();
  lab->userClick(Ctl::Form3Button1);
  EXPECT_FALSE(lab->timerEnabled(Ctl::Timer1));
  EXPECT_FALSE(lab->checked(Ctl::Timer101)) << "the full stop";
  EXPECT_EQ(lab->lattice.stepCount, 0);
  EXPECT_EQ(lab->controls.text(Ctl::StatusBar1), "0");
  EXPECT_EQ(lab->lattice.directLine, line);
  EXPECT_EQ(lab->initial.cCellList.length, 0);
  EXPECT_EQ(lab->initial.bCellList.length, 8);
}

}  // namespace
}  // namespace quorvan::testing
