// TTimer: a message-driven timer of the user-interface thread, and the clock behind all timers.
//
// In the program the clock is Qt's; a test switches every timer to a manual clock and advances it, so no
// test waits on a real clock:
//
//   ui::ManualClock clock;          // from now on timers fire only when the test says so
//   button.Press();                 // starts a 400 ms repeat timer
//   clock.Advance(400);             // fires it once
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace kuc::ui {

class TTimer {
 public:
  TTimer();
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);  // restarts the count when enabled
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::function<void()> OnTimer;

  // Called by the clock: the interval has passed.
  void Tick();

 private:
  friend class ManualClock;
  class Backend;
  void Restart();

  int interval_ = 1000;
  bool enabled_ = false;
  std::int64_t due_ = 0;  // manual clock only: when the timer fires next
  std::unique_ptr<Backend> backend_;
};

// While an object of this class lives, every timer (also those created before) runs on a manual clock
// that starts at 0 and moves only by Advance.
class ManualClock {
 public:
  ManualClock();
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  // Moves the clock on, firing each timer that falls due, in time order, as often as it falls due.
  void Advance(int milliseconds);
  std::int64_t Now() const;
};

}  // namespace kuc::ui
