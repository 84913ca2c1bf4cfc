// The initial-line tools in the window: "Show initial" driven by its edits'
// object names, the save dialog of "Write RCA", the mouse over the diagram,
// the hidden pens and the picture reader on the real canvas.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QMouseEvent>
#include <QTest>

#include "form_fixture.h"
#include "windows/show_initial_window.h"

namespace {

using quorvan::Ctl;

// "Show initial" runs modally, so all the checks on the open window sit in the onNextModal
// callback, which runs while the action's trigger has not yet returned.
TEST_F(FormTest, ShowInitialOpensModallyAndItsEditsStoreAsTyped) {
  quorvan::Laboratory& lab = form_->lab();
  lab.initial.bCellList.positions[2] = 6;
  bool seen = false;
  onNextModal([&](QWidget* modal) {
    seen = true;
    EXPECT_EQ(modal, form_->showInitialWindow());
    EXPECT_EQ(modal->objectName(), "TForm3");
    EXPECT_EQ(modal->windowTitle(), "Show initial");
    EXPECT_EQ(modal->frameGeometry().size(), QSize(403, 437)) << "the outer size, frame included";
    EXPECT_EQ(modal->pos(), QPoint(444, 125));
    auto edit = [&](const char* name) { return modal->findChild<QLineEdit*>(name); };
    ASSERT_NE(edit("Form3Edit3"), nullptr);
    EXPECT_EQ(edit("Form3Edit1")->text(), "0");
    EXPECT_EQ(edit("Form3Edit2")->text(), "1");
    EXPECT_EQ(edit("Form3Edit11")->text(), "11");
    EXPECT_EQ(edit("Form3Edit26")->text(), "6");
    EXPECT_EQ(edit("Form3Edit3")->geometry().topLeft(), QPoint(40, 104));
    EXPECT_EQ(edit("Form3Edit35")->geometry().topLeft(), QPoint(312, 328));

    edit("Form3Edit3")->selectAll();
    // Typing stores at once, with no DO: 70000 is kept as 4464, which is 70000 − 65536, the value
    // wrapped to sixteen bits.
    QTest::keyClicks(edit("Form3Edit3"), "70000");
    EXPECT_EQ(lab.initial.cCellList.positions[0], 4464);
    edit("Form3Edit2")->selectAll();
    // The trailing "x" is dropped and the leading digits are kept, so the count becomes 12.
    QTest::keyClicks(edit("Form3Edit2"), "12x");
    EXPECT_EQ(lab.initial.bCellCount, 12);
    edit("Form3Edit26")->selectAll();
    QTest::keyClicks(edit("Form3Edit26"), "99");
    EXPECT_EQ(lab.initial.bCellList.positions[2], 6) << "no handler behind this edit";

    auto* doButton = modal->findChild<QPushButton*>("Form3Button1");
    ASSERT_NE(doButton, nullptr);
    EXPECT_EQ(doButton->text(), "DO");
    lab.lattice.stepCount = 5;
    // DO restarts the line, so the step count that was set to 5 just above goes back to 0.
    QTest::mouseClick(doButton, Qt::LeftButton);
    EXPECT_EQ(lab.lattice.stepCount, 0);
    EXPECT_EQ(statusText(), "0") << "the main window follows while the dialog is open";
    EXPECT_TRUE(modal->isVisible()) << "DO keeps the window open";
  });
  // trigger() returns only after the callback has run and the window has closed, so both `seen`
  // and the hidden state can be checked right after it.
  action("FShowinitial1")->trigger();
  ASSERT_TRUE(seen);
  EXPECT_FALSE(form_->showInitialWindow()->isVisible());

  // Opening again shows the bound values, not what was typed.
  onNextModal([&](QWidget* modal) {
    EXPECT_EQ(modal->findChild<QLineEdit*>("Form3Edit26")->text(), "6");
    // The wrapped 4464 shows here rather than 70000. Edit26 still shows 6, because the 99 typed
    // into it was never stored.
    EXPECT_EQ(modal->findChild<QLineEdit*>("Form3Edit3")->text(), "4464");
  });
  action("FShowinitial1")->trigger();
}

TEST_F(FormTest, WriteRcaSavesThroughTheSaveDialog) {
  const QString path = dir_.filePath("rca.dat");
  QString filter;
  onNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "SaveDialog1");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    filter = dialog->nameFilters().join(';');
    dialog->selectFile(path);
  });
  // Filling the example table with 1 makes every written byte '\1', so the file's contents and
  // length can be compared in one check.
  form_->lab().tools.exampleTable.fill(1);
  action("WriteRCA1")->trigger();
  EXPECT_EQ(filter, "*.dat");
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray(2250, '\1'));
  // The file is removed here, so the second save below starts with no file in place.
  written.remove();

  // A zero-delay single shot fires inside the dialog's own event loop. It names a file and then
  // cancels.
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      d->selectFile(QDir::temp().filePath("never.dat"));
      d->reject();
    }
  });
  action("WriteRCA1")->trigger();
  EXPECT_FALSE(QFile::exists(QDir::temp().filePath("never.dat"))) << "a cancelled dialog writes nothing";
}

