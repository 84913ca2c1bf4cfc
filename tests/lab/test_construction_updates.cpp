// The construction is kept up to date from the entries each trial adds; after
// every trial it must be exactly the construction made from scratch over the
// whole table: counts, completion, rows and every panel line.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/construction.h"
#include "lab/scheduler.h"
#include "support/lab_fixture.h"
#include "tables/store.h"

namespace quorvan::testing {
namespace {

class ConstructionUpdates : public LabTest {
 protected:
  // Runs trials and compares after each; every `readEvery`-th trial reads
  // the panels, so that texts are made both after one and after several
  // constructions.
  void runAndCompare(int n, int trials, int readEvery, const std::function<void(int)>& between = {}) {
    ASSERT_EQ(lab->selectedPointCount(), n);
    lab->userClick(Ctl::Button125);  // "Start test"
    TimerScheduler timers(*lab);
    auto scratch = std::make_unique<ConstructionState>();
    auto table = std::make_unique<ResolutionTable>();
    for (int trial = 1; trial <= trials; ++trial) {
      const std::int64_t before = lab->analysesRun;
      timers.run(10'000'000, [&] { return lab->analysesRun > before; });
      ASSERT_GT(lab->analysesRun, before);
      SCOPED_TRACE("N = " + std::to_string(n) + ", trial " + std::to_string(trial));
      const ConstructionState& kept = lab->construction;
      ConstructionOptions opt;
      opt.classPanels = lab->controls.checked(Ctl::N7);
      opt.zeroColumn = lab->controls.checked(Ctl::N0colomn1);
      opt.zeroToAll = lab->controls.checked(Ctl::Res01231);
      resetTable(*table, lab->geometry.pointCount);
      opt.table1 = table.get();
      constructTables(n, lab->patterns.forN(n).data(), *scratch, opt);
      ASSERT_EQ(kept.valueCounts, scratch->valueCounts);
      ASSERT_EQ(kept.unionCounts, scratch->unionCounts);
      ASSERT_EQ(kept.otherPointHistogram, scratch->otherPointHistogram);
      ASSERT_EQ(kept.firstPointHistogram, scratch->firstPointHistogram);
      ASSERT_EQ(kept.total, scratch->total);
      ASSERT_EQ(kept.lastZeroFirstIsOne, scratch->lastZeroFirstIsOne);
      if (n >= 5) {
        ASSERT_TRUE(kept.symmetricForN(n) == scratch->symmetricForN(n));
      }
      const ResolutionTable& t1 = lab->store.table1;
      ASSERT_EQ(t1.rowCount, table->rowCount);
      ASSERT_EQ(std::memcmp(t1.rows.data(), table->rows.data(), sizeof(TableRow) * t1.rowCount), 0);
      if (trial % readEvery == 0) {
        for (int i = 0; i < 6; ++i) {
          ASSERT_EQ(lab->controls.text(kResultPanels[i]), scratch->panels.text[i]) << "panel " << i;
          ASSERT_EQ(lab->controls[kResultPanels[i]].lineCount, scratch->panels.lines[i]) << "panel " << i;
        }
      }
      if (between) between(trial);
    }
    lab->userClick(Ctl::Button126);  // "Stop"
  }

