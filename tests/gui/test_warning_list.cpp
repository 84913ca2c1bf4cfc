// View 2 > "Warnings in a list": the warnings in a window that waits for
// nobody, instead of one modal box each.
#include <QAbstractItemModel>
#include <QMessageBox>
#include <QTest>
#include <QTreeView>

#include "form_fixture.h"
#include "lab/scheduler.h"
#include "windows/warning_list_window.h"

namespace {

using quorvan::Ctl;

// Left 1, left 3 and right 1: the mask whose runs contradict N points
// early, at N = 4 in the very first trial.
void contradictingMask(TForm1& form) {
  form.findChild<QCheckBox*>("CheckBox5")->click();
  form.findChild<QCheckBox*>("CheckBox4")->click();
}

// Fires the form's own timer slots in the scheduler's time until `trials`
// trials have been analysed, as the paced window would.
void runTrials(TForm1& form, std::int64_t trials) {
  quorvan::TimerScheduler timers(form.lab(), [&](Ctl timer) {
    const std::string slot = std::string(quorvan::controlName(timer)) + "Timer";
    QMetaObject::invokeMethod(&form, slot.c_str());
  });
  timers.run(10'000'000, [&] { return form.lab().analysesRun >= trials; });
}

// Every text the boxes show, in their order, for the first trials at N = 9;
// then the same in a window with the list at full speed: the list's
// warnings of those trials are the boxes' texts, numbered from 1.
TEST_F(FormTest, WarningsInAListAreWhatTheBoxesShowInOrder) {
  constexpr std::int64_t kTrials = 6;
  QStringList boxes;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxes << box->text();
      box->accept();
    }
  });
  closer.start(0);
  contradictingMask(*form_);
  form_->lab().userSelect(Ctl::RadioGroup15, 6);  // N = 9
  button("Button125")->click();
  runTrials(*form_, kTrials);
  closer.stop();
  ASSERT_GT(boxes.size(), 2);
  ASSERT_EQ(form_->lab().warningCount, boxes.size());

  quorvan::testing_support::ScratchDir otherDir;
  quorvan::LabEnvironment env;
  env.workDir = otherDir.string();
  TForm1 other(std::move(env));
  other.show();
  QAction* item = other.findChild<QAction*>("Warningsinalist1");
  ASSERT_TRUE(item->isCheckable());
  ASSERT_FALSE(item->isChecked()) << "clear at start-up";
  item->trigger();
  WarningListWindow* list = other.warningListWindow();
  EXPECT_TRUE(list->isVisible()) << "the list comes up with its mark";
  EXPECT_FALSE(list->isModal());
  other.findChild<QAction*>("FullSpeed1")->trigger();
  contradictingMask(other);
  other.lab().userSelect(Ctl::RadioGroup15, 6);
  bool modal = false;
  closer.disconnect();
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      modal = true;
      w->close();
    }
  });
  closer.start(0);
  other.findChild<QPushButton*>("Button125")->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return other.lab().analysesRun >= kTrials; }, 60000));
  other.findChild<QPushButton*>("Button126")->click();
  EXPECT_FALSE(modal) << "no box while the list takes the warnings";

  QStringList listed;
  std::int64_t number = 0;
  for (const quorvan::WarningNote& n : list->notes()) {
    EXPECT_EQ(n.number, ++number);
    if (n.trial <= kTrials) listed << QString::fromStdString(n.text);
  }
  EXPECT_EQ(listed, boxes);
  // The view shows them as rows: number, trial, text.
  QAbstractItemModel* rows = list->findChild<QTreeView*>("WarningListView")->model();
  ASSERT_EQ(rows->rowCount(), int(list->notes().size()));
  EXPECT_EQ(rows->index(0, 0).data().toString(), "1");
  EXPECT_EQ(rows->index(0, 1).data().toString(), QString::number(list->notes()[0].trial));
  EXPECT_EQ(rows->index(0, 2).data().toString(), boxes[0]);
}

// At N = 4 the first contradiction halts the test, list or box: the timers
// go off, "Stop" stays enabled, and the list's row and status line say so.
TEST_F(FormTest, WarningsInAListStillHaltTheFourPointTest) {
  action("Warningsinalist1")->trigger();
  action("FullSpeed1")->trigger();
  contradictingMask(*form_);
  ASSERT_EQ(form_->lab().selectedPointCount(), 4);
  quorvan::Laboratory& lab = form_->lab();
  button("Button125")->click();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !lab.timerEnabled(Ctl::Timer1) && !lab.timerEnabled(Ctl::Timer11); }, 20000));
  QTest::qWait(50);
  EXPECT_EQ(lab.analysesRun, 1);
  EXPECT_TRUE(lab.test.testRunning) << "halted, not stopped";
  EXPECT_TRUE(button("Button126")->isEnabled());
  WarningListWindow* list = form_->warningListWindow();
  ASSERT_EQ(list->notes().size(), 1u);
  EXPECT_TRUE(list->notes()[0].haltedTest);
  EXPECT_EQ(list->notes()[0].trial, 1);
  EXPECT_NE(list->notes()[0].text.find("AMBIGUITY!!!"), std::string::npos);
  QAbstractItemModel* rows = list->findChild<QTreeView*>("WarningListView")->model();
  EXPECT_EQ(rows->index(0, 3).data().toString(), "the test halted here (N = 4)");
  EXPECT_EQ(list->statusText(), "1 warning; the test halted at warning 1 (trial 1)");

  // Cleared, the item gives the warnings back to the boxes.
  action("Warningsinalist1")->trigger();
  bool boxed = false;
  onNextModal([&](QWidget* modal) { boxed = qobject_cast<QMessageBox*>(modal) != nullptr; });
  lab.warn("IS AMB 1");
  EXPECT_TRUE(boxed);
  EXPECT_EQ(list->notes().size(), 1u);
}

}  // namespace
