// How close the window's running automaton comes to the 1 ms timer: "GO" on
// a 131-cell line in the ordinary view for 3 s of wall time, against an
// empty 1 ms precise timer in the same process, also with the Diagram
// window open and following the run (whole drawing in view, and at 1:1,
// where it scrolls after the newest rows). Prints the rates.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/tform1.h"
#include "windows/diagram_window.h"

namespace {

constexpr int kMilliseconds = 3000;

double emptyTimerRate() {
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(1);
  long ticks = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  QElapsedTimer clock;
  clock.start();
  timer.start();
  while (clock.elapsed() < kMilliseconds) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  timer.stop();
  return ticks * 1000.0 / double(clock.elapsed());
}

// How the Diagram window is shown while the window runs.
enum class Diagram { Closed, Fit, ActualSize };

// With `newLineEvery` steps a new random line starts even though the run
// goes on, so that the drawing keeps growing below the window instead of
// reaching the canvas's limit and being cut from then on.
double windowStepRate(Diagram diagram, long newLineEvery = 0) {
  QTemporaryDir dir;
  quorvan::LabEnvironment env;
  env.workDir = dir.path().toStdString();
  TForm1 form(std::move(env));
  form.show();
  if (diagram != Diagram::Closed) {
    form.findChild<QAction*>("Diagram1")->trigger();
    if (diagram == Diagram::ActualSize) form.diagramWindow()->actualSize();
  }
  auto* edit = form.findChild<QLineEdit*>("Edit1");
  edit->setText("131");
  QMetaObject::invokeMethod(&form, "Edit1Change");
  form.findChild<QCheckBox*>("CheckBox33")->click();  // "Ordinary"
  auto* random = form.findChild<QPushButton*>("Button58");
  auto* go = form.findChild<QPushButton*>("Button6");
  auto* timer = form.findChild<QTimer*>("Timer1");
  random->click();
  go->click();

  long ticks = 0, restarts = 0, lineStart = 0;
  QObject::connect(timer, &QTimer::timeout, [&] { ++ticks; });
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kMilliseconds) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // A run that ends stops its timer; start the next one at once.
    if (!timer->isActive() || (newLineEvery > 0 && ticks - lineStart >= newLineEvery)) {
      random->click();
      go->click();
      ++restarts;
      lineStart = ticks;
    }
  }
  const double rate = ticks * 1000.0 / double(clock.elapsed());
  std::printf(
      "window: %ld steps, %ld new lines, last step count %s%s\n", ticks, restarts,
      qPrintable(form.statusBar()->currentMessage()),
      diagram == Diagram::Closed ? "" : qPrintable("; Diagram: " + form.diagramWindow()->statusText()));
  return rate;
}

// The automatic test in the window as it starts up: "Start test" with the
// feeding view and "Not Draw", so each step-timer tick steps and records
// marks without drawing. Counts step-timer ticks for the same wall time.
double windowTestRate() {
  QTemporaryDir dir;
  quorvan::LabEnvironment env;
  env.workDir = dir.path().toStdString();
  TForm1 form(std::move(env));
  form.show();
  auto* timer = form.findChild<QTimer*>("Timer1");
  long ticks = 0;
  QObject::connect(timer, &QTimer::timeout, [&] { ++ticks; });
  form.findChild<QPushButton*>("Button125")->click();  // "Start test"
  // Between trials the step timer rests while the trial timer (10 ms)
  // comes round; only the time it runs counts.
  QElapsedTimer clock, running;
  clock.start();
  qint64 runningNs = 0;
  bool wasActive = false;
  while (clock.elapsed() < kMilliseconds) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const bool active = timer->isActive();
    if (active && !wasActive) running.start();
    if (!active && wasActive) runningNs += running.nsecsElapsed();
    wasActive = active;
  }
  if (wasActive) runningNs += running.nsecsElapsed();
  const double rate = ticks * 1e9 / double(runningNs);
  std::printf("window test: %ld step ticks in %.0f ms of running, %s trials\n", ticks, runningNs / 1e6,
              qPrintable(form.findChild<QLabel*>("Label138")->text()));
  return rate;
}

}  // namespace

// Each rate beside an empty timer measured just before it, so that a machine
// that is busier for one measurement than another shows in both.
struct Measured {
  double empty, rate;
  double ratio() const { return 100.0 * rate / empty; }
};

template <class Run>
Measured measure(const char* what, Run run) {
  Measured m;
  m.empty = emptyTimerRate();
  m.rate = run();
  std::printf("%s: %.1f steps/s, empty 1 ms precise timer %.1f ticks/s\n", what, m.rate, m.empty);
  return m;
}

void target(const Measured& m) { std::printf("ratio: %.1f%% (target >= 95%%)\n", m.ratio()); }

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  target(measure("window GO, 131 cells, ordinary view", [] { return windowStepRate(Diagram::Closed); }));
  target(
      measure("  the same, Diagram window open, whole drawing", [] { return windowStepRate(Diagram::Fit); }));
  target(measure("  the same, Diagram window at 1:1, following the run",
                 [] { return windowStepRate(Diagram::ActualSize); }));
  // A new line every 250 steps: 7500 pixels of rows a line, below the
  // canvas's limit for 131 cells, so every step draws 131 cells beyond the
  // window. That drawing is the canvas's work, open or closed; the lines
  // below compare the Diagram window with the closed one.
  constexpr long kNewLine = 250;
  const Measured closed = measure("window GO, a new line every 250 steps, every step drawn",
                                  [] { return windowStepRate(Diagram::Closed, kNewLine); });
  std::printf("ratio: %.1f%%\n", closed.ratio());
  for (const Diagram d : {Diagram::Fit, Diagram::ActualSize}) {
    const Measured open = measure(d == Diagram::Fit ? "  the same, Diagram window open, whole drawing"
                                                    : "  the same, Diagram window at 1:1, following the run",
                                  [d] { return windowStepRate(d, kNewLine); });
    std::printf("ratio: %.1f%%, %.1f%% of the closed window's\n", open.ratio(),
                100.0 * open.ratio() / closed.ratio());
  }
  target(measure("window automatic test, step timer", [] { return windowTestRate(); }));
  return 0;
}
