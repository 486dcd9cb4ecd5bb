#pragma once
// Ends the program on a termination request even when the main loop cannot: once `stopRequested`
// answers true, the main loop has `grace` to finish (it checks the request between frames and
// flushes the stores itself); if it has not said done() by then, the watchdog flushes the
// stores from its own thread and ends the process through `exit`. Polls every 20 ms.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vek {

class StopWatchdog {
public:
    struct Hooks {
        std::function<bool()> stopRequested;  // read from the watchdog's thread
        std::function<void()> flushStores;    // must be safe to call from another thread
        std::function<void()> exit;           // does not return in the program
    };

    StopWatchdog(Hooks hooks, std::chrono::milliseconds grace = std::chrono::milliseconds(800));
    ~StopWatchdog();
    StopWatchdog(const StopWatchdog&) = delete;
    StopWatchdog& operator=(const StopWatchdog&) = delete;

    // The main loop has ended; the watchdog stands down.
    void done();

private:
    void watch();

    Hooks hooks_;
    std::chrono::milliseconds grace_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace vek
