// Ticks while the system network waits, for a program that runs a blocking transfer (the HTTP client's)
// on its user-interface thread: while a WaitTicker lives, every wait of the system network (a connect, a
// receive) is cut into slices of at most kTickInterval, and the ticker's function runs whenever
// kTickInterval has passed since it last ran, after a slice that timed out or one that brought data: the
// window that started the transfer repaints itself while a slow server holds it, also one that trickles a
// byte every few milliseconds.
//
//   const net::WaitTicker ticker([&] { window.PaintPending(); });
//   client.Transfer();  // the window stays painted
//
// One ticker is in effect at a time (the innermost); the programs start no threads.
#pragma once

#include <chrono>
#include <functional>

namespace kuc::net {

inline constexpr std::chrono::milliseconds kTickInterval{100};

class WaitTicker {
 public:
  explicit WaitTicker(std::function<void()> tick);
  ~WaitTicker();
  WaitTicker(const WaitTicker&) = delete;
  WaitTicker& operator=(const WaitTicker&) = delete;

  // Whether a ticker is in effect; runs it when kTickInterval has passed since it last ran (or began).
  static bool Active();
  static void TickIfDue();

 private:
  std::function<void()> tick_;
  WaitTicker* outer_;
  std::chrono::steady_clock::time_point lastTick_ = std::chrono::steady_clock::now();
};

}  // namespace kuc::net
