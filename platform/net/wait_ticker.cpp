/*
 * Nested tickers form a stack linked through outer_, so they must be destroyed in reverse order of
 * creation.
 */
#include "platform/net/wait_ticker.h"

#include <utility>

namespace kuc::net {
namespace {

WaitTicker* current = nullptr;

}  // namespace

WaitTicker::WaitTicker(std::function<void()> tick) : tick_(std::move(tick)), outer_(current) { current = this; }

WaitTicker::~WaitTicker() { current = outer_; }

bool WaitTicker::Active() { return current != nullptr; }

void WaitTicker::TickIfDue() {
  if (!current || !current->tick_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - current->lastTick_ < kTickInterval) return;
  // Set before the call, so a TickIfDue inside tick_ does not run it again at once.
  current->lastTick_ = now;
  current->tick_();
}

}  // namespace kuc::net
