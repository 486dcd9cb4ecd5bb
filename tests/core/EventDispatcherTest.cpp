/*
 * Drives the event dispatcher with recording listeners and checks which registrations run, how
 * often and with what arguments. Each listener appends a text to the vector owned by the test
 * fixture, and a case compares that vector after dispatching. Calls from several listeners to one
 * event are sorted or counted, so no case depends on the order in which the dispatcher picks them.
 * Registrations are keyed by event, method and object, and the cases cover changing them while a
 * dispatch is running.
 */
#include "core/EventDispatcher.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Event.h"
#include "host/base/Log.h"
#include "host/base/Runtime.h"

namespace vek {
namespace {

// A listener that records its calls and can remove registrations while it is being called.
struct Listener : Object {
    // The vector is borrowed and must outlive the listener. Inside the initializer,
    // `std::move(tag)` moves the parameter, which hides the member of the same name.
    explicit Listener(std::vector<std::string>* calls, std::string tag) : calls(calls), tag(std::move(tag)) {}

    // Builds "tag:event", plus ":" and the first extra argument if there is one. Argument
    // positions count from 1, so tag "a" with `Args::of("x")` on updateMoney gives
    // "a:updateMoney:x". The call is recorded before any removal, so a listener that removes
    // itself still leaves its trace.
    void on(std::string_view name, const Args& extra) {
        std::string call = tag;
        call.append(":").append(name);
        if (!extra.empty()) call.append(":").append(extra.text(1));
        calls->push_back(call);
        if (removeSelf) EventDispatcher::getInstance().remove(name, &Listener::on, this);
        // Removal by raw pointer has to match a registration made through a `Ref`; the mutual
        // removal test relies on that.
        if (victim) EventDispatcher::getInstance().remove(name, &Listener::on, victim.get());
    }
    // Takes no parameters, which the dispatcher also accepts, so its record is the same for every
    // event.
    void other() { calls->push_back(tag + ":other"); }

    std::vector<std::string>* calls;
    std::string tag;
    bool removeSelf = false;
    // A strong reference: two listeners that name each other keep each other alive until one side
    // is reset.
    Ref<Listener> victim;
};

// A free function has no object to carry the vector, so it finds it here. The fixture must have
// set this before `staticListener` runs.
std::vector<std::string>* g_staticCalls = nullptr;
void staticListener(std::string_view name, const Args&) { g_staticCalls->push_back("static:" + std::string(name)); }

class EventDispatcherTest : public ::testing::Test {
protected:
    EventDispatcherTest() { g_staticCalls = &calls; }
    // A destructor body runs before the members are destroyed, so the pointer is cleared while
    // `calls` still exists.
    ~EventDispatcherTest() override { g_staticCalls = nullptr; }

    // Listeners need a shared owner, because the dispatcher refuses an object without one.
    Ref<Listener> make(const std::string& tag) { return std::make_shared<Listener>(&calls, tag); }
    EventDispatcher& dispatcher() { return EventDispatcher::getInstance(); }

