/*
 * Drives each TTimer from one of two clocks: the QTimer in its backend or, while manual is set, a
 * simulated time that Advance moves. Both end in Tick. Timers enter and leave the sets of raw
 * pointers as they are built and destroyed, which lets a ManualClock take over the enabled ones
 * and hand them back.
 */
#include "platform/ui/timer.h"

#include <QTimer>
#include <algorithm>
#include <set>

#include "platform/ui/application.h"

namespace kuc::ui {
namespace {

struct ManualState {
  std::int64_t now = 0;
  std::set<TTimer*> timers;
};
ManualState* manual = nullptr;
std::set<TTimer*> allTimers;

}  // namespace

class TTimer::Backend {
 public:
  explicit Backend(TTimer& owner) {
    QObject::connect(&timer_, &QTimer::timeout, [&owner] { owner.Tick(); });
  }
  QTimer timer_;
};

TTimer::TTimer() : backend_(std::make_unique<Backend>(*this)) {
  allTimers.insert(this);
  if (manual) manual->timers.insert(this);
}

TTimer::~TTimer() {
  allTimers.erase(this);
  if (manual) manual->timers.erase(this);
}

void TTimer::SetInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  if (enabled_) Restart();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) {
    Restart();
  } else {
    backend_->timer_.stop();
  }
}

void TTimer::Restart() {
  if (manual) {
    backend_->timer_.stop();
    due_ = manual->now + std::max(interval_, 1);
  } else {
    backend_->timer_.start(interval_);
  }
}

void TTimer::Tick() {
  if (enabled_ && OnTimer) Application().Guarded(OnTimer);
}

ManualClock::ManualClock() {
  manual = new ManualState;
  for (TTimer* timer : allTimers) {
    manual->timers.insert(timer);
    if (timer->enabled_) timer->Restart();
  }
}

ManualClock::~ManualClock() {
  ManualState* state = manual;
  // Cleared before the loop, because Restart picks its clock by this pointer and must now start
  // the QTimers.
  manual = nullptr;
  for (TTimer* timer : allTimers) {
    if (timer->enabled_) timer->Restart();
  }
  delete state;
}

void ManualClock::Advance(int milliseconds) {
  const std::int64_t end = manual->now + milliseconds;
  for (;;) {
    TTimer* next = nullptr;
    // Searched afresh each round, since the last Tick may have changed the set. From 0,
    // Advance(250) fires a 100 ms timer at 100 and 200, then leaves it due at 300.
    for (TTimer* timer : manual->timers) {
      if (timer->enabled_ && timer->due_ <= end && (!next || timer->due_ < next->due_)) next = timer;
    }
    if (!next) break;
    manual->now = next->due_;
    // Set before Tick, which may destroy the timer. The minimum of 1 keeps a zero interval from
    // falling due at the same instant forever.
    next->due_ = manual->now + std::max(next->interval_, 1);
    next->Tick();  // may change intervals, enable or destroy timers
  }
  manual->now = end;
}

std::int64_t ManualClock::Now() const { return manual->now; }

}  // namespace kuc::ui
