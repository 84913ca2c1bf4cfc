// The Diagram window's "Run": the laboratory records every step of the run
// and the view shows and saves all of it, A cells included.
#include <QFileDialog>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "engine/step.h"
#include "form_fixture.h"
#include "windows/diagram_window.h"
#include "windows/run_picture.h"
#include "windows/run_view.h"

namespace {

using quorvan::Ctl;

class RunViewTest : public FormTest {
 protected:
  // Colour of cell q of a line (0 direct, 1 dual) in a picture of the run at
  // a pixel a cell.
  static int column(const quorvan::RunRecord& r, int line, int q) {
    return line == 0 ? q : r.cells() + kRunGap + q;
  }
  // Every cell of a picture row is the record's step, in its colour.
  static void expectRow(const QImage& picture, int y, const quorvan::RunRecord& r, std::int64_t row) {
    for (int line = 0; line < 2; ++line)
      for (int q = 0; q < r.cells(); ++q)
        ASSERT_EQ(picture.pixel(column(r, line, q), y), runColour(r.cell(row, line, q)))
            << "step " << row << " line " << line << " cell " << q;
  }
};

// A line of 60 cells that runs 2000 steps in one call, in the start-up
// feeding view with "Not Draw", where nothing is drawn: the record holds all
// 2001 steps as the step rule makes them, and the view, the status line and
// the saved picture show each of them.
TEST_F(RunViewTest, ARunOfTwoThousandStepsIsKeptWhole) {
  quorvan::Laboratory& lab = form_->lab();
  action("Diagram1")->trigger();
  DiagramWindow* diagram = form_->diagramWindow();
  QAction* run = action("DiagramRun");
  ASSERT_FALSE(run->isChecked()) << "clear at start-up";
  run->trigger();
  ASSERT_TRUE(lab.checked(Ctl::DiagramRun));
  ASSERT_TRUE(diagram->showsRun());

  auto* length = find<QLineEdit>("Edit1");
  length->setText("60");
  emit length->textEdited(length->text());
  button("Button58")->click();   // "Random", which starts the step timer
  button("Button140")->click();  // and stops it before its first tick
  ASSERT_EQ(lab.lattice.stepCount, 0);
  const auto replay = std::make_unique<quorvan::LatticeState>(lab.lattice);
  auto* steps = find<QLineEdit>("Edit2");
  steps->setText("2000");
  emit steps->textEdited(steps->text());
  button("Button2")->click();  // "n steps": one call of 2000 steps
  ASSERT_EQ(lab.lattice.stepCount, 2000) << "the line runs on";

  const quorvan::RunRecord& r = lab.runRecord;
  ASSERT_EQ(r.rows(), 2001);
  ASSERT_EQ(r.firstStep(), 0);
  ASSERT_EQ(r.cells(), 60);
  for (std::int64_t step = 0; step <= 2000; ++step) {
    if (step > 0) quorvan::stepLattice(*replay);
    for (int q = 0; q < 60; ++q) {
      ASSERT_EQ(r.cell(step, 0, q), replay->directLine[q]) << step << " " << q;
      ASSERT_EQ(r.cell(step, 1, q), replay->dualLine[q]) << step << " " << q;
    }
  }
  diagram->refresh();
  EXPECT_TRUE(diagram->statusText().startsWith("Step 2000     Run: steps 0..2000; 60 cells, direct | dual"))
      << diagram->statusText().toStdString();

  // Fit: the whole run in view, several steps a pixel row.
  action("DiagramFit")->trigger();
  RunView* view = diagram->runView();
  EXPECT_EQ(view->rowsInView(), std::make_pair(std::int64_t{0}, std::int64_t{2000}));
  EXPECT_GT(view->scale().stepsPerPixel, 1);

  // 1:1, scrolled to step 1000: a pixel a cell and a step, A cells in a
  // colour of their own.
  action("DiagramActualSize")->trigger();
  view->verticalScrollBar()->setValue(1000);
  ASSERT_EQ(view->rowsInView().first, 1000);
  const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (int y : {0, 1, 100}) expectRow(shown, y, r, 1000 + y);
  EXPECT_NE(runColour(quorvan::A), shown.pixel(shown.width() - 1, 0)) << "A is not the surroundings";
  EXPECT_NE(runColour(quorvan::A), qRgb(240, 240, 240)) << "nor the window's background";

  // "Save picture" writes the run at a pixel a cell and a step.
  const QString path = dir_.filePath("run.png");
  onNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->selectedNameFilter().startsWith("The whole run, 124 x 2001 pixels"))
        << dialog->selectedNameFilter().toStdString();
    dialog->selectFile(path);
  });
  action("DiagramSavePicture")->trigger();
  QImage picture;
  ASSERT_TRUE(picture.load(path));
  ASSERT_EQ(picture.size(), QSize(124, 2001));
  picture = picture.convertToFormat(QImage::Format_RGB32);
  for (int step = 0; step <= 2000; ++step) expectRow(picture, step, r, step);

  // Clearing "Run" lets the record go and shows the drawing again.
  run->trigger();
  EXPECT_FALSE(lab.checked(Ctl::DiagramRun));
  EXPECT_FALSE(diagram->showsRun());
  EXPECT_EQ(r.rows(), 0);
}

