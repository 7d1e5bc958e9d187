#pragma once
// Waiting for something another process does, by polling up to a deadline.

#include <chrono>
#include <thread>

namespace qv::test {

// True as soon as `condition` holds; false when it still does not once
// `timeout` has passed. The timeout is a safety net, never a measurement.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace qv::test
