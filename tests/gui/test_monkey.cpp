// A monkey at the window: every edit of the main window and of "Show
// initial" gets hostile texts, then every button, menu item, check box,
// radio item and spinner arrow is used once, then the timers run. Whatever
// the window opens modally (a warning, a file dialog, "Show initial", the
// chart, help) is closed again by a watcher, as a hurried user would. The
// records must stay inside their arrays, and the working directory must
// keep its files at their sizes (nothing created, nothing shortened).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/group_widgets.h"
#include "app/surface.h"
#include "app/tform1.h"
#include "app/updown.h"
#include "initial/tool_files.h"
#include "lab/control_model.h"
#include "lab/working_dir.h"
#include "support/scratch_dir.h"
#include "windows/show_initial_window.h"

namespace {

using quorvan::Ctl;
using quorvan::Kind;

QStringList nastyTexts() {
  return {"",
          "-",
          "-1",
          "-2147483648",
          "-99999999999999999999",
          "2147483647",
          "2147483648",
          "99999999999999999999",
          "1e308",
          " 7 ",
          "0x10",
          QString::fromUtf8("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"),
          QString(5000, QChar('9')),
          QString(3000, QChar('x'))};
}

// Types each text into the edit as a user pasting it over the old one does
// (the window listens to textEdited, which setText does not send).
void typeAll(QLineEdit* edit) {
  for (const QString& text : nastyTexts()) {
    if (!edit->isEnabled()) return;
    edit->selectAll();
    if (text.isEmpty())
      edit->del();
    else
      edit->insert(text);
  }
}

bool isMonkeyed(const QObject* o) {
  return !o->objectName().isEmpty() && quorvan::controlByName(o->objectName().toStdString()).has_value();
}

class Monkey : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(quorvan::prepareWorkingDirectory(dir_.string(), &why)) << why;
    for (const auto& e : quorvan::workingDirectorySkeleton())
      if (std::string_view(e.path).back() != '/') sizes_[e.path] = e.size;

    quorvan::LabEnvironment env;
    env.workDir = dir_.string();
    form_ = std::make_unique<TForm1>(std::move(env));
    form_->show();
    // Whatever comes up modally goes away again: a "Show initial" gets the
    // monkey first, every other window and box is simply closed.
    closer_.setInterval(2);
    QObject::connect(&closer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || closing_) return;
      closing_ = true;
      if (modal == form_->showInitialWindow() && !initialDone_) {
        initialDone_ = true;
        for (QLineEdit* e : modal->findChildren<QLineEdit*>()) typeAll(e);
        for (QPushButton* b : modal->findChildren<QPushButton*>())
          if (b->isEnabled()) b->click();
      }
      ++modals_;
      if (auto* d = qobject_cast<QDialog*>(modal))
        d->reject();
      else
        modal->close();
      closing_ = false;
    });
    closer_.start();
  }
  void TearDown() override {
    closer_.stop();
    form_.reset();
  }

  void expectInsideArrays() {
    const quorvan::Laboratory& lab = form_->lab();
    const quorvan::LatticeState& s = lab.lattice;
    EXPECT_GE(s.lineLength, 0);
    EXPECT_LE(s.lineLength, quorvan::MaxLength);
    for (int q = 0; q < s.cells(); ++q) {
      EXPECT_LE(s.directLine[q], quorvan::A) << q;
      EXPECT_LE(s.dualLine[q], quorvan::A) << q;
    }
    for (const quorvan::ResolutionTable* t : {&lab.store.table1, &lab.store.table2, &lab.store.tableU}) {
      EXPECT_GE(t->columnCount, 0);
      EXPECT_LE(t->columnCount, quorvan::TableColumns);
      EXPECT_GE(t->rowCount, 0);
      EXPECT_LE(t->rowCount, quorvan::TableRows);
    }
    EXPECT_LE(lab.lattice.stepsPerCall, 1'000'000);
  }

  void expectFilesKept() {
    namespace fs = std::filesystem;
    const fs::path root = dir_.string();
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_directory()) continue;
      const std::string rel = fs::relative(entry.path(), root).string();
      const auto known = sizes_.find(rel);
      if (known == sizes_.end()) {
        ADD_FAILURE() << "a file appeared: " << rel;
        continue;
      }
      if (rel == "examp/Exr.dat")
        EXPECT_EQ(entry.file_size(), quorvan::ExampleTableSize);
      else
        EXPECT_EQ(entry.file_size(), known->second) << rel;
    }
  }

  quorvan::testing_support::ScratchDir dir_;
  std::unique_ptr<TForm1> form_;
  std::map<std::string, std::uintmax_t> sizes_;
  QTimer closer_;
  bool closing_ = false;
  bool initialDone_ = false;
  int modals_ = 0;
};

TEST_F(Monkey, NastyTextsEveryControlThenTheTimers) {
  // 1. Every edit of the main window, hidden ones included.
  for (QLineEdit* e : form_->findChildren<QLineEdit*>())
    if (isMonkeyed(e) && e->window() == form_.get()) typeAll(e);
  expectInsideArrays();

  // 2. "Show initial": the watcher types into its edits and presses DO.
  form_->findChild<QAction*>("FShowinitial1")->trigger();
  EXPECT_TRUE(initialDone_);
  expectInsideArrays();

  // 3. Every control once, in the window's own order. The step length and
  //    the steps per call keep the hostile values typed above.
  for (QAbstractButton* b : form_->findChildren<QAbstractButton*>()) {
    if (!b->isEnabled() || b->window() != form_.get()) continue;
    if (qobject_cast<QRadioButton*>(b) || isMonkeyed(b)) b->click();
  }
  for (QAction* a : form_->findChildren<QAction*>())
    if (a->isEnabled() && !a->menu() && (isMonkeyed(a) || a->objectName().startsWith("Library_")))
      a->trigger();
  for (UpDown* u : form_->findChildren<UpDown*>()) {
    u->upButton()->click();
    u->downButton()->click();
  }
  if (auto* results = form_->findChild<ClickableGroupBox*>("GroupBox5")) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(results, &release);
  }
  expectInsideArrays();

  // 4. The timers: a run, the automatic test and the batch, each for a
  //    moment of real time.
  for (const char* start : {"Button58", "Button6", "Button125"}) {
    auto* b = form_->findChild<QPushButton*>(start);
    ASSERT_NE(b, nullptr) << start;
    if (b->isEnabled()) b->click();
  }
  QTest::qWait(1500);
  form_->findChild<QAction*>("Timer101")->trigger();
  QTest::qWait(500);
  for (const char* stop : {"Button7", "Button126"}) form_->findChild<QPushButton*>(stop)->click();
  QTest::qWait(20);

  expectInsideArrays();
  expectFilesKept();
  EXPECT_GT(modals_, 0) << "the chart, help and \"Show initial\" open modally";
}

}  // namespace
