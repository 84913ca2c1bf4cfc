#pragma once
// The one laboratory fixture of the suites: a laboratory after the real
// start-up, in a scratch working directory that holds the real skeleton,
// with the "Warning" texts and the notes collected instead of shown, and
// helpers to hand-make a run record for the analysis.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lab/laboratory.h"
#include "support/scratch_dir.h"

namespace quorvan::testing {

using testing_support::ScratchDir;

std::vector<unsigned char> readBytes(const std::filesystem::path& p);
void writeBytes(const std::filesystem::path& p, const std::vector<unsigned char>& bytes);
// A panel's text split into its lines.
std::vector<std::string> panelLines(const ControlModel& c, Ctl id);

class LabTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A fresh laboratory after start-up unless told otherwise.
  void startLab(bool runStartUp = true);

  // A fresh record of `rows` rows (markRows = rows - 1) over `cells` cells,
  // with no marks.
  void record(int rows, int cells);
  void markDirect(int r, int x, int step);
  void markDual(int r, int x, int step);
  // A mark whose point value is v (0..2 direct, 3..5 dual), made at step v+1.
  void markValue(int r, int x, int v);
  std::vector<std::uint8_t>& table(int n) { return lab->patterns.forN(n); }
  const std::string& text(Ctl id) { return lab->controls.text(id); }
  std::vector<std::string> lines(Ctl id) { return panelLines(lab->controls, id); }

  std::unique_ptr<ScratchDir> scratch;
  std::filesystem::path dir;
  std::vector<std::string> shown;  // the "Warning" texts, in order
  std::vector<WarningNote> listed;  // those "Warnings in a list" took instead
  std::vector<std::string> notes;  // the laboratory's notes, in order
  // Runs inside each "Warning" box, while the handler that raised it waits.
  std::function<void(const std::string&)> onWarning;
  // The calendar time the laboratory reads (a reseed from the clock).
  std::uint32_t clock = 1000;
  std::unique_ptr<Laboratory> lab;
};

}  // namespace quorvan::testing
