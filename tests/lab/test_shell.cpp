// The application shell's own handlers: the click on "Results".
#include <gtest/gtest.h>

#include "lab_fixture.h"

namespace quorvan::testing {
namespace {

class Shell : public LabTest {
 protected:
  void SetUp() override {
    LabTest::SetUp();
    startLab();
  }
};

// The menus go until the program ends, and the status bar says how to get
// them back, since nothing on the window does.
TEST_F(Shell, ResultsClickHidesTheMenusAndSaysHowToGetThemBack) {
  lab->userClick(Ctl::GroupBox5);
  for (Ctl menu : {Ctl::MenuZAD, Ctl::MenuFile2, Ctl::MenuInitial, Ctl::MenuT6, Ctl::MenuEXPO1, Ctl::MenuNEW,
                   Ctl::Menu1DIM, Ctl::Panel6, Ctl::Panel7})
    EXPECT_FALSE(lab->controls.visible(menu)) << controlName(menu);
  const std::string& status = lab->controls.text(Ctl::StatusBar1);
  EXPECT_NE(status.find("restart Quorvan"), std::string::npos) << status;
  for (const char* menu : {"File2", "Initial", "T=6", "NEW", "1 DIM", "ZAD", "EXPO_1", "7..10"})
    EXPECT_NE(status.find(menu), std::string::npos) << menu;
  // The next step writes its count over it, as ever.
  lab->Button1Click();
  EXPECT_EQ(lab->controls.text(Ctl::StatusBar1), "1");
}

}  // namespace
}  // namespace quorvan::testing
