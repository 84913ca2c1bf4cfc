// "Full speed": the window's timers fired by the laboratory's scheduler in
// bursts, with the same results as the paced window and quorvan-lab.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTest>
#include <fstream>

#include "form_fixture.h"
#include "lab/working_dir.h"
#include "support/run_lab.h"

namespace {

using namespace quorvan::testing_support;
using quorvan::Ctl;

// The window over a prepared working directory, so that the tables are
// written as the headless front end writes them.
class FullSpeedTest : public FormTest {
 protected:
  void SetUp() override {
    quorvan::prepareWorkingDirectory(scratch_.string());
    FormTest::SetUp();
  }
  QString rateText() { return find<QLabel>("FullSpeedRate")->text(); }
};

TEST_F(FullSpeedTest, TablesFilesAndLabelsEqualTheHeadlessRun) {
  quorvan::Laboratory& lab = form_->lab();
  QAction* fullSpeed = action("FullSpeed1");
  ASSERT_TRUE(fullSpeed->isCheckable());
  ASSERT_FALSE(fullSpeed->isChecked()) << "clear at start-up";
  fullSpeed->trigger();
  ASSERT_TRUE(lab.checked(Ctl::FullSpeed1));
  button("Button125")->click();  // "Start test"
  EXPECT_FALSE(find<QTimer>("Timer11")->isActive()) << "the QTimers rest at full speed";
  ASSERT_TRUE(QTest::qWaitFor([&] { return lab.analysesRun >= 300; }, 120000)) << lab.analysesRun;
  button("Button126")->click();  // "Stop"
  const std::int64_t analysed = lab.analysesRun;
  const std::int32_t started = lab.test.trialCount;
  ASSERT_TRUE(started == analysed || started == analysed + 1) << started << " " << analysed;

  // The same as a user's script: the trials, and the next trial's first
  // tick when the window had got that far before "Stop".
  const fs::path cliDir = scratch();
  const fs::path script = cliDir / "full_speed.txt";
  {
    std::ofstream out(script);
    out << "check FullSpeed1 on\nclick Button125\ntrials " << analysed << "\n";
    if (started > analysed) out << "tick Timer11\n";
    out << "click Button126\n";
  }
  const Result r = runLab("script " + script.string() + " --json --dir " + cliDir.string());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const QJsonObject cli = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
  ASSERT_FALSE(cli.isEmpty()) << r.out;

  EXPECT_EQ(bytes(dir_.filePath("RT/rt1.dat").toStdString()), bytes(cliDir / "RT/rt1.dat"));
  EXPECT_EQ(bytes(dir_.filePath("CA/ca5.dat").toStdString()), bytes(cliDir / "CA/ca5.dat"));
  int compared = 0;
  for (const char* kind : {"labels", "edits"}) {
    const QJsonObject values = cli[kind].toObject();
    for (auto it = values.begin(); it != values.end(); ++it, ++compared) {
      QObject* o = form_->control(*quorvan::controlByName(it.key().toStdString()));
      EXPECT_EQ(o->property("text").toString(), it.value().toString()) << it.key().toStdString();
    }
  }
  EXPECT_GT(compared, 150);
  const QJsonObject panels = cli["panels"].toObject();
  for (const char* name : {"RichEdit4", "RichEdit5", "RichEdit6", "RichEdit7"}) {
    QStringList lines;
    for (const QJsonValue& v : panels[name].toArray()) lines << v.toString();
    EXPECT_EQ(find<QPlainTextEdit>(name)->toPlainText(), lines.join('\n')) << name;
  }
}

// "Stop" is a click like any other: the bursts leave the window's events
// their turn, so it lands within one and nothing runs after it. The rate
// shows meanwhile, and clearing the item gives the timers back to the
// QTimers.
TEST_F(FullSpeedTest, StopLandsBetweenBurstsAndClearingRestoresThePace) {
  quorvan::Laboratory& lab = form_->lab();
  action("FullSpeed1")->trigger();
  EXPECT_TRUE(find<QLabel>("FullSpeedRate")->isVisible());
  button("Button125")->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return rateText().contains(" trials/s"); }, 20000))
      << rateText().toStdString();
  bool stopped = false;
  QTimer::singleShot(20, [&] {
    button("Button126")->click();
    stopped = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return stopped; }, 20000)) << "a click waits for no more than a burst";
  EXPECT_FALSE(lab.test.testRunning);
  const std::int64_t analysed = lab.analysesRun;
  const std::int32_t step = lab.lattice.stepCount;
  QTest::qWait(100);
  EXPECT_EQ(lab.analysesRun, analysed);
  EXPECT_EQ(lab.lattice.stepCount, step);
  EXPECT_FALSE(find<QTimer>("FullSpeedTimer")->isActive());

  action("FullSpeed1")->trigger();
  EXPECT_FALSE(lab.checked(Ctl::FullSpeed1));
  EXPECT_FALSE(find<QLabel>("FullSpeedRate")->isVisible());
  button("Button125")->click();
  EXPECT_TRUE(find<QTimer>("Timer11")->isActive()) << "paced again";
  EXPECT_EQ(find<QTimer>("Timer11")->interval(), 10);
  button("Button126")->click();
}

// A run on the step timer at full speed counts steps, and a long call of
// the step handler ("Steps/call" above a slice) still goes on a slice at a
// time, with a click in its middle waiting for its end.
TEST_F(FullSpeedTest, StepsPerSecondAndLongCallsAtFullSpeed) {
  quorvan::Laboratory& lab = form_->lab();
  action("FullSpeed1")->trigger();
  box("CheckBox33")->click();  // "Ordinary"
  lab.userType(Ctl::Edit1, "3");
  // C B A runs round the circle for ever.
  lab.lattice.directLine[0] = quorvan::C, lab.lattice.directLine[1] = quorvan::B;
  lab.lattice.directLine[2] = quorvan::A;
  lab.lattice.dualLine[0] = quorvan::C, lab.lattice.dualLine[1] = quorvan::A;
  lab.lattice.dualLine[2] = quorvan::B;
  button("Button6")->click();  // "GO"
  ASSERT_TRUE(QTest::qWaitFor([&] { return rateText().contains(" steps/s"); }, 20000))
      << rateText().toStdString();
  EXPECT_GT(lab.lattice.stepCount, 100);
  button("Button140")->click();  // the step timer's "Stop"

  auto* steps = find<QLineEdit>("Edit2");
  steps->setText("50000");
  emit steps->textEdited(steps->text());
  const std::int32_t start = lab.lattice.stepCount;
  button("Button6")->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return lab.callInProgress(); }, 5000));
  button("Button1")->click();  // "One st." waits for the call's last step
  ASSERT_TRUE(QTest::qWaitFor([&] { return lab.lattice.stepCount > start + 50000; }, 20000));
  button("Button140")->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !lab.callInProgress(); }, 20000));
  EXPECT_EQ((lab.lattice.stepCount - start - 1) % 50000, 0) << "whole calls, and the click's one step";
}

}  // namespace