    Runtime runtime_;
    std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, CallsEachRegistrationOnceWithItsNameAndExtraArguments) {
    auto a = make("a");
    auto b = make("b");
    EXPECT_TRUE(dispatcher().addEventHandler(Event::updateMoney, &Listener::on, a));
    EXPECT_TRUE(dispatcher().addEventHandler(Event::updateMoney, &Listener::on, a));  // same three: kept once
    // Another method of the same object is a registration of its own.
    EXPECT_TRUE(dispatcher().addEventHandler(Event::updateMoney, &Listener::other, a));
    EXPECT_TRUE(dispatcher().addEventHandler(Event::updateMoney, &Listener::on, b));
    EXPECT_TRUE(dispatcher().addEventHandler(Event::openUI, &Listener::on, b));
    EXPECT_TRUE(dispatcher().addEventHandler(Event::updateMoney, &staticListener));

    dispatcher().dispatch(Event::updateMoney, Args::of("x"));
    std::sort(calls.begin(), calls.end());
    // Six registrations give four calls: the repeated one counts once and the openUI one stays
    // silent. Only `on` appends the "x"; the other two callbacks don't use it.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:other", "a:updateMoney:x", "b:updateMoney:x", "static:updateMoney"}));
    EXPECT_TRUE(rt().get<Log>().contains("************dispatch: updateMoney********************"));
}

TEST_F(EventDispatcherTest, ListenerMayRemoveItselfDuringADispatch) {
    auto a = make("a");
    auto b = make("b");
    a->removeSelf = true;
    dispatcher().addEventHandler(Event::wudouFinded, &Listener::on, a);
    dispatcher().addEventHandler(Event::wudouFinded, &Listener::on, b);
    dispatcher().dispatch(Event::wudouFinded);
    dispatcher().dispatch(Event::wudouFinded);
    std::sort(calls.begin(), calls.end());
    // The first dispatch reaches both listeners, the second only "b", which makes one "a" and two
    // "b" entries.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:wudouFinded", "b:wudouFinded", "b:wudouFinded"}));
}

TEST_F(EventDispatcherTest, ARegistrationRemovedBeforeItsTurnIsNotCalled) {
    // Each removes the other: whichever runs first, the second never runs.
    auto a = make("a");
    auto b = make("b");
    a->victim = b;
    b->victim = a;
    dispatcher().addEventHandler(Event::updateDefendKf, &Listener::on, a);
    dispatcher().addEventHandler(Event::updateDefendKf, &Listener::on, b);
    dispatcher().dispatch(Event::updateDefendKf);
    ASSERT_EQ(calls.size(), 1u);
    calls.clear();
    // The survivor tries again to remove a victim that is no longer registered, which must change
    // nothing.
    dispatcher().dispatch(Event::updateDefendKf);
    EXPECT_EQ(calls.size(), 1u) << "the one that ran is still registered";
    // Breaks the ownership cycle between the two listeners, which would otherwise outlive the
    // test.
    a->victim.reset();
    b->victim.reset();
}

TEST_F(EventDispatcherTest, ListenerObjectsAreHeldWeakly) {
    auto a = make("a");
    dispatcher().addEventHandler(Event::updateRoleMsg, &Listener::on, a);
    EXPECT_TRUE(dispatcher().exist(Event::updateRoleMsg));
    // A weak pointer adds no owner, so `a.reset()` drops the last one unless the dispatcher holds
    // another.
    std::weak_ptr<Listener> watch = a;
    a.reset();
    EXPECT_TRUE(watch.expired()) << "the dispatcher does not keep its listeners alive";
    // `exist` must not count a registration whose object is gone, even though nobody removed it.
    EXPECT_FALSE(dispatcher().exist(Event::updateRoleMsg));
    dispatcher().dispatch(Event::updateRoleMsg);
    EXPECT_TRUE(calls.empty());

    // A new object, perhaps at the old address, starts without registrations.
    auto b = make("b");
    // Removing something never registered must neither fail nor spoil the registration that
    // follows.
    dispatcher().remove(Event::updateRoleMsg, &Listener::on, b);
    dispatcher().addEventHandler(Event::updateRoleMsg, &Listener::on, b);
    dispatcher().dispatch(Event::updateRoleMsg);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:updateRoleMsg"}));
}

TEST_F(EventDispatcherTest, RemovalsTouchOnlyWhatTheyName) {
    auto a = make("a");
    auto b = make("b");
    dispatcher().addEventHandler(Event::openUI, &Listener::on, a);
    dispatcher().addEventHandler(Event::openUI, &Listener::other, a);
    dispatcher().addEventHandler(Event::openUI, &Listener::on, b);
    dispatcher().addEventHandler(Event::openUI, &staticListener);

    dispatcher().remove(Event::updateMoney, &Listener::on, a);  // not registered there: ignored
    dispatcher().remove(Event::openUI, &Listener::on, a);
    dispatcher().remove(Event::openUI, &staticListener);
    dispatcher().dispatch(Event::openUI);
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"a:other", "b:openUI"}));

    calls.clear();
    // Works by object and needs no method name, so it takes the remaining `other` registration of
    // "a" and leaves "b" alone.
    dispatcher().removeObjectAllFunc(Event::openUI, a.get());
    dispatcher().dispatch(Event::openUI);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:openUI"}));
    dispatcher().remove(Event::openUI, &Listener::on, b);
    EXPECT_FALSE(dispatcher().exist(Event::openUI));
}

