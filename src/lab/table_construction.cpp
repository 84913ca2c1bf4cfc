/*
 * Runs the table construction behind "Button101". It rebuilds whichever of tables 1 and 2 the menu
 * checks select and updates the shared construction state from the observed patterns of the
 * selected N. It then appends the result-0 rows, hands the six result panels a deferred text
 * maker, writes the table files and fills the count and best-trial labels. A memo per table file
 * (bytes plus stamp) and a memo of the panels (N, options, text generations) let a repeated
 * construction skip an unneeded file write or panel rebuild. showCounts must run before
 * showBestTrial, because showBestTrial reads the union gain that showCounts has just stored.
 */
#include "lab/table_construction.h"

#include "analysis/construction.h"
#include "lab/laboratory.h"
#include "tables/store.h"

namespace quorvan {

// Clears only the memo flag, so the next saveTable writes without comparing. A value of 1 means
// table 1, and any other value means table 2.
void TableConstruction::forgetWrittenTable(int which) { (which == 1 ? writtenTable1_ : writtenTable2_).known = false; }

void TableConstruction::saveTable(std::string_view path, const ResolutionTable& table, WrittenTableFile& written) {
  FileAccess& files = lab_.files;
  std::array<unsigned char, TableFileBytes> image;
  // The whole file image is built first, so that it can be compared byte for byte with what was
  // last written.
  encodeTableFile(lab_.geometry, table, image);
  // The write is skipped only when all three hold: a memo exists, the image is identical, and the
  // file's stamp still equals the one taken right after that write. A different stamp forces a
  // rewrite even if the bytes match.
  if (written.known && image == written.bytes && files.stamp(path) == written.stamp) return;
  // A write that fails is tried again by the next construction.
  written.known = files.overwriteStart(path, image.data(), image.size());
  // After a failed write the memo stays cleared, so stale bytes and an old stamp are never
  // compared.
  if (!written.known) return;
  written.bytes = image;
  // The stamp is read after the write, so it includes this write's own change to the file.
  written.stamp = files.stamp(path);
}

void TableConstruction::construct() {
  const ControlModel& controls = lab_.controls;
  TableStore& store = lab_.store;
  // These two menu checks decide everything per table. An unchecked table is not reset, not
  // appended to and not saved.
  const bool toTable1 = controls.checked(Ctl::ResNfbleN11);
  const bool toTable2 = controls.checked(Ctl::ResTableN21);
  if (toTable1) resetTable(store.table1, lab_.geometry.pointCount);
  if (toTable2) resetTable(store.table2, lab_.geometry.pointCount);

  ConstructionOptions opt;
  opt.classPanels = controls.checked(Ctl::N7);
  opt.zeroColumn = controls.checked(Ctl::N0colomn1);
  opt.zeroToAll = controls.checked(Ctl::Res01231);
  opt.table1 = toTable1 ? &store.table1 : nullptr;
  opt.table2 = toTable2 ? &store.table2 : nullptr;
  // n is 0 when no "Npoint" item is selected. In that case observed stays null and the pattern
  // store is not asked for N = 0.
  const int n = lab_.selectedPointCount();
  const std::uint8_t* observed = n ? lab_.patterns.forN(n).data() : nullptr;
  ConstructionState& c = lab_.construction;
  // changed tells offerPanels whether the construction state moved since the last call.
  const bool changed = updateConstruction(n, observed, c, opt.classPanels);
  // The zero rows come after updateConstruction because they read the state it has just updated.
  if (toTable1) appendZeroRows(n, c, store.table1);
  if (toTable2) appendZeroRows(n, c, store.table2);
  offerPanels(n, observed, opt, changed);
  if (toTable1) saveTable("RT/rt1.dat", store.table1, writtenTable1_);
  if (toTable2) saveTable("RT/rt2.dat", store.table2, writtenTable2_);
  // The order matters: showCounts sets c.unionGain, which showBestTrial then shows and tests.
  showCounts();
  showBestTrial();
}

// The panels keep the text of an unchanged construction with the same
// options, unless something else has written into them since. Their text is
// made when it is shown or printed. Until then the tables it reads stay as
// this construction left them: the next write to them is the next scan,
// which is always followed by a construction that replaces this maker, or
// "Clear 93", which makes the text first.
void TableConstruction::offerPanels(int n, const std::uint8_t* observed, const ConstructionOptions& opt,
                                    bool changed) {
  ControlModel& controls = lab_.controls;
  // generations is left empty here. operator== ignores it, and the loop below compares each
  // generation separately.
  const PanelsShown shown{n, opt.classPanels, opt.zeroColumn, opt.zeroToAll, {}};
  // The text counts as current only if the construction is unchanged, N and the three options
  // equal the last offer, and no panel's text generation differs from the one recorded then.
  bool panelsCurrent = !changed && shown == panelsShown_;
  for (int i = 0; i < 6 && panelsCurrent; ++i)
    panelsCurrent = controls.textGeneration(kResultPanels[i]) == panelsShown_.generations[i];
  if (panelsCurrent) return;
  ConstructionState& construction = lab_.construction;
  // Registers a maker instead of building the text now. The lambda keeps the construction state by
  // reference and the options by value, so it reads that state as it stands when the text is made.
  controls.setPendingLines({kResultPanels[0], kResultPanels[1], kResultPanels[2], kResultPanels[3],
                            kResultPanels[4], kResultPanels[5]},
                           [&construction, n, observed, opt](ControlModel& panels) {
                             PanelTexts& texts = construction.panels;
                             buildPanelTexts(n, observed, construction, opt, texts);
                             for (int i = 0; i < 6; ++i)
                               panels.setLines(kResultPanels[i], std::move(texts.text[i]), texts.lines[i]);
                           });
  panelsShown_ = shown;
  // The generations are read after setPendingLines, so whatever that call leaves becomes the
  // baseline. Any later difference makes the next construction offer the panels again.
  for (int i = 0; i < 6; ++i) panelsShown_.generations[i] = controls.textGeneration(kResultPanels[i]);
}

// "N total", "RESULTS (Cr)" and "Res.".
void TableConstruction::showCounts() {
  ConstructionState& c = lab_.construction;
  lab_.setLabel(Ctl::Label138, lab_.test.trialCount);
  lab_.setLabel(Ctl::Label139, lab_.notReturnedRuns);
  lab_.setLabel(Ctl::Label156, c.total);
  // The total is widened to 64 bits before subtracting. For example, a total of 120 after 100
  // shows 20.
  lab_.setLabel(Ctl::Label58, std::int64_t{c.total} - c.previousTotal);
  // Stored only after being shown, so the next construction's delta counts from this one.
  c.previousTotal = c.total;
  static constexpr Ctl kValueLabels[6] = {Ctl::Label169, Ctl::Label170, Ctl::Label171,
                                          Ctl::Label173, Ctl::Label174, Ctl::Label175};
  for (int v = 0; v < 6; ++v) lab_.setLabel(kValueLabels[v], c.valueCounts[v]);
  static constexpr Ctl kUnionLabels[3] = {Ctl::Label140, Ctl::Label157, Ctl::Label158};
  static constexpr Ctl kDeltaLabels[3] = {Ctl::Label165, Ctl::Label166, Ctl::Label167};
  std::int32_t gain = 0;
  // gain sums the three union deltas. For example, unions 10, 4, 2 after 8, 4, 3 give deltas 2, 0,
  // -1 and a gain of 1.
  for (int u = 0; u < 3; ++u) {
    lab_.setLabel(kUnionLabels[u], c.unionCounts[u]);
    const std::int32_t delta = c.unionCounts[u] - c.previousUnionCounts[u];
    lab_.setLabel(kDeltaLabels[u], delta);
    gain += delta;
  }
  c.unionGain = gain;
  // Kept for the next construction's deltas, in the same way as previousTotal.
  c.previousUnionCounts = c.unionCounts;
}

// "Cnfrol": this trial's rows and seeds beside those of the trial that
// gained most, then the histograms of "Res.".
void TableConstruction::showBestTrial() {
  ConstructionState& c = lab_.construction;
  // markRows is widened before the 1 is added, so the label shows one more than markRows.
  const std::int64_t rows = std::int64_t{lab_.lattice.markRows} + 1;
  lab_.setLabel(Ctl::Label159, rows);
  lab_.setLabel(Ctl::Label160, c.bestRows);
  lab_.setLabel(Ctl::Label221, lab_.initial.bCellCount);
  lab_.setLabel(Ctl::Label223, c.bestSeedCount);
  // The best values are shown before the update below, so these labels show the previous best even
  // when this trial becomes the new best.
  lab_.setLabel(Ctl::Label222, c.unionGain);
  lab_.setLabel(Ctl::Label224, c.bestGain);
  // Any strictly positive gain replaces the best, even a smaller one. For example, a best of 5
  // followed by a gain of 2 makes 2 the best. A gain of 0 or less keeps it.
  if (c.unionGain > 0) {
    c.bestRows = static_cast<std::int32_t>(rows);
    c.bestSeedCount = lab_.initial.bCellCount;
    c.bestGain = c.unionGain;
  }
  static constexpr Ctl kOtherLabels[6] = {Ctl::Label168, Ctl::Label183, Ctl::Label184,
                                          Ctl::Label185, Ctl::Label186, Ctl::Label187};
  static constexpr Ctl kFirstLabels[6] = {Ctl::Label182, Ctl::Label188, Ctl::Label189,
                                          Ctl::Label190, Ctl::Label191, Ctl::Label192};
  for (int v = 0; v < 6; ++v) {
    lab_.setLabel(kOtherLabels[v], c.otherPointHistogram[v]);
    lab_.setLabel(kFirstLabels[v], c.firstPointHistogram[v]);
  }
  lab_.setLabel(Ctl::Label193, c.lastZeroFirstIsOne);
}

}  // namespace quorvan