// With "Run" checked the step handler takes the cell-by-cell route; the
// automatic test leaves the same table and labels either way, and the
// record holds the last trial from its first step.
TEST_F(RunViewTest, RecordingChangesNoResultOfTheTest) {
  const auto runTest = [](TForm1& form, bool record) {
    if (record) form.findChild<QAction*>("DiagramRun")->trigger();
    form.findChild<QPushButton*>("Button125")->click();
    quorvan::TimerScheduler timers(form.lab());
    timers.run(10'000'000, [&] { return form.lab().analysesRun >= 40; });
    form.sync();
  };
  runTest(*form_, true);
  quorvan::testing_support::ScratchDir otherDir;
  quorvan::LabEnvironment env;
  env.workDir = otherDir.string();
  TForm1 other(std::move(env));
  other.show();
  runTest(other, false);

  const quorvan::LabSummary a = form_->lab().summary(), b = other.lab().summary();
  EXPECT_EQ(a.valueCounts, b.valueCounts);
  EXPECT_EQ(a.unionCounts, b.unionCounts);
  EXPECT_EQ(a.notReturned, b.notReturned);
  EXPECT_EQ(form_->lab().lattice.stepCallCount, other.lab().lattice.stepCallCount);
  EXPECT_EQ(form_->lab().generator.randomState, other.lab().generator.randomState);
  for (int i = 0; i < quorvan::kControlCount; ++i) {
    const auto id = static_cast<Ctl>(i);
    if (quorvan::controlKind(id) != quorvan::Kind::Label) continue;
    EXPECT_EQ(form_->lab().controls.text(id), other.lab().controls.text(id)) << quorvan::controlName(id);
  }
  const quorvan::RunRecord& r = form_->lab().runRecord;
  EXPECT_EQ(r.firstStep(), 0);
  EXPECT_EQ(r.lastStep(), form_->lab().lattice.stepCount);
  EXPECT_EQ(other.lab().runRecord.rows(), 0) << "nothing kept without \"Run\"";
}

// A run longer than a picture may be: several pictures of 16000 steps, or
// one of several steps a pixel row, each cell's colours then mixed.
TEST(RunPicture, LongRunsSplitOrScaleUnderTheReadersLimit) {
  const auto s = std::make_unique<quorvan::LatticeState>();
  s->lineLength = 5;
  quorvan::RunRecord r;
  for (std::int32_t step = 0; step < 40'000; ++step) {
    s->stepCount = step;
    for (int q = 0; q < 5; ++q) {
      s->directLine[q] = static_cast<quorvan::CellState>((step / (q + 1)) % 3);
      s->dualLine[q] = step % 997 == q ? quorvan::C : quorvan::A;
    }
    r.take(*s);
  }
  quorvan::testing_support::ScratchDir dir;
  const QString path = QString::fromStdString((dir / "long.png").string());

  const SavedRun split = saveRunPictures(r, path, true);
  ASSERT_TRUE(split.error.isEmpty()) << split.error.toStdString();
  ASSERT_EQ(split.paths.size(), 3);
  EXPECT_TRUE(split.paths[0].endsWith("long-1.png"));
  const int heights[] = {16000, 16000, 8000};
  for (int i = 0; i < 3; ++i) {
    QImage part;
    ASSERT_TRUE(part.load(split.paths[i]));
    ASSERT_EQ(part.size(), QSize(14, heights[i]));
    part = part.convertToFormat(QImage::Format_RGB32);
    for (int y : {0, 1, heights[i] - 1})
      for (int q = 0; q < 5; ++q) {
        EXPECT_EQ(part.pixel(q, y), runColour(r.cell(i * 16000 + y, 0, q)));
        EXPECT_EQ(part.pixel(5 + kRunGap + q, y), runColour(r.cell(i * 16000 + y, 1, q)));
      }
  }

  const SavedRun one = saveRunPictures(r, path, false);
  ASSERT_EQ(one.paths, QStringList{path});
  QImage scaled;
  ASSERT_TRUE(scaled.load(path));
  EXPECT_EQ(scaled.size(), QSize(14, 13334)) << "three steps a row";
  scaled = scaled.convertToFormat(QImage::Format_RGB32);
  for (int y : {0, 332, 333, 13333}) {
    std::uint32_t counts[40] = {};
    r.tally(3 * y, 3 * y + 3, counts);
    for (int q = 0; q < 5; ++q) {
      EXPECT_EQ(scaled.pixel(q, y), runMixture(&counts[4 * q])) << y << " " << q;
      EXPECT_EQ(scaled.pixel(5 + kRunGap + q, y), runMixture(&counts[4 * (5 + q)])) << y << " " << q;
    }
  }
  // Step 997 of the dual line's cell 0, one C among three steps.
  const std::uint32_t oneC[4] = {1, 0, 2, 0};
  EXPECT_EQ(scaled.pixel(5 + kRunGap + 0, 332), runMixture(oneC));
  EXPECT_NE(runMixture(oneC), runColour(quorvan::A));
  const std::uint32_t allA[4] = {0, 0, 3, 0};
  EXPECT_EQ(runMixture(allA), runColour(quorvan::A));
}

}  // namespace
