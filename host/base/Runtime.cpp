#include "host/base/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vek {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() : previous_(g_current) { g_current = this; }

Runtime::~Runtime() {
    // Destroy in reverse creation order; a destructor may still reach the runtime.
    while (!order_.empty()) {
        const std::type_index type = order_.back();
        auto it = slots_.find(type);
        if (it != slots_.end()) {
            std::shared_ptr<void> doomed = std::move(it->second);
            slots_.erase(it);
            doomed.reset();
        }
        order_.pop_back();
    }
    if (g_current == this) g_current = previous_;
}

void Runtime::install(std::type_index type, std::shared_ptr<void> value) {
    auto it = slots_.find(type);
    if (it != slots_.end()) {
        std::shared_ptr<void> old = std::move(it->second);
        it->second = std::move(value);
        order_.erase(std::remove(order_.begin(), order_.end(), type), order_.end());
        order_.push_back(type);
        old.reset();
        return;
    }
    slots_.emplace(type, std::move(value));
    order_.push_back(type);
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
