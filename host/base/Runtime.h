#pragma once
// The one object that owns what the game treats as process-wide singletons.
// Every singleton (engine services, game manager, caches, window getters) is a member
// created on first use; a test makes a fresh Runtime, so no state leaks between tests.
//
// Each type gets a slot number the first time any runtime asks for it, so a lookup is an index
// into the runtime's slots, not a hash of the type's name.

#include <cstddef>
#include <memory>
#include <vector>

namespace vek {

namespace detail {
size_t nextRuntimeSlot();
template <class T>
size_t runtimeSlot() {
    static const size_t slot = nextRuntimeSlot();
    return slot;
}
}  // namespace detail

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The singleton of type T, default-constructed on first use. Destroyed with the runtime,
    // in the reverse order of creation.
    template <class T>
    T& get() {
        if (T* found = find<T>()) return *found;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        install(detail::runtimeSlot<T>(), std::shared_ptr<void>(owned.release(), [](void* p) {
            delete static_cast<T*>(p);
        }));
        return ref;
    }

    template <class T>
    T* find() const {
        const size_t slot = detail::runtimeSlot<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot].get()) : nullptr;
    }

    // Replaces the singleton of type T (tests install scripted services this way).
    template <class T>
    T& put(std::unique_ptr<T> value) {
        T& ref = *value;
        install(detail::runtimeSlot<T>(), std::shared_ptr<void>(value.release(), [](void* p) {
            delete static_cast<T*>(p);
        }));
        return ref;
    }

    // The runtime that the globals reach; null when none exists.
    static Runtime* currentOrNull();
    static Runtime& current();

private:
    void install(size_t slot, std::shared_ptr<void> value);

    std::vector<std::shared_ptr<void>> slots_;  // by slot number; empty where none was made
    std::vector<size_t> order_;                 // slots in creation order
    Runtime* previous_ = nullptr;
};

// The current runtime. Aborts when there is none: every entry point runs inside one.
Runtime& rt();

}  // namespace vek
