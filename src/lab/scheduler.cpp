#include "lab/scheduler.h"

#include <algorithm>

#include "lab/laboratory.h"

namespace quorvan {

std::int32_t timerIntervalMs(Ctl timer) {
  for (const TimerSpec& t : kTimers)
    if (t.timer == timer) return t.intervalMs;
  return 0;
}

TimerScheduler::TimerScheduler(Laboratory& lab, Fire fire) : lab_(lab), fire_(std::move(fire)) {
  if (!fire_) {
    fire_ = [this](Ctl timer) { lab_.timerTick(timer); };
    ownTicks_ = true;
  }
  noteEnabled();
}

int TimerScheduler::nextDue() const {
  int best = -1;
  for (int i = 0; i < static_cast<int>(kTimers.size()); ++i)
    if (lab_.timerEnabled(kTimers[i].timer) && (best < 0 || due_[i] < due_[best])) best = i;
  return best;
}

bool TimerScheduler::fireNext() {
  // A handler run outside the scheduler (a click) may have switched a timer
  // since the last tick.
  noteEnabled();
  // A call spread over slices goes on before anything else, whether or not
  // the step timer is still on, and takes no timer time: to every timer it
  // is the one tick that started it.
  if (lab_.callInProgress()) {
    fire_(Ctl::Timer1);
    noteEnabled();
    return true;
  }
  const int best = nextDue();
  if (best < 0) return false;
  now_ = due_[best];
  due_[best] = now_ + kTimers[best].intervalMs;
  fire_(kTimers[best].timer);
  noteEnabled();
  return true;
}

std::int64_t TimerScheduler::fireBurst(std::int64_t maxTicks) {
  if (lab_.callInProgress()) return fireNext() ? 1 : 0;
  noteEnabled();
  const int best = nextDue();
  if (best < 0) return 0;
  constexpr int step = 0;  // the step timer, first in kTimers
  static_assert(kTimers[step].timer == Ctl::Timer1);
  if (!ownTicks_ || best != step || maxTicks <= 1) return fireNext() ? 1 : 0;
  // The step timer wins ties, so its ticks up to and including the moment
  // the next other timer is due all come first.
  const std::int64_t interval = kTimers[step].intervalMs;
  std::int64_t room = maxTicks;
  for (std::size_t i = 0; i < kTimers.size(); ++i)
    if (i != step && lab_.timerEnabled(kTimers[i].timer))
      room = std::min(room, (due_[i] - due_[step]) / interval + 1);
  const std::int64_t fired = lab_.stepTimerTicks(room);
  now_ = due_[step] + (fired - 1) * interval;
  due_[step] = now_ + interval;
  noteEnabled();
  return fired;
}

std::int64_t TimerScheduler::run(std::int64_t maxTicks, const std::function<bool()>& stop) {
  std::int64_t ticks = 0;
  // A stop test is asked after every single tick.
  while (ticks < maxTicks) {
    const std::int64_t fired = stop ? (fireNext() ? 1 : 0) : fireBurst(maxTicks - ticks);
    if (fired == 0) break;
    ticks += fired;
    if (stop && stop()) break;
  }
  return ticks;
}

std::int64_t TimerScheduler::advance(std::int64_t ms) {
  const std::int64_t end = now_ + ms;
  std::int64_t ticks = 0;
  for (;;) {
    if (lab_.callInProgress()) {
      ticks += fireBurst(1);
      continue;
    }
    noteEnabled();
    const int next = nextDue();
    if (next < 0 || due_[next] > end) break;
    ticks += fireBurst(next == 0 ? (end - due_[next]) / kTimers[0].intervalMs + 1 : 1);
  }
  now_ = end;
  return ticks;
}

// A timer that was just switched on fires one interval later; one switched
// off forgets when it was due.
void TimerScheduler::noteEnabled() {
  for (std::size_t i = 0; i < kTimers.size(); ++i) {
    const bool on = lab_.timerEnabled(kTimers[i].timer);
    if (on && !wasOn_[i]) due_[i] = now_ + kTimers[i].intervalMs;
    wasOn_[i] = on;
  }
}

}  // namespace quorvan
