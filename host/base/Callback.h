#pragma once
// The callback used everywhere: layout controls, replies, HTTP answers, timers, node events,
// touches and action steps. Invoking it packs the caller's arguments into one Args list.
// A callback made by register_ for an object holds the object weakly: once the object is gone
// the call is dropped; while the handler runs the object is kept alive, so a screen may remove
// itself from inside its own handler.

#include <functional>
#include <memory>
#include <utility>

#include "host/base/Args.h"
#include "host/base/Object.h"

namespace vek {

class Callback {
public:
    using Fn = std::function<void(const Args&)>;

    Callback() = default;
    explicit Callback(Fn fn) : fn_(std::make_shared<Fn>(std::move(fn))) {}

    explicit operator bool() const { return fn_ && *fn_; }

    // Calls the handler with the arguments packed as elements 1..n (a lone Args nests).
    template <class... T>
    void operator()(T&&... items) const {
        if (!*this) return;
        invoke(Args::of(std::forward<T>(items)...));
    }
    void invoke(const Args& args) const {
        if (!*this) return;
        std::shared_ptr<Fn> keep = fn_;  // the handler may reset the callback that runs it
        (*keep)(args);
    }

    // True when both hold the same handler (copies of one callback).
    bool sameAs(const Callback& other) const { return fn_ == other.fn_; }

private:
    std::shared_ptr<Fn> fn_;
};

// register(obj, method): the handler gets the packed list; the object is held weakly.
template <class T, class Method>
Callback register_(T* object, Method method) {
    WeakRef<T> weak = weakOf(object);
    return Callback([weak, method](const Args& args) {
        if (Ref<T> self = weak.lock()) {
            if constexpr (std::is_member_function_pointer_v<Method>) {
                ((*self).*method)(args);
            } else {
                method(*self, args);
            }
        }
    });
}

template <class T, class Method>
Callback register_(const Ref<T>& object, Method method) {
    return register_(object.get(), method);
}

}  // namespace vek
