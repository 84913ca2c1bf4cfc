// The window with View 2 > "Full speed" against quorvan-lab in the same
// process and the same run of this program: the automatic test at the
// default settings (trials per second) and the batch of "Timer10" (1000
// runs, the reseeds' clock fixed). Each is measured a few times in turn and
// the medians compared. Targets: the window reaches at least 50% of
// `quorvan-lab test`'s trials per second and of `quorvan-lab batch`'s runs
// per second, in wall time. The machine is often shared, so the rates in
// process CPU time are printed beside them. The window's results are checked
// against the command's on the way, so a fast but different window does not
// pass.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/tform1.h"
#include "cli/lab_cli.h"
#include "lab/working_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTrials = 3000;
constexpr int kRounds = 5;
constexpr std::uint32_t kClock = 1;

// Wall time and this process's CPU time since construction.
class Stopwatch {
 public:
  Stopwatch() : wall_(std::chrono::steady_clock::now()), cpu_(cpuNow()) {}
  double wall() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
  }
  double cpu() const { return cpuNow() - cpu_; }

 private:
  static double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
  }
  std::chrono::steady_clock::time_point wall_;
  double cpu_;
};

struct Measured {
  double perWallSecond = 0;
  double perCpuSecond = 0;
  bool agrees = true;
  std::int64_t count = 0;
};

