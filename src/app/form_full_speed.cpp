// "Full speed" (View 2): the window's timers fired by the laboratory's own
// scheduler, as quorvan-lab fires them, in bursts between the window's
// events, instead of on the QTimers' 1 ms and 10 ms. The ticks, their order
// and their handlers are those of the paced window, so every table, file and
// label comes out the same; only the wall time between the ticks goes.
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "app/surface.h"
#include "app/tform1.h"
#include "canvas/image_canvas.h"
#include "windows/diagram_window.h"

using quorvan::Ctl;

namespace {

// One fireBurst hands the laboratory at most this many step-timer ticks; a
// burst adapts how many it asks for so that one call stays well inside it.
constexpr std::int64_t kMaxChunk = std::int64_t{1} << 16;

}  // namespace

void TForm1::FullSpeed1Click() { click(Ctl::FullSpeed1); }

void TForm1::buildFullSpeed() {
  burstTimer_ = new QTimer(this);
  burstTimer_->setObjectName("FullSpeedTimer");
  // Single shot, started again after each burst: while a "Warning" box of
  // a burst is open its event loop must not spin on a timer that can do
  // nothing.
  burstTimer_->setSingleShot(true);
  burstTimer_->setInterval(0);
  connect(burstTimer_, &QTimer::timeout, this, &TForm1::fullSpeedBurst);
  rate_ = new QLabel(StatusBar1);
  rate_->setObjectName("FullSpeedRate");
  rate_->setToolTip("View 2 > Full speed is checked: the timers run as fast as the laboratory can go");
  rate_->hide();
  StatusBar1->addPermanentWidget(rate_);
}

bool TForm1::anyTimerOn() const {
  for (const quorvan::TimerSpec& t : quorvan::kTimers)
    if (lab_->timerEnabled(t.timer)) return true;
  return false;
}

void TForm1::applyPace() {
  const bool on = lab_->checked(Ctl::FullSpeed1);
  if (on == fullSpeed_) return;
  fullSpeed_ = on;
  // A fresh scheduler starts its timer time at zero and takes each enabled
  // timer as due one interval from now, as a QTimer just started would be.
  if (on && !inBurst_) scheduler_ = std::make_unique<quorvan::TimerScheduler>(*lab_);
  if (!on) burstTimer_->stop();
  rate_->setVisible(on);
  rateClock_.invalidate();
  measureRate(true);
  for (const quorvan::TimerSpec& t : quorvan::kTimers) apply(t.timer);
  keepFullSpeed();
}

void TForm1::keepFullSpeed() {
  if (!fullSpeed_ || inBurst_ || burstTimer_->isActive() || !anyTimerOn()) return;
  burstTimer_->start();
}

void TForm1::fullSpeedBurst() {
  // A "Warning" box is open over a handler, or what the user did during a
  // long call waits for it: callSlice runs that first, then syncs, which
  // brings the bursts back.
  if (!fullSpeed_ || inBurst_ || lab_->busy() || !deferred_.empty()) return;
  if (!rateClock_.isValid()) measureRate(true);
  inBurst_ = true;
  guarded([this] { burstTicks(std::int64_t{kBurstMs} * 1'000'000); });
  inBurst_ = false;
  // Labels and panels a few times a second; the drawing after every burst.
  const bool idle = !anyTimerOn();
  if (idle || !sinceSync_.isValid() || sinceSync_.elapsed() >= kSyncMs) {
    sinceSync_.start();
    sync();
  } else {
    showDrawn();
  }
  measureRate(idle);
  keepFullSpeed();
}

// Ticks for about `budgetNs` of wall time. Between the ticks nothing of the
// window runs; a "Warning" box opened by one of them runs its own loop.
std::int64_t TForm1::burstTicks(std::int64_t budgetNs) {
  QElapsedTimer clock;
  clock.start();
  std::int64_t total = 0;
  qint64 last = 0;
  while (fullSpeed_ && scheduler_) {
    const quorvan::LatticeState& s = lab_->lattice;
    const std::int64_t stepBefore = s.stepCount;
    const std::int64_t fired = scheduler_->fireBurst(chunk_);
    if (fired == 0) break;
    total += fired;
    // Steps since the last call; a new line starts its count again.
    std::int64_t moved = std::int64_t{s.stepCount} - stepBefore;
    if (s.reverseTime) moved = -moved;
    stepsDone_ += moved >= 0 ? moved : std::max<std::int64_t>(s.stepCount, 0);
    // One reading of the clock a call: the batch's ticks are single and
    // short, and the clock would be a good part of them.
    const qint64 now = clock.nsecsElapsed();
    const qint64 took = now - last;
    last = now;
    if (took < budgetNs / 16 && fired == chunk_ && chunk_ < kMaxChunk) chunk_ *= 2;
    if (took > budgetNs / 4 && chunk_ > 1) chunk_ /= 2;
    if (now >= budgetNs) break;
  }
  return total;
}

// The rate over the last half second or so: trials while the automatic test
// runs, runs while the batch does, steps otherwise.
void TForm1::measureRate(bool force) {
  const auto mark = [this](std::int64_t ns) {
    return RateMark{ns, lab_->analysesRun, lab_->batch.batchRuns, stepsDone_};
  };
  if (!rateClock_.isValid()) {
    rateClock_.start();
    rateMark_ = mark(0);
    rate_->setText("Full speed");
    return;
  }
  const std::int64_t ns = rateClock_.nsecsElapsed();
  if (!force && ns - rateMark_.ns < std::int64_t{kRateMs} * 1'000'000) return;
  const double seconds = double(ns - rateMark_.ns) / 1e9;
  if (anyTimerOn())
    rateOf_ = lab_->test.testRunning         ? RateOf::Trials
              : lab_->checked(Ctl::Timer101) ? RateOf::Runs
                                             : RateOf::Steps;
  // A run that ended a moment after it began says nothing of the rate.
  if (seconds >= 0.1) {
    const auto per = [seconds](std::int64_t n) { return QString::number(double(n) / seconds, 'f', 0); };
    QString text = "Full speed: ";
    if (rateOf_ == RateOf::Trials)
      text += per(lab_->analysesRun - rateMark_.trials) + " trials/s";
    else if (rateOf_ == RateOf::Runs)
      text += per(lab_->batch.batchRuns - rateMark_.runs) + " runs/s";
    else
      text += per(stepsDone_ - rateMark_.steps) + " steps/s";
    if (rate_->text() != text) rate_->setText(text);
  }
  rateMark_ = mark(ns);
  // Once nothing runs the last rate stays shown, and the next one counts
  // from the next burst on, not across the pause.
  if (!anyTimerOn()) rateClock_.invalidate();
}

void TForm1::showDrawn() {
  const QRect drawn = canvas_->takeDirty();
  if (drawn.isEmpty()) return;
  surface_->update(drawn);
  if (diagram_) diagram_->showDrawn(drawn);
}
