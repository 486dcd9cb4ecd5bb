#pragma once
// The one object that owns what the game treats as process-wide singletons.
// Every singleton (engine services, game manager, caches, window getters) is a member
// created on first use; a test makes a fresh Runtime, so no state leaks between tests.

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vek {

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
        install(std::type_index(typeid(T)), std::shared_ptr<void>(owned.release(), [](void* p) {
            delete static_cast<T*>(p);
        }));
        return ref;
    }

    template <class T>
    T* find() const {
        auto it = slots_.find(std::type_index(typeid(T)));
        return it == slots_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Replaces the singleton of type T (tests install scripted services this way).
    template <class T>
    T& put(std::unique_ptr<T> value) {
        T& ref = *value;
        install(std::type_index(typeid(T)), std::shared_ptr<void>(value.release(), [](void* p) {
            delete static_cast<T*>(p);
        }));
        return ref;
    }

    // The runtime that the globals reach; null when none exists.
    static Runtime* currentOrNull();
    static Runtime& current();

private:
    void install(std::type_index type, std::shared_ptr<void> value);

    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
    std::vector<std::type_index> order_;
    Runtime* previous_ = nullptr;
};

// The current runtime. Aborts when there is none: every entry point runs inside one.
Runtime& rt();

}  // namespace vek
