#include "net/wait_ticker.h"

#include <utility>

namespace kuc::net {
namespace {

WaitTicker* current = nullptr;

}  // namespace

WaitTicker::WaitTicker(std::function<void()> tick) : tick_(std::move(tick)), outer_(current) { current = this; }

WaitTicker::~WaitTicker() { current = outer_; }

bool WaitTicker::Active() { return current != nullptr; }

void WaitTicker::Tick() {
  if (current && current->tick_) current->tick_();
}

}  // namespace kuc::net
