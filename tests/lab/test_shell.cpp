// The application shell's own handlers: the click on "Results".
#include <gtest/gtest.h>

#include "support/lab_fixture.h"

namespace quorvan::testing {
namespace {

class Shell : public LabTest {
 protected:
  void SetUp() override {
    LabTest::SetUp();
  }
};

// The menus go until the program ends, and a note says how to get them
// back, since nothing on the window does; the status bar keeps its count.
TEST_F(Shell, ResultsClickHidesTheMenusAndNotesHowToGetThemBack) {
  lab->Button1Click();
  lab->userClick(Ctl::GroupBox5);
  for (Ctl menu : {Ctl::MenuZAD, Ctl::MenuFile2, Ctl::MenuInitial, Ctl::MenuT6, Ctl::MenuEXPO1, Ctl::MenuNEW,
                   Ctl::Menu1DIM, Ctl::Panel6, Ctl::Panel7})
    EXPECT_FALSE(lab->controls.visible(menu)) << controlName(menu);
  EXPECT_EQ(lab->controls.text(Ctl::StatusBar1), "1");
  ASSERT_EQ(notes.size(), 1u);
  const std::string& note = notes[0];
  EXPECT_NE(note.find("until Quorvan restarts"), std::string::npos) << note;
  for (const char* menu : {"File2", "Initial", "T=6", "NEW", "1 DIM", "ZAD", "EXPO_1", "7..10", "Extended"})
    EXPECT_NE(note.find(menu), std::string::npos) << menu;
  // What the note says of "Extended" holds: it shows the distances again.
  lab->userClick(Ctl::Extended1);
  EXPECT_TRUE(lab->controls.visible(Ctl::Panel6) && lab->controls.visible(Ctl::Panel7));
}

}  // namespace
}  // namespace quorvan::testing
