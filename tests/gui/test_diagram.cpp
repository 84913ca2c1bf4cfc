// The window for a researcher: the Diagram window over the whole canvas,
// pictures of the drawing, the panels' "Copy", and what the controls say
// about themselves.
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "formats/table_formats.h"
#include "form_fixture.h"
#include "windows/diagram_window.h"

namespace {

constexpr QRgb kFace = qRgb(240, 240, 240);
constexpr QRgb kRed = qRgb(255, 0, 0);

// What the Diagram window's view shows, in its own pixels.
QImage shown(DiagramWindow* diagram) {
  diagram->refresh();
  QWidget* viewport = diagram->view()->viewport();
  return viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(FormTest, DiagramWindowShowsWhatIsDrawnBeyondTheMainWindow) {
  // A square far right of and below anything the main window can show,
  // and a dot further out still.
  form_->canvas().fillRect({1500, 1200, 1540, 1240}, quorvan::kRed);
  form_->canvas().pixel(2599, 1999, quorvan::kBlue);
  form_->sync();
  ASSERT_EQ(form_->canvas().size(), QSize(2600, 2000)) << "the canvas keeps what is drawn beyond the window";
  ASSERT_GT(1500, form_->surface()->width());

  QAction* item = action("Diagram1");
  EXPECT_EQ(find<QMenu>("MenuView")->actions().last(), item) << "the View menu's last item";
  item->trigger();
  DiagramWindow* diagram = form_->diagramWindow();
  ASSERT_TRUE(diagram->isVisible());
  EXPECT_FALSE(diagram->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(form_->isEnabled()) << "the main window still answers";

  // Opened whole: the square is in view, scaled.
  EXPECT_EQ(diagram->fit(), DiagramWindow::Fit::Whole);
  EXPECT_LT(diagram->zoom(), 1.0);
  const double z = diagram->zoom();
  QImage view = shown(diagram);
  EXPECT_EQ(view.pixel(int(1520 * z), int(1220 * z)), kRed);
  EXPECT_EQ(view.pixel(int(700 * z), int(700 * z)), kFace);
  EXPECT_NE(view.pixel(int(2600 * z) + 4, 10), kFace) << "beside the drawing is not the drawing";

  // 1:1, scrolled to the square: pixel for pixel.
  action("DiagramActualSize")->trigger();
  EXPECT_EQ(diagram->zoom(), 1.0);
  diagram->view()->horizontalScrollBar()->setValue(1400);
  diagram->view()->verticalScrollBar()->setValue(1100);
  view = shown(diagram);
  EXPECT_EQ(diagram->visiblePart().topLeft(), QPoint(1400, 1100));
  for (int d : {0, 20, 39}) EXPECT_EQ(view.pixel(100 + d, 100 + d), kRed) << d;
  EXPECT_EQ(view.pixel(99, 120), kFace);
  EXPECT_EQ(view.pixel(140, 120), kFace);

  // Steps of zoom in and out, and back to the whole drawing.
  action("DiagramZoomIn")->trigger();
  EXPECT_GT(diagram->zoom(), 1.0);
  action("DiagramZoomOut")->trigger();
  action("DiagramZoomOut")->trigger();
  EXPECT_LT(diagram->zoom(), 1.0);
  EXPECT_EQ(diagram->fit(), DiagramWindow::Fit::None);
  action("DiagramFit")->trigger();
  EXPECT_EQ(diagram->fit(), DiagramWindow::Fit::Whole);
  EXPECT_EQ(diagram->visiblePart(), QRect(0, 0, 2600, 2000));
}

TEST_F(FormTest, DiagramWindowFollowsTheRunAndShowsItsStep) {
  // The ordinary view, a row a step downwards, of a line of 20 that goes
  // on for more than forty steps.
  box("CheckBox33")->click();
  auto* length = find<QLineEdit>("Edit1");
  length->selectAll();
  QTest::keyClicks(length, "20");
  button("Button58")->click();  // "Random"
  action("Diagram1")->trigger();
  DiagramWindow* diagram = form_->diagramWindow();
  action("DiagramActualSize")->trigger();
  ASSERT_TRUE(action("DiagramFollow")->isChecked());
  for (int i = 0; i < 40; ++i) button("Button1")->click();  // "One st." forty times
  const auto& lattice = form_->lab().lattice;
  ASSERT_EQ(lattice.stepCount, 40);
  EXPECT_EQ(form_->canvas().size(), QSize(1032, 41 * 30)) << "row 40 ends at 1230";
  const QImage view = shown(diagram);
  EXPECT_TRUE(diagram->statusText().startsWith("Step 40")) << diagram->statusText().toStdString();
  // The newest row is in view at the bottom, cell for cell as drawn.
  const QRect part = diagram->visiblePart();
  EXPECT_EQ(part.bottom(), 41 * 30 - 1);
  const QImage& drawn = form_->canvas().image();
  int seen = 0;
  for (int q = 0; q < lattice.lineLength; ++q) {
    const QPoint at(30 * q + 5, 40 * 30 + 5);
    if (!part.contains(at)) continue;
    EXPECT_EQ(view.pixel(at - part.topLeft()), drawn.pixel(at)) << q;
    ++seen;
  }
  EXPECT_GT(seen, 10);

  // The next "Random" starts a new drawing: what lay beyond the window goes.
  button("Button58")->click();
  EXPECT_EQ(form_->canvas().size(), QSize(1032, 800));
  diagram->refresh();
  EXPECT_TRUE(diagram->statusText().startsWith("Step 0")) << diagram->statusText().toStdString();

  // The status line says why a feeding view shows nothing.
  box("CheckBox33")->click();
  diagram->refresh();
  EXPECT_TRUE(diagram->statusText().contains("\"Not Draw\" is checked"))
      << diagram->statusText().toStdString();
}

class PictureTest : public FormTest {
 protected:
  // Answers the next save dialog with `path` and the filter whose text
  // starts with `filter`.
  static void answerSaveDialog(const QString& path, const QString& filter) {
    onNextModal([path, filter](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->objectName(), "SavePictureDialog");
      EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
      for (const QString& f : dialog->nameFilters())
        if (f.startsWith(filter)) dialog->selectNameFilter(f);
      EXPECT_TRUE(dialog->selectedNameFilter().startsWith(filter))
          << dialog->nameFilters().join("; ").toStdString();
      dialog->selectFile(path);
    });
  }
};

TEST_F(PictureTest, SavedPictureHasTheDrawingsSizeAndPixels) {
  form_->canvas().fillRect({1100, 900, 1160, 960}, quorvan::kBlue);
  form_->canvas().pixel(1200, 990, quorvan::kGreen);
  form_->sync();
  const QImage drawing = form_->canvas().image().copy();
  ASSERT_EQ(drawing.size(), QSize(1201, 991));

  const QString whole = dir_.filePath("whole.png");
  answerSaveDialog(whole, "Whole drawing");
  action("Savepicture1")->trigger();
  QImage picture;
  ASSERT_TRUE(picture.load(whole));
  EXPECT_EQ(picture.size(), drawing.size());
  EXPECT_TRUE(picture.convertToFormat(drawing.format()) == drawing);
  EXPECT_TRUE(statusText().contains("whole.png")) << statusText().toStdString();

  // The main window's visible part: the canvas under its client area.
  const QString visible = dir_.filePath("visible");
  answerSaveDialog(visible, "Visible part");
  action("Savepicture1")->trigger();
  ASSERT_TRUE(picture.load(visible + ".png")) << "the suffix is added";
  EXPECT_EQ(picture.convertToFormat(drawing.format()),
            drawing.copy(QRect(QPoint(0, 0), form_->surface()->size())));

  // The Diagram window's visible part, at 1:1 and scrolled.
  action("Diagram1")->trigger();
  DiagramWindow* diagram = form_->diagramWindow();
  action("DiagramActualSize")->trigger();
  diagram->view()->horizontalScrollBar()->setValue(300);
  diagram->view()->verticalScrollBar()->setValue(300);
  const QRect part = diagram->visiblePart();
  ASSERT_EQ(part.topLeft(), QPoint(300, 300));
  const QString inView = dir_.filePath("in_view.png");
  answerSaveDialog(inView, "Visible part");
  action("DiagramSavePicture")->trigger();
  ASSERT_TRUE(picture.load(inView));
  EXPECT_EQ(picture.convertToFormat(drawing.format()), drawing.copy(part));
}

TEST_F(FormTest, PanelCopyPutsThePanelsTextOnTheClipboard) {
  auto* panel = find<QPlainTextEdit>("RichEdit4");
  form_->lab().controls.setLines(quorvan::Ctl::RichEdit4, "  0   -1  2  1  1\n  1  1  1  1  3", 2);
  form_->sync();
  QGuiApplication::clipboard()->clear();
  // A right click: the panel's menu pops up; "Copy" takes the whole text.
  emit panel->customContextMenuRequested(QPoint(10, 10));
  auto* menu = panel->findChild<QMenu*>("PanelMenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  auto* copy = menu->findChild<QAction*>("PanelCopy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), "Copy");
  copy->trigger();
  menu->close();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), panel->toPlainText());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "  0   -1  2  1  1\n  1  1  1  1  3");
  for (const char* name : {"RichEdit5", "RichEdit6", "RichEdit7", "RichEdit8", "RichEdit9"})
    EXPECT_EQ(find<QPlainTextEdit>(name)->contextMenuPolicy(), Qt::CustomContextMenu) << name;
}

