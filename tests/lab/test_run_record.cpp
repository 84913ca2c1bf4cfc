#include <gtest/gtest.h>

#include <functional>

#include "support/lab_fixture.h"

namespace quorvan::testing {
namespace {

// While the Diagram window's "Run" is checked, every command that moves or
// changes the lines leaves the record ending at the present step with the
// lines as they are, and a row for every step since its first.
TEST_F(LabTest, RunRecordFollowsEveryCommandThatMovesTheLines) {
  const auto expectFollows = [&](const char* after) {
    SCOPED_TRACE(after);
    const RunRecord& r = lab->runRecord;
    const LatticeState& s = lab->lattice;
    ASSERT_EQ(r.lastStep(), s.stepCount);
    ASSERT_EQ(r.rows(), std::int64_t{r.lastStep()} - r.firstStep() + 1);
    ASSERT_EQ(r.cells(), s.cells());
    for (int q = 0; q < s.cells(); ++q) {
      ASSERT_EQ(r.cell(r.rows() - 1, 0, q), s.directLine[q]) << q;
      ASSERT_EQ(r.cell(r.rows() - 1, 1, q), s.dualLine[q]) << q;
    }
  };
  lab->userType(Ctl::Edit1, "40");
  lab->userClick(Ctl::Button58);   // "Random" starts the step timer
  lab->userClick(Ctl::Button140);  // which the other "Stop" stops
  lab->userClick(Ctl::DiagramRun);
  ASSERT_TRUE(lab->runControl.recording());
  expectFollows("Run");
  ASSERT_EQ(lab->runRecord.rows(), 1);

  const std::pair<const char*, std::function<void()>> commands[] = {
      {"One st.", [&] { lab->userClick(Ctl::Button1); }},
      {"n steps",
       [&] {
         lab->userType(Ctl::Edit2, "25");
         lab->userClick(Ctl::Button2);
       }},
      {"GO and ticks",
       [&] {
         lab->userClick(Ctl::Button6);
         for (int i = 0; i < 10; ++i) lab->timerTick(Ctl::Timer1);
         lab->userClick(Ctl::Button140);
       }},
      {"eight back, seven on", [&] { lab->userClick(Ctl::Button72); }},
      {"a call backwards", [&] { lab->userClick(Ctl::Button57); }},
      {"Reverse", [&] { lab->userClick(Ctl::Button10); }},
      {"Reverse back", [&] { lab->userClick(Ctl::Button10); }},
      {"Random", [&] { lab->userClick(Ctl::Button58); }},
      {"another length", [&] { lab->userType(Ctl::Edit1, "20"); }},
      {"the batch",
       [&] {
         lab->userClick(Ctl::Timer101);
         for (int i = 0; i < 3000; ++i)
           lab->timerTick(lab->timerEnabled(Ctl::Timer1) ? Ctl::Timer1 : Ctl::Timer10);
         lab->userClick(Ctl::Button7);
       }},
  };
  for (const auto& [what, command] : commands) {
    command();
    expectFollows(what);
  }
  EXPECT_GT(lab->batch.batchRuns, 2) << "the batch ran several runs";

  lab->userClick(Ctl::DiagramRun);
  EXPECT_FALSE(lab->runControl.recording());
  EXPECT_EQ(lab->runRecord.rows(), 0);
  lab->userClick(Ctl::Button1);
  EXPECT_EQ(lab->runRecord.rows(), 0) << "nothing kept once cleared";
}

}  // namespace
}  // namespace quorvan::testing
