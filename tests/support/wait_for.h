// Polls until a condition holds or the deadline passes, for what happens in another process (a real X
// session, a removal script, a started program): it answers in its own time.
//
//   EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(folder); }, std::chrono::seconds(20)));
#pragma once

#include <chrono>
#include <thread>

namespace kuc::test {

template <class Condition>
bool WaitFor(Condition condition, std::chrono::seconds deadline = std::chrono::seconds(30)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

}  // namespace kuc::test
