/*
 * Runs the watchdog on recording hooks: a test raises an atomic stop flag that one hook reads,
 * while the flush and exit hooks append their names to a locked list the test reads back. A loop
 * that never reports done must yield both names in order, one that reports in time must yield
 * none, and the last case drives the program's own loop to its end without hooks.
 */
#include "app/StopWatchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ClientProgram.h"
#include "host/base/Runtime.h"
#include "host/services/store/MemoryKeyValueStore.h"

namespace vek {
namespace {

using namespace std::chrono_literals;

struct Calls {
    std::mutex mutex;
    std::vector<std::string> seen;
    std::atomic<bool> stop{false};
    void note(const char* what) {
        std::lock_guard<std::mutex> lock(mutex);
        seen.emplace_back(what);
    }
    // Returns a copy made under the lock, so a hook may append while the test compares.
    std::vector<std::string> list() {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }
};

// The hooks hold calls by reference, so each test declares Calls before the watchdog and it is
// destroyed after it.
StopWatchdog::Hooks hooksFor(Calls& calls) {
    return {[&calls] { return calls.stop.load(); }, [&calls] { calls.note("flush"); }, [&calls] { calls.note("exit"); }};
}

TEST(StopWatchdog, AStuckMainLoopIsEndedWithinASecondStoresFlushedFirst) {
    Calls calls;
    StopWatchdog watchdog(hooksFor(calls));
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(calls.list().empty());  // nothing happens before the request
    const auto asked = std::chrono::steady_clock::now();
    calls.stop = true;
    // The main loop never says done, as when a frame is stuck.
    while (calls.list().size() < 2 && std::chrono::steady_clock::now() - asked < 3s) std::this_thread::sleep_for(5ms);
    const auto ended = std::chrono::steady_clock::now() - asked;
    EXPECT_EQ(calls.list(), (std::vector<std::string>{"flush", "exit"}));
    EXPECT_LT(ended, 1000ms);
}

TEST(StopWatchdog, AMainLoopThatEndsInTimeIsLeftToFinish) {
    Calls calls;
    {
        StopWatchdog watchdog(hooksFor(calls));
        calls.stop = true;
        std::this_thread::sleep_for(100ms);
        watchdog.done();
        // Waits until 1100 ms after the request, beyond the 1000 ms bound of the stuck case, so a
        // late exit would be recorded.
        std::this_thread::sleep_for(1000ms);
    }
    EXPECT_TRUE(calls.list().empty());
}

TEST(StopWatchdog, TheProgramLoopStopsOnTheRequestAndFlushesTheStores) {
    ClientOptions options;
    options.memoryStores = true;
    std::ostringstream out;
    ClientProgram program(options, out);
    int frames = 0;
    EXPECT_EQ(program.run([&frames] { return ++frames >= 3; }), 0);
    EXPECT_EQ(frames, 3);
    auto* store = dynamic_cast<MemoryKeyValueStore*>(program.runtime().find<KeyValueStore>());
    ASSERT_NE(store, nullptr);
    EXPECT_GE(store->flushCount(), 1);
    EXPECT_EQ(store->unflushedWrites(), 0);
}

}  // namespace
}  // namespace vek
