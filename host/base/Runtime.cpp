/*
 * Keeps the current runtime and the lifetimes of its singletons. Runtimes nest: each remembers the
 * one it replaced and brings it back when destroyed. Slot numbers are shared by all runtimes,
 * while slots_ and order_ belong to one.
 */
#include "host/base/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace vek {

namespace {
Runtime* g_current = nullptr;
}

size_t detail::nextRuntimeSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

Runtime::Runtime() : previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
    // Destroy in reverse creation order; a destructor may still reach the runtime.
    while (!order_.empty()) {
        const size_t slot = order_.back();
        order_.pop_back();
        // Moved out first, so the slot reads as empty while the destructor runs. A singleton that
        // the destructor creates joins order_ and is destroyed by a later pass.
        std::shared_ptr<void> doomed = std::move(slots_[slot]);
        doomed.reset();
    }
    if (g_current == this) g_current = previous_;
}

void Runtime::install(size_t slot, std::shared_ptr<void> value) {
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    std::shared_ptr<void> old = std::move(slots_[slot]);
    slots_[slot] = std::move(value);
    // A replacement counts as newly created: replacing slot 0 in order 0, 1, 2 gives 1, 2, 0. The
    // old object dies last, when the new one can already be found.
    if (old) order_.erase(std::remove(order_.begin(), order_.end(), slot), order_.end());
    order_.push_back(slot);
    old.reset();
}

Runtime* Runtime::currentOrNull() { return g_current; }

Runtime& Runtime::current() { return rt(); }

Runtime& rt() {
    if (!g_current) {
        std::fputs("vek: no runtime is current\n", stderr);
        std::abort();
    }
    return *g_current;
}

}  // namespace vek