TEST_F(FormTest, MouseOnTheBareDiagramEditsTheLineAndShowsWhereItIs) {
  quorvan::Laboratory& lab = form_->lab();
  Surface* surface = form_->surface();
  ASSERT_EQ(lab.lattice.directLine[0], quorvan::A);
  // (10, 10) falls in cell 0. A click moves the direct line's A on to B and leaves the dual line's
  // A as it was.
  QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(lab.lattice.directLine[0], quorvan::B);
  EXPECT_EQ(lab.lattice.dualLine[0], quorvan::A);

  // Cell 3 lies under "D Work": a press there is the group's, not the cell's.
  const quorvan::CellState under = lab.lattice.directLine[3];
  QWidget* dwork = widget("GroupBox16");
  // The surface point is mapped into the group's coordinates, so the press lands on the same
  // screen spot as the surface click below.
  QTest::mouseClick(dwork, Qt::LeftButton, {}, dwork->mapFrom(surface, QPoint(100, 10)));
  EXPECT_EQ(lab.lattice.directLine[3], under) << "passed on by the group";
  QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(100, 10));
  EXPECT_EQ(lab.lattice.directLine[3], under) << "sent to the surface under the group";

  // A move with no button held, as the pointer crosses the diagram.
  auto moveTo = [&](QWidget* w, QPoint p) {
    // A move event is sent by hand because QTest's mouse functions send no move that has no button
    // held.
    QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  };
  moveTo(surface, QPoint(40, 690));
  // Both coordinates are the pixel divided by 5: 40 / 5 = 8 and 690 / 5 = 138.
  EXPECT_EQ(find<QLabel>("LabelMouseX")->text(), "8");
  EXPECT_EQ(find<QLabel>("LabelMouseY")->text(), "138");
  moveTo(surface, QPoint(300, 300));  // over "D Work"
  EXPECT_EQ(find<QLabel>("LabelMouseX")->text(), "8") << "a move over a group is the group's";
  EXPECT_FALSE(widget("GroupBoxXY")->isVisible());
}

TEST_F(FormTest, PensSitInTheirHiddenGroupsInsideInitial) {
  // Each pen is named by its group, the group's title, its edit and its spinner.
  const struct {
    const char* group;
    const char* title;
    const char* edit;
    const char* spinner;
  } pens[] = {{"GroupBoxPenC", "C", "Edit3", "UpDown3"}, {"GroupBoxPenAfr", "Afr", "Edit4", "UpDown4"}};
  for (const auto& p : pens) {
    auto* group = find<QGroupBox>(p.group);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), p.title);
    EXPECT_EQ(group->parentWidget(), widget("GroupBox11"));
    EXPECT_TRUE(group->isHidden());
    EXPECT_EQ(widget(p.edit)->parentWidget(), group);
    EXPECT_EQ(widget(p.spinner)->parentWidget(), group);
  }
  EXPECT_EQ(find<QLineEdit>("Edit4")->text(), "5");
}

TEST_F(FormTest, PictureReaderPaintsTheBrightPixelsBlueOnTheCanvas) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath("data"));
  // The reader looks for the picture under data/ in the working directory.
  ASSERT_TRUE(QFile::copy(QUORVAN_DATA_DIR "/lab/data/1_1.BMP", dir_.filePath("data/1_1.BMP")));
  // QFile::copy carries the source's permissions over, so owner read and write are set to let the
  // copy be changed or removed.
  QFile::setPermissions(dir_.filePath("data/1_1.BMP"), QFile::ReadOwner | QFile::WriteOwner);
  // Only the top left 512 x 512 is kept, the area the picture can cover.
  const QImage before = form_->canvas().image().copy(0, 0, 512, 512);
  action("READFROMFILE1")->trigger();
  EXPECT_EQ(form_->canvas().image().copy(0, 0, 512, 512), before) << "the plain reader paints nothing";
  action("READFROMFILER1")->trigger();
  const QImage after = form_->canvas().image();
  // The delivered diagram's background (button face, blue 240) is bright:
  // its top left corner, the file's last row, turns blue.
  EXPECT_EQ(after.pixel(0, 0), qRgb(0, 0, 255));
  // (600, 600) lies outside the picture, so the button face stays there.
  EXPECT_EQ(after.pixel(600, 600), qRgb(240, 240, 240)) << "nothing beyond the picture";
}

}  // namespace
