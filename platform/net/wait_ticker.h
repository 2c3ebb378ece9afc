// Ticks while the system network waits. The data-file update runs its blocking transfer on the
// user-interface thread; while a WaitTicker lives, every wait of the system network (a connect, a
// receive) is cut into slices of at most kTickInterval and the ticker's function runs between them, so
// the window that started the transfer can repaint itself while a slow server holds it.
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

  // Whether a ticker is in effect; runs it.
  static bool Active();
  static void Tick();

 private:
  std::function<void()> tick_;
  WaitTicker* outer_;
};

}  // namespace kuc::net
