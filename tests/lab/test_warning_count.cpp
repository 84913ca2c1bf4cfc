// Past the kept warning texts, a laboratory that shows no box (the headless
// front end) only counts its warnings: the count, the kept texts and the
// tables are those of a laboratory that shows every one.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "lab/scheduler.h"
#include "lab/working_dir.h"
#include "support/lab_fixture.h"

namespace quorvan::testing {
namespace {

std::string fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void runThreePointTrials(Laboratory& lab, int trials) {
  lab.userSelect(Ctl::RadioGroup15, 0);  // N = 3 on the start-up mask: many ambiguities
  lab.userClick(Ctl::Button125);
  TimerScheduler timers(lab);
  while (lab.analysesRun < trials && timers.fireBurst(1'000'000) > 0) {
  }
}

TEST_F(LabTest, WarningsPastTheKeptTextsAreCountedAsWhenShown) {
  runThreePointTrials(*lab, 60);

  const ScratchDir quiet_;
  const std::filesystem::path quietDir = quiet_.path();
  ASSERT_TRUE(prepareWorkingDirectory(quietDir.string()));
  LabEnvironment env;
  env.workDir = quietDir.string();
  env.clockSeconds = [] { return 1000u; };
  auto quiet = std::make_unique<Laboratory>(env);
  quiet->FormShow();
  runThreePointTrials(*quiet, 60);

  ASSERT_GT(lab->warningCount, static_cast<std::int64_t>(Laboratory::kKeptWarnings));
  EXPECT_EQ(static_cast<std::int64_t>(shown.size()), lab->warningCount);
  EXPECT_EQ(quiet->analysesRun, lab->analysesRun);
  EXPECT_EQ(quiet->warningCount, lab->warningCount);
  EXPECT_EQ(quiet->warnings, lab->warnings);
  EXPECT_EQ(fileBytes(quietDir / "RT/rt1.dat"), fileBytes(dir / "RT/rt1.dat"));
}

}  // namespace
}  // namespace quorvan::testing
