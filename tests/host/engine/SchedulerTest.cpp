/*
 * Checks the frame loop: how timers fire, how they follow their node, and what a scene change does
 * to events and timers. A step on the kit moves the clock and lets the director run pollers, then
 * timers, then actions. Tests choose the step lengths, so firings can be compared with exact
 * times. A timer made through a node stands still while that node is off the stage and is dropped
 * with it; one made on the scheduler directly needs no node.
 */
#include <gtest/gtest.h>

#include "host/engine/Scheduler.h"
#include "host/engine/actions/CallFunc.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

using testkit::EngineKit;

// One call of a timer: the kit's clock when it came, and the elapsed time handed to the callback.
struct Firing {
    double clock;
    double elapsed;
};

// The steps are played in order on a new kit. A times value of 0 means no limit, and an interval
// of 0 means a firing on each step.
struct TimerCase {
    const char* name;
    double interval;
    unsigned times;
    double delay;
    std::vector<double> steps;
    std::vector<Firing> expect;
};

TEST(Scheduler, FiresIntervalTimersAtExactMultiplesOfTheirInterval) {
    // An interval timer first fires one interval after its delay: 1 + 0.5 = 1.5. A long step of
    // 3.5 gives three firings that see the same clock but an elapsed time of 1 each. With interval
    // 0 the first firing comes on the step that reaches the delay, at 0.5. Sixtieths do not add up
    // exactly in floating point, yet 120 of them must still give two firings and not one.
    const TimerCase cases[] = {
        {"every 0.5 s in quarter steps", 0.5, 0, 0, {0.25, 0.25, 0.25, 0.25, 0.25}, {{0.5, 0.5}, {1.0, 0.5}}},
        {"catches up within one long step", 1, 0, 0, {3.5}, {{3.5, 1}, {3.5, 1}, {3.5, 1}}},
        {"delay, then a limited count", 0.5, 2, 1, {1.0, 0.5, 0.5, 0.5}, {{1.5, 0.5}, {2.0, 0.5}}},
        {"every step", 0, 0, 0, {0.1, 0.2}, {{0.1, 0.1}, {0.3, 0.2}}},
        {"every step after a delay", 0, 3, 0.5, {0.25, 0.25, 0.25, 0.25, 0.25}, {{0.5, 0.25}, {0.75, 0.25}, {1.0, 0.25}}},
        {"frames add up to whole seconds", 1, 0, 0, std::vector<double>(120, 1.0 / 60), {{1, 1}, {2, 1}}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        EngineKit kit;
        std::vector<Firing> fired;
        Scheduler& scheduler = kit.runtime().get<Scheduler>();
        const TimerId id = scheduler.schedule(Callback([&](const Args& a) { fired.push_back({kit.now(), a.number(1)}); }),
                                              c.interval, c.times, c.delay);
        for (double dt : c.steps) kit.step(dt);
        ASSERT_EQ(fired.size(), c.expect.size());
        for (size_t i = 0; i < fired.size(); ++i) {
            EXPECT_NEAR(fired[i].clock, c.expect[i].clock, 1e-9) << i;
            EXPECT_NEAR(fired[i].elapsed, c.expect[i].elapsed, 1e-9) << i;
        }
        // A limited timer is taken off the scheduler by its last firing; an unlimited one stays.
        EXPECT_EQ(scheduler.isScheduled(id), c.times == 0);
    }
}

TEST(Scheduler, UnscheduleInsideACallbackAndTimersAddedWhileRunning) {
    EngineKit kit;
    Scheduler& scheduler = kit.runtime().get<Scheduler>();
    int first = 0, added = 0;
    // Declared before the call so that the callback can read it by reference; the id is assigned
    // before the first step runs the callback.
    TimerId id = 0;
    id = scheduler.schedule(Callback([&](const Args&) {
        ++first;
        scheduler.unschedule(id);
        scheduler.schedule(Callback([&](const Args&) { ++added; }));
    }));
    kit.step(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);  // a timer made during the phase waits for the next step
    kit.step(0.1);
    kit.step(0.1);
    EXPECT_EQ(first, 1);
    // The added timer runs on each step and has no limit: it skips the step that made it and fires
    // on the two after it.
    EXPECT_EQ(added, 2);
}

TEST(Scheduler, NodeTimersPauseOffStageAndGoWithTheirNode) {
    EngineKit kit;
    int ticks = 0;
    auto node = Node::create();
    const TimerId id = node->schedule(Callback([&](const Args&) { ++ticks; }), 1);
    kit.step(5);
    EXPECT_EQ(ticks, 0);  // not running: its clock stands still
    kit.scene()->addChild(node);
    kit.step(1);
    EXPECT_EQ(ticks, 1);
    // Removal without clean-up keeps the timer, and back on the stage it needs one more second for
    // its second tick.
    node->removeFromParentAndCleanup(false);
    kit.scene()->addChild(node);
    kit.step(1);
    EXPECT_EQ(ticks, 2);

    Scheduler& scheduler = kit.runtime().get<Scheduler>();
    node->removeFromParentAndCleanup(false);
    // This was the last reference. The timer does not keep its node alive, and after the next step
    // the scheduler no longer knows the id.
    node.reset();  // the target is gone
    kit.step(1);
    EXPECT_FALSE(scheduler.isScheduled(id));
    EXPECT_EQ(ticks, 2);
}

TEST(Director, StepPollsThenRunsTimersThenActions) {
    EngineKit kit;
    std::vector<std::string> order;
    Director& director = kit.director();
    const int poller = director.addPoller([&] { order.push_back("poll"); });
    // Interval 0 with a count of 1 fires on the first step and is then used up.
    kit.runtime().get<Scheduler>().schedule(Callback([&](const Args&) { order.push_back("timer"); }), 0, 1);
    auto node = Node::create();
    kit.scene()->addChild(node);
    // An instant action still waits for the action phase of a step; run at once, it would be first
    // in the list.
    node->runAction(CallFunc::create([&] { order.push_back("action"); }));
    kit.step(1.0 / 60);
    director.removePoller(poller);
    kit.step(1.0 / 60);
    // The second step adds nothing: the poller is removed, the timer has had its one firing and
    // the action is finished. It still counts as a frame.
    EXPECT_EQ(order, (std::vector<std::string>{"poll", "timer", "action"}));
    EXPECT_EQ(director.frames(), 2u);
}

TEST(Director, ReplaceSceneSendsExitThenEnter) {
    EngineKit kit;
    std::vector<std::string> events;
    // The handler copies the name pointer, since the lambda's parameter is gone by the time an
    // event arrives; the list itself is shared by reference.
    auto record = [&](const char* who) {
        return Callback([&events, who](const Args& a) { events.push_back(std::string(who) + ":" + a.value(1)["name"].asString()); });
    };
    auto oldChild = Node::create();
    oldChild->registerScriptHandler(record("old"));
    kit.scene()->addChild(oldChild);
    int oldTicks = 0;
    oldChild->schedule(Callback([&](const Args&) { ++oldTicks; }));
    auto next = Scene::create();
    auto newChild = Node::create();
    newChild->registerScriptHandler(record("new"));
    next->addChild(newChild);

    kit.director().replaceScene(next);
    // Nothing was stepped before this check, so the replacement happens within the call. The old
    // tree is told to leave before the new one enters.
    EXPECT_EQ(events, (std::vector<std::string>{"old:enter", "old:exit", "new:enter"}));
    EXPECT_EQ(kit.scene(), next);
    kit.step(1);
    EXPECT_EQ(oldTicks, 0);  // the old tree was cleaned up
}

// A handler that asks for another scene while one replaces the old: each tree gets its events
// once, and the scene asked for last is the one left running, with nothing else running.
TEST(Director, AReplaceAskedForByAnExitHandlerComesAfterTheRunningOne) {
    EngineKit kit;
    std::vector<std::string> events;
    auto record = [&](const char* who) {
        return Callback([&events, who](const Args& a) { events.push_back(std::string(who) + ":" + a.value(1)["name"].asString()); });
    };
    const Ref<Scene> asked = Scene::create();
    const Ref<Scene> redirect = Scene::create();
    auto oldChild = Node::create();
    // Asks for the next scene from inside replaceScene(asked), at the moment the old tree is
    // leaving.
    oldChild->registerScriptHandler(Callback([&](const Args& a) {
        events.push_back("old:" + a.value(1)["name"].asString());
        if (a.value(1)["name"].asString() == "exit") kit.director().replaceScene(redirect);
    }));
    kit.scene()->addChild(oldChild);
    auto askedChild = Node::create();
    askedChild->registerScriptHandler(record("asked"));
    asked->addChild(askedChild);
    int askedTicks = 0;
    asked->schedule(Callback([&](const Args&) { ++askedTicks; }));
    auto redirectChild = Node::create();
    redirectChild->registerScriptHandler(record("redirect"));
    redirect->addChild(redirectChild);

    kit.director().replaceScene(asked);
    // The nested request is held until the running replacement is done. So asked still enters and
    // exits in full, and redirect enters last. Acting on it at once would put redirect on the
    // stage first and let asked replace it.
    EXPECT_EQ(events, (std::vector<std::string>{"old:enter", "old:exit", "asked:enter", "asked:exit", "redirect:enter"}));
    EXPECT_EQ(kit.scene(), redirect);
    EXPECT_FALSE(asked->isRunning());
    EXPECT_TRUE(redirect->isRunning());
    kit.step(1);
    // The timer on asked would tick on any step while its scene runs, so zero shows that the short
    // stay left nothing active.
    EXPECT_EQ(askedTicks, 0);
}

}  // namespace
}  // namespace vek