QJsonObject runCli(const std::vector<std::string>& args, Measured& m) {
  std::vector<const char*> argv{"quorvan-lab"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::istringstream in;
  std::ostringstream out, err;
  const Stopwatch watch;
  const int code = quorvan::runLabCli(static_cast<int>(argv.size()), argv.data(), {in, out, err, false});
  const double cpu = watch.cpu();
  if (code != 0) std::fprintf(stderr, "quorvan-lab failed (%d): %s\n", code, err.str().c_str());
  const QJsonObject j = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
  // The command's own time, without setting up its laboratory.
  const double seconds = j["seconds"].toDouble();
  const double count = j.contains("analysed") ? j["analysed"].toDouble() : j["runs"].toDouble();
  m.count = std::int64_t(count);
  m.perWallSecond = seconds > 0 ? count / seconds : 0;
  m.perCpuSecond = cpu > 0 ? count / cpu : 0;
  return j;
}

std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Measured cliTest(const QString& dir, std::int64_t trials = kTrials) {
  Measured m;
  runCli({"test", "--trials", std::to_string(trials), "--json", "--dir", dir.toStdString()}, m);
  m.agrees = m.count == trials;
  return m;
}

void rates(Measured& m, const Stopwatch& watch, std::int64_t count) {
  m.perWallSecond = double(count) / watch.wall();
  m.perCpuSecond = double(count) / watch.cpu();
}

// "Start test" in the window as it starts up, at full speed, until kTrials
// trials have been analysed; the time counts from the click.
Measured windowTest(const QString& dir) {
  quorvan::prepareWorkingDirectory(dir.toStdString());
  quorvan::LabEnvironment env;
  env.workDir = dir.toStdString();
  TForm1 form(std::move(env));
  form.show();
  form.findChild<QAction*>("FullSpeed1")->trigger();
  Measured m;
  const Stopwatch watch;
  form.findChild<QPushButton*>("Button125")->click();
  while (form.lab().analysesRun < kTrials) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  rates(m, watch, kTrials);
  form.findChild<QPushButton*>("Button126")->click();
  m.count = form.lab().analysesRun;
  std::printf("  window: %lld trials analysed, %.0f trials/s (CPU %.0f); %s\n",
              static_cast<long long>(m.count), m.perWallSecond, m.perCpuSecond,
              qPrintable(form.findChild<QLabel*>("FullSpeedRate")->text()));
  return m;
}

Measured cliBatch(std::vector<std::string>& labels) {
  Measured m;
  const QJsonObject l =
      runCli({"batch", "--json", "--clock", std::to_string(kClock)}, m)["labels"].toObject();
  labels.clear();
  for (auto it = l.begin(); it != l.end(); ++it)
    labels.push_back((it.key() + "=" + it.value().toString()).toStdString());
  return m;
}

// "Timer10" in the window at full speed until 1000 runs have ended; Panel1
// then shows what the command's shows.
Measured windowBatch(const std::vector<std::string>& cliLabels) {
  QTemporaryDir dir;
  quorvan::LabEnvironment env;
  env.workDir = dir.path().toStdString();
  env.clockSeconds = [] { return kClock; };
  TForm1 form(std::move(env));
  form.show();
  form.findChild<QAction*>("FullSpeed1")->trigger();
  quorvan::Laboratory& lab = form.lab();
  Measured m;
  const Stopwatch watch;
  form.findChild<QAction*>("Timer101")->trigger();
  while (lab.batch.batchRuns < quorvan::kBatchSize)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  rates(m, watch, quorvan::kBatchSize);
  while (lab.timerEnabled(quorvan::Ctl::Timer1) || lab.timerEnabled(quorvan::Ctl::Timer10))
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  std::vector<std::string> labels;
  for (const std::string& l : cliLabels) {
    const std::string name = l.substr(0, l.find('='));
    labels.push_back(name + "=" +
                     form.findChild<QLabel*>(QString::fromStdString(name))->text().toStdString());
  }
  m.agrees = labels == cliLabels;
  m.count = lab.batch.batchRuns;
  std::printf("  window: %d runs, %.1f runs/s (CPU %.1f); %s\n", static_cast<int>(m.count), m.perWallSecond,
              m.perCpuSecond, qPrintable(form.findChild<QLabel*>("FullSpeedRate")->text()));
  return m;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Series {
  std::vector<double> wall, cpu;
  void add(const Measured& m) {
    wall.push_back(m.perWallSecond);
    cpu.push_back(m.perCpuSecond);
  }
};

void report(const char* what, const char* unit, const Series& window, const Series& cli, bool agrees) {
  const double w = median(window.wall), c = median(cli.wall);
  std::printf("%s: window at full speed %.1f %s, quorvan-lab %.1f %s (medians of %d)\n", what, w, unit, c,
              unit, kRounds);
  std::printf("ratio: %.1f%% (target >= 50%%); in CPU time %.1f%%; results %s\n", 100.0 * w / c,
              100.0 * median(window.cpu) / median(cli.cpu), agrees ? "equal" : "DIFFER");
}

void measureTest() {
  Series window, cli;
  bool agrees = true;
  for (int round = 0; round < kRounds; ++round) {
    QTemporaryDir cliDir, windowDir, checkDir;
    const Measured c = cliTest(cliDir.path());
    std::printf("  quorvan-lab test: %.0f trials/s (CPU %.0f)\n", c.perWallSecond, c.perCpuSecond);
    const Measured w = windowTest(windowDir.path());
    cli.add(c);
    window.add(w);
    agrees = agrees && c.agrees;
    // The burst that reached kTrials went a few trials further: the window's
    // table is the command's for as many trials.
    if (round == 0) {
      cliTest(checkDir.path(), w.count);
      agrees = agrees && bytes(fs::path(windowDir.path().toStdString()) / "RT/rt1.dat") ==
                             bytes(fs::path(checkDir.path().toStdString()) / "RT/rt1.dat");
    }
  }
  report("automatic test, default settings", "trials/s", window, cli, agrees);
}

void measureBatch() {
  Series window, cli;
  bool agrees = true;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::string> labels;
    const Measured c = cliBatch(labels);
    std::printf("  quorvan-lab batch: %.1f runs/s (CPU %.1f)\n", c.perWallSecond, c.perCpuSecond);
    const Measured w = windowBatch(labels);
    cli.add(c);
    window.add(w);
    agrees = agrees && w.agrees;
  }
  report("batch of Timer10, 1000 runs", "runs/s", window, cli, agrees);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // "test" or "batch" measures that one alone.
  const QString only = argc > 1 ? QString(argv[1]) : QString();
  if (only != "batch") measureTest();
  if (only != "test") measureBatch();
  return 0;
}