// A table panel's menu and the File menu export a table through the save
// dialog, in the format the name's ending says.
TEST_F(FormTest, PanelsAndTheFileMenuExportTables) {
  quorvan::Laboratory& lab = form_->lab();
  lab.store.table2.rowCount = 1;
  lab.store.table2.rows[0][0] = 2;
  auto* panel = find<QPlainTextEdit>("RichEdit5");
  emit panel->customContextMenuRequested(QPoint(10, 10));
  auto* menu = panel->findChild<QMenu*>("PanelMenu");
  ASSERT_NE(menu, nullptr);
  auto* exportTable2 = menu->findChild<QAction*>("PanelExportTable2");
  ASSERT_NE(exportTable2, nullptr);
  EXPECT_EQ(exportTable2->text(), "Export table 2...");
  const QString csv = dir_.filePath("t2.csv");
  QString filter;
  onNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    filter = dialog->nameFilters().join(';');
    dialog->selectFile(csv);
  });
  // A click on the item closes the popup before the dialog opens.
  menu->hide();
  exportTable2->trigger();
  menu->close();
  EXPECT_EQ(filter, "Tables (*.csv *.json *.dat)");
  QFile written(csv);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll().toStdString(), quorvan::tableCsv(quorvan::imageOfTable(lab.geometry, lab.store.table2)));

  EXPECT_EQ(action("ExportTableU")->text(), "Export table U...");
  const QString json = dir_.filePath("u.json");
  // The dialog is the one used above: its name field still has the focus,
  // where selectFile() leaves the text alone, so the name is typed there.
  onNextModal([&](QWidget* modal) {
    auto* name = modal->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(json);
  });
  action("ExportTableU")->trigger();
  QFile u(json);
  ASSERT_TRUE(u.open(QIODevice::ReadOnly));
  EXPECT_EQ(u.readAll().toStdString(), quorvan::tableJson(quorvan::imageOfTable(lab.geometry, lab.store.tableU)));
}

