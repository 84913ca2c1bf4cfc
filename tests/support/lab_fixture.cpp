/*
 * Test-side helpers for file bytes and panel text, plus the LabTest fixture's life cycle. SetUp
 * makes a scratch directory, prepares it as a working directory and starts a laboratory. That
 * laboratory's warnings, listed warnings and notes land in the fixture's vectors, and its clock
 * reads the fixture's clock member. record clears the C marks of both lattices, and the mark
 * helpers then write single marks by hand.
 */
#include "support/lab_fixture.h"

#include <fstream>
#include <iterator>

#include "lab/working_dir.h"

namespace quorvan::testing {

std::vector<unsigned char> readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> panelLines(const ControlModel& c, Ctl id) {
  std::vector<std::string> out;
  // A panel whose line count is zero gives no entries, whatever its text holds.
  if (c[id].lineCount == 0) return out;
  const std::string& t = c.text(id);
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = t.find('\n', start);
    // Each piece runs up to the next newline, so "a\nb" gives {"a","b"} and a trailing newline
    // adds a last empty line.
    out.push_back(t.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

void LabTest::SetUp() {
  scratch = std::make_unique<ScratchDir>();
  dir = scratch->path();
  std::string why;
  // A failed preparation ends SetUp here, so no laboratory is started.
  ASSERT_TRUE(prepareWorkingDirectory(dir.string(), &why)) << why;
  startLab();
}

void LabTest::TearDown() {
  // The laboratory goes before the directory it works in is removed.
  lab.reset();
  scratch.reset();
}

void LabTest::startLab(bool runStartUp) {
  LabEnvironment env;
  env.workDir = dir.string();
  env.showWarning = [this](const std::string& text) {
    shown.push_back(text);
    if (onWarning) onWarning(text);
  };
  env.listWarning = [this](const WarningNote& note) { listed.push_back(note); };
  env.showNote = [this](const std::string& text) { notes.push_back(text); };
  // Read at each call, so a test may change clock after start-up.
  env.clockSeconds = [this] { return clock; };
  lab = std::make_unique<Laboratory>(env);
  if (runStartUp) lab->shell.startUp();
}

void LabTest::record(int rows, int cells) {
  LatticeState& l = lab->lattice;
  for (auto* m : {&l.directCMarks, &l.dualCMarks})
    for (auto& row : *m) row.fill(0);
  for (auto* m : {&l.directCMarkStep, &l.dualCMarkStep})
    for (auto& row : *m) row.fill(0);
  // markRows holds the last row index: 5 rows give 4.
  l.markRows = rows - 1;
  l.lineLength = cells;
  l.squareCols = cells;
}

void LabTest::markDirect(int r, int x, int step) {
  lab->lattice.directCMarks[r][x] = 1;
  lab->lattice.directCMarkStep[r][x] = step;
}

void LabTest::markDual(int r, int x, int step) {
  lab->lattice.dualCMarks[r][x] = 1;
  lab->lattice.dualCMarkStep[r][x] = step;
}

void LabTest::markValue(int r, int x, int v) {
  // Values 0..2 mark direct at step v+1 and 3..5 mark dual at step v-2, so v=4 gives a dual mark
  // at step 2.
  if (v < 3)
    markDirect(r, x, v + 1);
  else
    markDual(r, x, v - 2);
}

}  // namespace quorvan::testing
