/*
 * Checks how a callback packs its call's arguments into Args, what Args answers to a read of the
 * wrong type, and what a callback does once its object is gone. Listener keeps the Args of each
 * call, so a test calls through the bound member and then looks at what arrived. Positions in Args
 * count from 1.
 */
#include "host/base/Callback.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

struct Listener : Object {
    std::vector<Args> calls;
    Callback self;
    void onCall(const Args& args) {
        calls.push_back(args);
        self = Callback();  // a handler may drop the callback that is running it
    }
};

TEST(Callback, PacksArgumentsInOrderAndNestsALoneList) {
    auto listener = std::make_shared<Listener>();
    Callback cb = register_(listener, &Listener::onCall);
    cb();
    cb(1, "two", Value(3), true);
    ASSERT_EQ(listener->calls.size(), 2u);
    EXPECT_TRUE(listener->calls[0].empty());
    const Args& second = listener->calls[1];
    EXPECT_EQ(second.integer(1), 1);
    EXPECT_EQ(second.text(2), "two");
    EXPECT_EQ(second.value(3).asInt(), 3);
    EXPECT_TRUE(second.boolean(4));
    EXPECT_FALSE(second.has(5));

    cb(Args::of(0, Value(Value::object().set("result", 0))));  // forwarded list as the only argument
    const Args& forwarded = listener->calls[2];
    ASSERT_EQ(forwarded.size(), 1u);
    EXPECT_EQ(forwarded.list(1).value(2)["result"].asInt(-1), 0);
}

TEST(Callback, MistypedReadsGiveDefaults) {
    const Args args = Args::of("text", 2.5);
    EXPECT_EQ(args.integer(1, -1), -1);
    // A double read as an integer loses its fraction, while text read as one gives the default.
    EXPECT_EQ(args.integer(2), 2);
    EXPECT_TRUE(args.value(1).isNull());
    EXPECT_TRUE(args.list(2).empty());
    EXPECT_EQ(args.object(1), nullptr);
    EXPECT_EQ(args.text(0, "none"), "none");
}

TEST(Callback, DroppedOnceTheObjectIsGoneAndSafeWhenItResetsItself) {
    auto listener = std::make_shared<Listener>();
    listener->self = register_(listener, &Listener::onCall);
    // The copy still works after listener->self is reset, and it does not keep the listener alive.
    Callback copy = listener->self;
    copy(1);  // resets listener->self while running
    EXPECT_FALSE(static_cast<bool>(listener->self));
    EXPECT_EQ(listener->calls.size(), 1u);
    listener.reset();
    copy(2);  // object gone: nothing runs
}

}  // namespace
}  // namespace vek
