/*
 * One thread waits in two stages, first polling for a stop request, then giving the main loop its
 * grace, and done() ends either stage early.
 */
#include "app/StopWatchdog.h"

namespace vek {

namespace {
constexpr std::chrono::milliseconds kPoll(20);
}  // namespace

// The thread starts here and uses the other members at once, so thread_ must stay declared last.
StopWatchdog::StopWatchdog(Hooks hooks, std::chrono::milliseconds grace)
    : hooks_(std::move(hooks)), grace_(grace), thread_([this] { watch(); }) {}

StopWatchdog::~StopWatchdog() {
    done();
    if (thread_.joinable()) thread_.join();
}

void StopWatchdog::done() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
}

void StopWatchdog::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_ && !(hooks_.stopRequested && hooks_.stopRequested())) wake_.wait_for(lock, kPoll);
    if (done_) return;
    // Asked to stop: the main loop's own way out comes first.
    if (wake_.wait_for(lock, grace_, [this] { return done_; })) return;
    // Released first, so a late done() does not block on the mutex during the flush.
    lock.unlock();
    if (hooks_.flushStores) hooks_.flushStores();
    if (hooks_.exit) hooks_.exit();
}

}  // namespace vek