TEST_F(FormTest, ControlsWhoseCaptionsDoNotSayCarryToolTips) {
  for (const char* name :
       {"Button7",    "Button140",  "Button57",   "Button72",  "CheckBox1",  "CheckBox2",        "CheckBox29",
        "CheckBox30", "CheckBox31", "CheckBox32", "Edit48",    "CheckBox34", "CheckBox35",       "CheckBox42",
        "CheckBox38", "Button16",   "Label278",   "Button126", "CheckBox43", "LabelNotReturned", "Label139"})
    EXPECT_FALSE(widget(name)->toolTip().isEmpty()) << name;
  EXPECT_NE(widget("Button7")->toolTip(), widget("Button140")->toolTip()) << "the two Stop";
  EXPECT_NE(widget("Button57")->toolTip(), widget("Button72")->toolTip()) << "the two -";
  // The caption "C=" says what its edit says.
  QLabel* caption = nullptr;
  for (QLabel* l : widget("GroupBox17")->findChildren<QLabel*>())
    if (l->text() == "C=") caption = l;
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->toolTip(), widget("Edit48")->toolTip());
  EXPECT_TRUE(caption->toolTip().contains("Not. ret"));
}

TEST_F(FormTest, TitleStripsOfTheGroupsOverTheDiagramAreOpaque) {
  form_->canvas().fillRect({0, 0, 1032, 800}, quorvan::kRed);
  form_->sync();
  // As the main window paints itself: a group alone would be grabbed on
  // its own background, not on the diagram.
  const QImage window = form_->centralWidget()->grab().toImage();
  for (const char* name : {"GroupBox16", "GroupBox5", "GroupBox2", "GroupBox11"}) {
    const QRect g = widget(name)->geometry();
    // The top row of the strip that carries the title, at both ends.
    for (int x : {g.left() + 1, g.right() - 1})
      EXPECT_NE(window.pixel(x, g.top() + 1), kRed) << name << " at " << x;
  }
}