TEST_F(EventDispatcherTest, RefusesRegistrationsItCannotKeep) {
    // Lives on the stack with no shared owner, so there is nothing the dispatcher could hold
    // weakly.
    Listener unshared(&calls, "u");
    // A typed null, so that the call still has a member function type to work with.
    void (Listener::*none)(std::string_view, const Args&) = nullptr;
    auto a = make("a");
    EXPECT_FALSE(dispatcher().addEventHandler(Event::openUI, &Listener::on, &unshared));
    EXPECT_FALSE(dispatcher().addEventHandler(Event::openUI, none, a));
    EXPECT_FALSE(dispatcher().addEventHandler("", &Listener::on, a));
    EXPECT_FALSE(dispatcher().addEventHandler(Event::openUI, EventDispatcher::StaticFunc(nullptr)));
    EXPECT_FALSE(dispatcher().exist(Event::openUI));
    dispatcher().dispatch(Event::openUI);  // nothing registered: only the log line
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(rt().get<Log>().contains("************dispatch: openUI"));
}

TEST_F(EventDispatcherTest, TheInvokerSeesTheUserDataTheListenerNeverGets) {
    auto a = make("a");
    dispatcher().addEventHandler(Event::openUI, &Listener::on, a, Value("first"));
    dispatcher().addEventHandler(Event::openUI, &Listener::on, a, Value("second"));  // replaces it
    dispatcher().addEventHandler(Event::showMainBts, &staticListener);
    std::vector<std::string> seen;
    // The hook replaces the direct call: the listener runs only because the hook calls `fn`. It
    // captures `seen` by reference, so it must be cleared before that vector goes out of scope.
    dispatcher().setDispatchHook([&](std::string_view name, const EventDispatcher::Thunk& fn, Object* owner,
                                     ValueRef userData, const Args& extra) {
        // A null owner marks a free function. The compact text is JSON, which is why "second"
        // shows up with its quotes.
        seen.push_back(std::string(name) + (owner ? ":object:" : ":static:") + userData.toCompactString());
        fn(owner, name, extra);
    });
    dispatcher().dispatch(Event::openUI);
    dispatcher().dispatch(Event::showMainBts);
    // A registration made without user data shows `true` in its place.
    EXPECT_EQ(seen, (std::vector<std::string>{"openUI:object:\"second\"", "showMainBts:static:true"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:openUI", "static:showMainBts"}));

    dispatcher().setDispatchHook({});
    dispatcher().dispatch(Event::openUI);
    EXPECT_EQ(seen.size(), 2u);
    // With the hook cleared the listener runs directly: `calls` grows from 2 to 3 while `seen`
    // stays at 2.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EventDispatcherTest, ADispatchInsideADispatchSeesTheSameRegistry) {
    struct Relay : Object {
        std::vector<std::string>* calls = nullptr;
        void onMoney() {
            calls->push_back("relay");
            // Must come before the nested dispatch, or that dispatch would call this method again
            // and recurse without end.
            EventDispatcher::getInstance().remove(Event::updateMoney, &Relay::onMoney, this);
            EventDispatcher::getInstance().dispatch(Event::updateMoney);
        }
    };
    auto relay = std::make_shared<Relay>();
    relay->calls = &calls;
    auto b = make("b");
    dispatcher().addEventHandler(Event::updateMoney, &Relay::onMoney, relay);
    dispatcher().addEventHandler(Event::updateMoney, &Listener::on, b);
    dispatcher().dispatch(Event::updateMoney);
    // b runs once in the inner dispatch, and once in the outer unless it ran before the relay.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "relay"), 1);
    const auto bCalls = std::count(calls.begin(), calls.end(), "b:updateMoney");
    EXPECT_TRUE(bCalls == 1 || bCalls == 2) << bCalls;
}

}  // namespace
}  // namespace vek
