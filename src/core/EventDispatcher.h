#pragma once
// The one publish/subscribe dispatcher. Listeners are keyed by event name, listener object and
// function; the same three registered again keep one registration (its user data replaced).
// Listener objects are held weakly: a listener whose object is gone is dropped, never called.
// A listener may remove itself or any other registration while a dispatch runs; a removed
// registration that has not been called yet in that dispatch is not called.
//
//   EventDispatcher::getInstance().addEventHandler(Event::updateMoney, &MainUILayer::onMoney, this);
//   EventDispatcher::getInstance().remove(Event::updateMoney, &MainUILayer::onMoney, this);
//
// A member listener may take (), (std::string_view name) or (std::string_view name, const Args& extra).
// A function without object ("_StaticFunc") takes (std::string_view name, const Args& extra).

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "host/base/Args.h"
#include "host/base/Object.h"
#include "host/base/Value.h"

namespace vek {

class EventDispatcher {
public:
    // Calls one listener; `owner` is its object, null for a function without object.
    using Thunk = std::function<void(Object* owner, std::string_view name, const Args& extra)>;
    using StaticFunc = void (*)(std::string_view name, const Args& extra);
    // The operation that calls one listener. The user data never reaches the listener through
    // the default invoker, which runs function(owner, name, extra).
    using Invoker =
        std::function<void(std::string_view name, const Thunk& function, Object* owner, ValueRef userData, const Args& extra)>;

    static EventDispatcher& getInstance();

    EventDispatcher();

    // Registers `method` of `owner` for the event. False (nothing registered) without a name,
    // a method or an owner that is held by a shared pointer.
    template <class T, class Method>
    bool addEventHandler(std::string_view name, Method method, T* owner, Value userData = Value(true)) {
        static_assert(std::is_member_function_pointer_v<Method>, "a listener of an object is one of its methods");
        if (method == nullptr) return refuse("addEventHandler", name, "a function is required");
        WeakRef<Object> weak = std::static_pointer_cast<Object>(refOf(owner));
        if (weak.expired()) return refuse("addEventHandler", name, "the owner is not shared");
        return add(name, keyOf(method), memberThunk<T>(method), weak, false, std::move(userData));
    }
    template <class T, class Method>
    bool addEventHandler(std::string_view name, Method method, const Ref<T>& owner, Value userData = Value(true)) {
        return addEventHandler(name, method, owner.get(), std::move(userData));
    }
    // Registers a function without object, under "_StaticFunc".
    bool addEventHandler(std::string_view name, StaticFunc function, Value userData = Value(true));

    // Removes that one registration; one that does not exist is ignored.
    template <class T, class Method>
    void remove(std::string_view name, Method method, T* owner) {
        static_assert(std::is_member_function_pointer_v<Method>, "a listener of an object is one of its methods");
        if (method == nullptr) {
            refuse("remove", name, "a function is required");
            return;
        }
        removeOne(name, keyOf(method), std::static_pointer_cast<Object>(refOf(owner)), false);
    }
    template <class T, class Method>
    void remove(std::string_view name, Method method, const Ref<T>& owner) {
        remove(name, method, owner.get());
    }
    void remove(std::string_view name, StaticFunc function);

    // Removes every function of `owner` for the event.
    void removeObjectAllFunc(std::string_view name, Object* owner);

    // Logs the dispatch, then calls every live listener of the event, in no particular order.
    void dispatch(std::string_view name, const Args& extra = Args());

    // True when at least one live listener is registered for the event.
    bool exist(std::string_view name) const;

    // Replaces the invoker; an empty one restores the default.
    void setDispatchHook(Invoker invoker);

    // Identity of a listener function: its type and the bytes of its pointer.
    struct FunctionKey {
        std::type_index type = typeid(void);
        std::array<unsigned char, 32> bytes{};
        bool operator==(const FunctionKey& other) const { return type == other.type && bytes == other.bytes; }
    };

private:
    struct Registration {
        FunctionKey key;
        Thunk thunk;
        Value userData;
        bool live = true;
    };
    struct OwnerEntry {
        WeakRef<Object> owner;  // empty for "_StaticFunc"
        bool isStatic = false;
        std::vector<std::shared_ptr<Registration>> functions;
    };

    template <class Method>
    static FunctionKey keyOf(Method method) {
        static_assert(sizeof(Method) <= sizeof(FunctionKey::bytes));
        FunctionKey key;
        key.type = typeid(Method);
        std::memcpy(key.bytes.data(), &method, sizeof(Method));
        return key;
    }

    template <class T, class Method>
    static Thunk memberThunk(Method method) {
        return [method](Object* owner, std::string_view name, const Args& extra) {
            T* self = dynamic_cast<T*>(owner);
            if (!self) return;
            if constexpr (std::is_invocable_v<Method, T&, std::string_view, const Args&>) {
                (self->*method)(name, extra);
            } else if constexpr (std::is_invocable_v<Method, T&, std::string_view>) {
                (self->*method)(name);
            } else {
                static_assert(std::is_invocable_v<Method, T&>, "a listener takes (), (name) or (name, extra)");
                (self->*method)();
            }
        };
    }

    bool refuse(std::string_view operation, std::string_view name, std::string_view why) const;
    bool add(std::string_view name, const FunctionKey& key, Thunk thunk, const WeakRef<Object>& owner, bool isStatic,
             Value userData);
    void removeOne(std::string_view name, const FunctionKey& key, const WeakRef<Object>& owner, bool isStatic);
    OwnerEntry* findOwner(std::vector<OwnerEntry>& owners, const WeakRef<Object>& owner, bool isStatic);
    void purge(std::string_view name);

    std::map<std::string, std::vector<OwnerEntry>, std::less<>> registry_;
    Invoker invoker_;
};

}  // namespace vek