TEST_F(FormTest, HelpF1IsACheckMarkItemClearAtStartUp) {
  QAction* f1 = action("F11");
  EXPECT_TRUE(f1->isCheckable());
  EXPECT_FALSE(f1->isChecked());
  QString text;
  onNextModal([&](QWidget* modal) {
    if (auto* t = modal->findChild<QPlainTextEdit*>("HelpText")) text = t->toPlainText();
  });
  f1->trigger();
  EXPECT_FALSE(f1->isChecked()) << "opening the help leaves the mark clear";
  // The page says how to see a run, what the cut-off is and where files go.
  for (const char* words : {"Not Draw", "View > Diagram", "View > Main Panel", "C=", "Not. ret", "RT/rt1.dat",
                            "CA/ca5.dat", "working directory", "Save picture"})
    EXPECT_TRUE(text.contains(words)) << words;
}

// The note stands beside the step count for a few seconds, never over it.
TEST_F(FormTest, ClickOnResultsSaysHowToGetTheMenusBack) {
  const QString count = statusText();
  QMetaObject::invokeMethod(form_.get(), "GroupBox5Click");
  auto* note = find<QLabel>("StatusNote");
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->text().contains("restarts")) << note->text().toStdString();
  EXPECT_TRUE(note->text().contains("File2")) << note->text().toStdString();
  EXPECT_EQ(statusText(), count);
  auto* timer = find<QTimer>("NoteTimer");
  EXPECT_TRUE(timer->isActive());
  EXPECT_GE(timer->interval(), 3000) << "long enough to read";
  timer->start(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !note->isVisible(); }, 5000)) << "the note goes after a while";
  EXPECT_EQ(statusText(), count);
}

TEST_F(FormTest, CheckLabelBelongsToTheHiddenTheoryGroup) {
  QWidget* check = widget("LabelCheck");
  EXPECT_EQ(check->parentWidget(), widget("GroupBoxTheory"));
  EXPECT_FALSE(check->isVisible());
  EXPECT_EQ(find<QLabel>("LabelCheck")->text(), "X") << "the random line wrote it";
  EXPECT_EQ(find<QLabel>("LabelCheckCaption")->text(), "Check");
  for (QLabel* l : widget("GroupBox5")->findChildren<QLabel*>())
    EXPECT_NE(l->text().toLower(), "check") << "no row of \"Results\" is captioned check";
}

}  // namespace
