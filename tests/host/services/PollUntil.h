#pragma once
// Bounded waiting for asynchronous services in tests: poll until a condition holds or the
// time limit passes.

#include <chrono>
#include <thread>

namespace vek::servicetest {

template <class Poll, class Done>
bool pollUntil(Poll&& poll, Done&& done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        poll();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace vek::servicetest