  void maskFor(std::initializer_list<Ctl> extraBoxes) {
    startLab();
    for (Ctl box : extraBoxes) lab->userToggle(box, true);
  }
};

TEST_F(ConstructionUpdates, NinePointsAfterEveryTrial) {
  maskFor({Ctl::CheckBox15, Ctl::CheckBox16, Ctl::CheckBox5, Ctl::CheckBox6, Ctl::CheckBox17});
  runAndCompare(9, 90, 4);
}

// N = 7 raises "U 0" by the listed completion zeros, which "Res.T
// =0=1=2=3=4=5" turns off; "Clear 93" starts a new series mid-test.
TEST_F(ConstructionUpdates, SevenPointsThroughOptionChangesAndAClear) {
  maskFor({Ctl::CheckBox15, Ctl::CheckBox16, Ctl::CheckBox5});
  runAndCompare(7, 160, 3, [&](int trial) {
    if (trial == 50) lab->userToggle(Ctl::N7, true);
    if (trial == 80) lab->userToggle(Ctl::N7, false);
    if (trial == 100) lab->userToggle(Ctl::N0colomn1, false);
    if (trial == 120) lab->userClick(Ctl::Button93);
  });
}

TEST_F(ConstructionUpdates, FewerPointsStillAgree) {
  maskFor({Ctl::CheckBox15, Ctl::CheckBox5});
  runAndCompare(6, 120, 5);
}

// A panel whose text was never read is made from the construction it
// belongs to, even after "Clear 93" empties the table it was made from.
TEST_F(ConstructionUpdates, PendingPanelsSurviveAClear) {
  maskFor({Ctl::CheckBox15, Ctl::CheckBox16, Ctl::CheckBox5});
  runAndCompare(7, 30, 1000);
  ASSERT_TRUE(lab->controls.pending(Ctl::RichEdit4));
  auto scratch = std::make_unique<ConstructionState>();
  ConstructionOptions opt;
  opt.zeroColumn = true;
  opt.zeroToAll = true;
  constructTables(7, lab->patterns.forN(7).data(), *scratch, opt);
  lab->userClick(Ctl::Button93);
  EXPECT_GT(scratch->panels.lines[0], 0);
  EXPECT_EQ(lab->controls.text(Ctl::RichEdit4), scratch->panels.text[0]);
}

}  // namespace
}  // namespace quorvan::testing

namespace quorvan::testing {
namespace {

std::string fileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A construction that would write the same table file again leaves it, but
// never a file that "Write" has changed meanwhile.
TEST_F(LabTest, ConstructionRewritesItsTableFileOnlyWhenItsBytesAreNotThere) {
  lab->userClick(Ctl::Button125);
  TimerScheduler timers(*lab);
  timers.run(10'000'000, [&] { return lab->analysesRun >= 3; });
  lab->userClick(Ctl::Button126);
  const std::string constructed = fileText(dir / "RT/rt1.dat");
  ASSERT_GT(lab->store.table1.rowCount, 0);

  lab->store.table1.rowCount = 0;  // as a loaded table would change it
  lab->Write11Click();
  ASSERT_NE(fileText(dir / "RT/rt1.dat"), constructed);
  lab->Button101Click();
  EXPECT_EQ(fileText(dir / "RT/rt1.dat"), constructed);

  // Whatever happened to the file since the construction wrote it (another
  // program rewrote it in place, replaced it, cut it short), the next
  // construction writes the table again, though its bytes did not change.
  namespace fs = std::filesystem;
  const std::vector<std::function<void()>> meddlers = {
      [&] { std::fstream(dir / "RT/rt1.dat", std::ios::in | std::ios::out | std::ios::binary) << "X"; },
      [&] {
        std::ofstream(dir / "RT/other.dat", std::ios::binary) << std::string(TableFileBytes, '\0');
        fs::rename(dir / "RT/other.dat", dir / "RT/rt1.dat");
      },
      [&] { fs::resize_file(dir / "RT/rt1.dat", 100); },
  };
  for (std::size_t i = 0; i < meddlers.size(); ++i) {
    meddlers[i]();
    ASSERT_NE(fileText(dir / "RT/rt1.dat"), constructed) << i;
    lab->Button101Click();
    EXPECT_EQ(fileText(dir / "RT/rt1.dat"), constructed) << i;
  }
}

// An unchanged construction leaves the panels alone, unless something else
// has written into one of them since.
TEST_F(LabTest, UnchangedConstructionKeepsItsPanelsUnlessAnotherCommandWroteThem) {
  lab->userClick(Ctl::Button125);
  TimerScheduler timers(*lab);
  timers.run(10'000'000, [&] { return lab->analysesRun >= 3; });
  lab->userClick(Ctl::Button126);
  const std::string constructed = lab->controls.text(Ctl::RichEdit4);
  ASSERT_FALSE(constructed.empty());
  lab->controls.takeChanged();
  lab->Button101Click();
  for (Ctl id : lab->controls.takeChanged()) EXPECT_NE(controlKind(id), Kind::RichEdit) << controlName(id);
  lab->controls.setLines(Ctl::RichEdit4, "another command's line", 1);
  lab->Button101Click();
  EXPECT_EQ(lab->controls.text(Ctl::RichEdit4), constructed);
}

}  // namespace
}  // namespace quorvan::testing
