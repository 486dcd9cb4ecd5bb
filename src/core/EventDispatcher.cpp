/*
 * Keeps a registry from event name to owner entries, each holding the functions one object
 * registered, with free functions gathered in a single ownerless entry. Registration and removal
 * both find their place by name, then owner, then function key, and purge() drops whatever has
 * become empty or lost its owner. A dispatch works on a snapshot of shared registrations, so
 * listeners may add or remove others while it runs. The live flag in each registration carries a
 * removal from the registry into such a snapshot.
 */
#include "core/EventDispatcher.h"

#include <algorithm>

#include "host/base/Log.h"
#include "host/base/Runtime.h"

namespace vek {

namespace {

// Compares ownership rather than addresses, so it still works once an object has expired, and two
// empty references count as equal.
bool sameOwner(const WeakRef<Object>& a, const WeakRef<Object>& b) { return !a.owner_before(b) && !b.owner_before(a); }

void defaultInvoker(std::string_view name, const EventDispatcher::Thunk& function, Object* owner, ValueRef,
                    const Args& extra) {
    function(owner, name, extra);
}

}  // namespace

EventDispatcher& EventDispatcher::getInstance() { return rt().get<EventDispatcher>(); }

EventDispatcher::EventDispatcher() : invoker_(defaultInvoker) {}

// Returns false so that a caller with a bool result can log and leave in one statement.
bool EventDispatcher::refuse(std::string_view operation, std::string_view name, std::string_view why) const {
    logError("EventDispatcher." + std::string(operation) + "(" + std::string(name) + "): " + std::string(why));
    return false;
}

// An event has at most one static entry, so the owner is ignored for it. The returned pointer
// leads into the vector and is valid only until entries are added or erased.
EventDispatcher::OwnerEntry* EventDispatcher::findOwner(std::vector<OwnerEntry>& owners, const WeakRef<Object>& owner,
                                                        bool isStatic) {
    for (OwnerEntry& entry : owners) {
        if (entry.isStatic != isStatic) continue;
        if (isStatic || sameOwner(entry.owner, owner)) return &entry;
    }
    return nullptr;
}

bool EventDispatcher::addEventHandler(std::string_view name, StaticFunc function, Value userData) {
    if (function == nullptr) return refuse("addEventHandler", name, "a function is required");
    Thunk thunk = [function](Object*, std::string_view event, const Args& extra) { function(event, extra); };
    return add(name, keyOf(function), std::move(thunk), WeakRef<Object>(), true, std::move(userData));
}

bool EventDispatcher::add(std::string_view name, const FunctionKey& key, Thunk thunk, const WeakRef<Object>& owner,
                          bool isStatic, Value userData) {
    if (name.empty()) return refuse("addEventHandler", name, "a name is required");
    purge(name);  // an owner gone since its registration must not be mistaken for a new one
    auto event = registry_.find(name);
    if (event == registry_.end()) event = registry_.emplace(std::string(name), std::vector<OwnerEntry>()).first;
    OwnerEntry* entry = findOwner(event->second, owner, isStatic);
    if (!entry) {
        event->second.push_back(OwnerEntry{owner, isStatic, {}});
        // The pointer is taken after the push, which may have moved the entries.
        entry = &event->second.back();
    }
    for (const auto& reg : entry->functions) {
        if (reg->key == key) {
            // A repeated registration keeps its thunk and its place in the list. A dispatch
            // already running reads the new user data too, because its snapshot shares this
            // registration.
            reg->userData = std::move(userData);
            return true;
        }
    }
    auto reg = std::make_shared<Registration>();
    reg->key = key;
    reg->thunk = std::move(thunk);
    reg->userData = std::move(userData);
    entry->functions.push_back(std::move(reg));
    return true;
}

void EventDispatcher::remove(std::string_view name, StaticFunc function) {
    if (function == nullptr) {
        refuse("remove", name, "a function is required");
        return;
    }
    removeOne(name, keyOf(function), WeakRef<Object>(), true);
}

void EventDispatcher::removeOne(std::string_view name, const FunctionKey& key, const WeakRef<Object>& owner,
                                bool isStatic) {
    auto event = registry_.find(name);
    if (event == registry_.end()) return;
    OwnerEntry* entry = findOwner(event->second, owner, isStatic);
    if (!entry) return;
    auto& functions = entry->functions;
    auto it = std::find_if(functions.begin(), functions.end(), [&](const auto& reg) { return reg->key == key; });
    if (it == functions.end()) return;
    (*it)->live = false;  // a dispatch holding it in its snapshot skips it
    functions.erase(it);
    // Drops the owner entry, and then the event, if this was the last function; `entry` and
    // `functions` may dangle afterwards.
    purge(name);
}

void EventDispatcher::removeObjectAllFunc(std::string_view name, Object* owner) {
    WeakRef<Object> weak = refOf(owner);
    if (weak.expired()) {
        refuse("removeObjectAllFunc", name, "an owner is required");
        return;
    }
    auto event = registry_.find(name);
    if (event == registry_.end()) return;
    if (OwnerEntry* entry = findOwner(event->second, weak, false)) {
        // Clearing the list alone would not stop a running dispatch, whose snapshot keeps these
        // registrations alive.
        for (const auto& reg : entry->functions) reg->live = false;
        entry->functions.clear();
    }
    purge(name);
}

// With owner A expired and B alive, A's functions are marked dead and its entry erased while B
// stays; once B has gone too, the event's key is erased. Iterators and entry pointers for this
// event must not be used after the call.
void EventDispatcher::purge(std::string_view name) {
    auto event = registry_.find(name);
    if (event == registry_.end()) return;
    auto& owners = event->second;
    for (OwnerEntry& entry : owners) {
        if (!entry.isStatic && entry.owner.expired()) {
            for (const auto& reg : entry.functions) reg->live = false;
            entry.functions.clear();
        }
    }
    owners.erase(std::remove_if(owners.begin(), owners.end(), [](const OwnerEntry& e) { return e.functions.empty(); }),
                 owners.end());
    if (owners.empty()) registry_.erase(event);
}

void EventDispatcher::dispatch(std::string_view name, const Args& extra) {
    logInfo("************dispatch: " + std::string(name) + "********************");
    if (name.empty()) return;
    purge(name);
    auto event = registry_.find(name);
    if (event == registry_.end()) return;

    struct Pending {
        std::shared_ptr<Registration> reg;
        WeakRef<Object> owner;
        bool isStatic;
    };
    std::vector<Pending> pending;
    // A listener added during the dispatch is not in this list and is first called by a later one.
    for (const OwnerEntry& entry : event->second) {
        for (const auto& reg : entry.functions) pending.push_back({reg, entry.owner, entry.isStatic});
    }
    // The registry may change under the listeners; the snapshot keeps each registration alive
    // and its live flag tells whether it was removed meanwhile.
    const Invoker invoker = invoker_;
    for (const Pending& p : pending) {
        if (!p.reg->live) continue;
        if (p.isStatic) {
            invoker(name, p.reg->thunk, nullptr, p.reg->userData, extra);
            continue;
        }
        // The strong reference keeps the owner alive through its own call, even if the listener
        // releases the last other one.
        Ref<Object> owner = p.owner.lock();
        if (!owner) continue;
        invoker(name, p.reg->thunk, owner.get(), p.reg->userData, extra);
    }
    // Owners may have died during the calls above.
    purge(name);
}

// Being const, it cannot purge, so it passes over expired owners itself.
bool EventDispatcher::exist(std::string_view name) const {
    auto event = registry_.find(name);
    if (event == registry_.end()) return false;
    for (const OwnerEntry& entry : event->second) {
        if (entry.functions.empty()) continue;
        if (entry.isStatic || !entry.owner.expired()) return true;
    }
    return false;
}

// The invoker is never left empty, so dispatch calls it unchecked. A dispatch already running
// keeps the copy it started with.
void EventDispatcher::setDispatchHook(Invoker invoker) { invoker_ = invoker ? std::move(invoker) : Invoker(defaultInvoker); }

}  // namespace vek
