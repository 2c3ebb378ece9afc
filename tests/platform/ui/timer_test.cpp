/*
 * Runs timers on a ManualClock, where time passes only through Advance, so firing times are exact
 * and nothing really waits.
 */
#include "platform/ui/timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace kuc::ui {
namespace {

TEST(TTimer, FiresOnTheManualClockInTimeOrder) {
  ManualClock clock;
  std::vector<std::pair<char, std::int64_t>> fired;
  TTimer fast, slow;
  fast.SetInterval(100);
  slow.SetInterval(250);
  fast.OnTimer = [&] { fired.push_back({'f', clock.Now()}); };
  slow.OnTimer = [&] {
    fired.push_back({'s', clock.Now()});
    fast.SetEnabled(false);
  };
  fast.SetEnabled(true);
  slow.SetEnabled(true);
  clock.Advance(99);
  EXPECT_TRUE(fired.empty());
  // Goes on to 599 in one call, yet each handler sees its own due time. The slow timer stops the
  // fast one at 250, so nothing fires at 300.
  clock.Advance(500);
  EXPECT_EQ(fired, (std::vector<std::pair<char, std::int64_t>>{{'f', 100}, {'f', 200}, {'s', 250}, {'s', 500}}));
}

TEST(TTimer, ChangingTheIntervalRestartsTheCount) {
  ManualClock clock;
  int ticks = 0;
  TTimer timer;
  timer.OnTimer = [&] {
    ++ticks;
    timer.SetInterval(100);  // 400 ms first, then every 100 ms: the spin arrows' repeat
  };
  timer.SetInterval(400);
  timer.SetEnabled(true);
  clock.Advance(399);
  EXPECT_EQ(ticks, 0);
  clock.Advance(1);
  EXPECT_EQ(ticks, 1);
  // From 400 to 700: ticks at 500, 600 and 700 join the first.
  clock.Advance(300);
  EXPECT_EQ(ticks, 4);
}

}  // namespace
}  // namespace kuc::ui
