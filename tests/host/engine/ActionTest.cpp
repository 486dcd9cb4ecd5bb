/*
 * Runs engine actions on nodes under the virtual clock of an EngineKit and checks their values,
 * timing and lifetime. A test puts a node in the kit's scene, calls runAction() and then moves
 * time with step() in seconds or stepFrames() in frames, so values can be compared at exact
 * moments. Two tables drive the wide checks, one for the end of an action and one for the moment a
 * callback fires. The other tests cover limits, easing, pausing, tags, and actions that are
 * stopped, removed or started again from inside their own callbacks.
 */
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/Actions.h"
#include "host/engine/ProgressTimer.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

using testkit::EngineKit;

// One row of the end check: setup gives the node its starting state, make builds the action, and
// expectEnd looks at the node once duration seconds have passed. make is a function, so each
// action is built after its kit and node exist.
struct EndCase {
    const char* name;
    std::function<void(Node&)> setup;
    std::function<Ref<Action>()> make;
    double duration;
    std::function<void(const Node&)> expectEnd;
};

// Runs each action in 1/60 s frames: it must still run on the frame before its duration and
// be over, with its exact end value, on the frame that reaches it.
TEST(Actions, EndExactlyOnTheFrameThatReachesTheirDuration) {
    // Relative actions count from what setup left: MoveBy goes from (5, 5) by (10, -10) to (15,
    // -5), ScaleBy turns 1.5 into 3, and RotateBy ends at 730 without wrapping at 360. RotateTo
    // has to read 270 at its end, not -90.
    const EndCase cases[] = {
        {"MoveTo", [](Node&) {}, [] { return MoveTo::create(1, {100, 50}); }, 1,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), (Point{100, 50})); }},
        {"MoveBy", [](Node& n) { n.setPosition(5, 5); }, [] { return MoveBy::create(0.5, {10, -10}); }, 0.5,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), (Point{15, -5})); }},
        {"JumpBy lands on the line", [](Node& n) { n.setPosition(5, 5); },
         [] { return JumpBy::create(1.5, {20, 0}, 15, 2); }, 1.5,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), (Point{25, 5})); }},
        {"ScaleTo", [](Node&) {}, [] { return ScaleTo::create(0.25, 2, 3); }, 0.25,
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), 2);
             EXPECT_EQ(n.getScaleY(), 3);
         }},
        {"ScaleBy", [](Node& n) { n.setScale(1.5); }, [] { return ScaleBy::create(1, 2); }, 1,
         [](const Node& n) { EXPECT_EQ(n.getScale(), 3); }},
        {"FadeOut", [](Node&) {}, [] { return FadeOut::create(0.5); }, 0.5,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(0.33); }, 0.33,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"FadeTo", [](Node&) {}, [] { return FadeTo::create(1, 128); }, 1,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 128); }},
        {"TintTo", [](Node&) {}, [] { return TintTo::create(1, 10, 20, 30); }, 1,
         [](const Node& n) { EXPECT_EQ(n.getColor(), (Color3B{10, 20, 30})); }},
        {"RotateTo the short way", [](Node&) {}, [] { return RotateTo::create(1, 270); }, 1,
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 270); }},
        {"RotateBy", [](Node& n) { n.setRotation(10); }, [] { return RotateBy::create(2, 720); }, 2,
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 730); }},
        {"Sequence", [](Node&) {},
         [] { return Sequence::create({MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {0, 10})}); }, 1,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), (Point{10, 10})); }},
        {"Spawn lasts as its longest part", [](Node&) {},
         [] { return Spawn::create({MoveTo::create(1, {30, 0}), FadeTo::create(0.5, 0)}); }, 1,
         [](const Node& n) {
             EXPECT_EQ(n.getPosition(), (Point{30, 0}));
             EXPECT_EQ(n.getOpacity(), 0);
         }},
        {"Repeat adds up its rounds", [](Node&) {}, [] { return Repeat::create(MoveBy::create(0.25, {1, 0}), 4); }, 1,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), (Point{4, 0})); }},
        {"EaseInOut", [](Node&) {}, [] { return EaseInOut::create(MoveTo::create(1, {100, 0}), 2); }, 1,
         [](const Node& n) { EXPECT_EQ(n.getPosition(), (Point{100, 0})); }},
        {"EaseIn", [](Node&) {}, [] { return EaseIn::create(ScaleTo::create(0.5, 4), 3); }, 0.5,
         [](const Node& n) { EXPECT_EQ(n.getScale(), 4); }},
        {"EaseOut", [](Node&) {}, [] { return EaseOut::create(FadeTo::create(0.5, 7), 3); }, 0.5,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 7); }},
        {"Delay then Hide", [](Node&) {}, [] { return Sequence::create({DelayTime::create(1), Hide::create()}); }, 1,
         [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
        {"Place then Show", [](Node& n) { n.setVisible(false); },
         [] { return Sequence::create({DelayTime::create(0.5), Place::create({3, 4}), Show::create()}); }, 0.5,
         [](const Node& n) {
             EXPECT_TRUE(n.isVisible());
             EXPECT_EQ(n.getPosition(), (Point{3, 4}));
         }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        EngineKit kit;
        auto node = Node::create();
        kit.scene()->addChild(node);
        c.setup(*node);
        node->runAction(c.make());
        // 0.33 s is 19.8 frames and rounds to 20: after 19 frames 0.3167 s have passed and the
        // action still runs, after 20 it is over. Truncation would give 19, a frame too few.
        const int frames = static_cast<int>(std::lround(c.duration * 60));
        kit.stepFrames(frames - 1);
        EXPECT_EQ(node->numberOfRunningActions(), 1u);
        kit.stepFrames(1);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        c.expectEnd(*node);
    }
}

TEST(Actions, ProgressToRunsATimerAndRestartsAFullOneFromEmpty) {
    EngineKit kit;
    auto bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("bar.png"));
    kit.scene()->addChild(bar);
    // A full timer starts over from 0, so halfway to 40 it reads 20; going on from 100 it would
    // read 70.
    bar->setPercentage(100);
    bar->runAction(ProgressTo::create(1, 40));
    kit.step(0.5);
    EXPECT_DOUBLE_EQ(bar->getPercentage(), 20);
    kit.step(0.5);
    EXPECT_EQ(bar->getPercentage(), 40);
}

// Bars and tints fed from computed numbers: a 0 / 0 share is an empty bar, a channel past
// the byte range stops at its end instead of wrapping.
TEST(Actions, OutOfRangeTargetsStopAtTheirLimits) {
    EngineKit kit;
    auto bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("bar.png"));
    kit.scene()->addChild(bar);
    const struct {
        double set;
        double want;
    } bars[] = {{std::nan(""), 0}, {250, 100}, {-3, 0}, {55, 55}};
    for (const auto& c : bars) {
        // NaN compares false with every number, so a limit made of < and > alone would let it
        // through.
        bar->setPercentage(c.set);
        EXPECT_EQ(bar->getPercentage(), c.want) << c.set;
    }
    bar->runAction(TintTo::create(0.5, 300, -20, 128));
    kit.step(0.5);
    EXPECT_EQ(bar->getColor(), (Color3B{255, 0, 128}));
}

TEST(Actions, EaseInOutIsSymmetricAroundItsMiddle) {
    EngineKit kit;
    auto node = Node::create();
    kit.scene()->addChild(node);
    node->runAction(EaseInOut::create(MoveTo::create(1, {100, 0}), 2));
    kit.step(0.25);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 12.5);  // 0.5 × (0.5)^2
    kit.step(0.25);
    // Half the time gives half the way: 0.5 x 1^2 of 100.
    EXPECT_DOUBLE_EQ(node->getPositionX(), 50);
}

// One row of the callback check: the step lengths to play, the clock at each expected call, and
// where the node stands after the last step.
struct TimeCase {
    const char* name;
    std::vector<double> steps;
    std::vector<double> expectFired;  // clock values at which the callbacks ran
    Point expectEnd;
};

// A hop in place rises to its height halfway and is back at its start between hops.
TEST(Actions, AJumpInPlaceRisesToItsHeightHalfwayThroughEachHop) {
    EngineKit kit;
    Ref<Node> node = Node::create();
    node->setPosition(10, 20);
    kit.scene()->addChild(node);
    node->runAction(RepeatForever::create(JumpBy::create(1.5, {0, 0}, 15, 1)));
    // The points lie on 20 + 4 x 15 x f x (1 - f), f being the share of the hop done: at 0.375 s f
    // is 0.25 and y is 20 + 11.25. 2.25 s is the middle of the second hop.
    const struct {
        double at;
        double y;
    } points[] = {{0.375, 31.25}, {0.75, 35}, {1.5, 20}, {2.25, 35}};
    double clock = 0;
    for (const auto& p : points) {
        kit.step(p.at - clock);
        clock = p.at;
        EXPECT_NEAR(node->getPosition().y, p.y, 1e-6) << p.at;
        EXPECT_DOUBLE_EQ(node->getPosition().x, 10);
    }
}

// Sequence(Delay 0.3, Call, Delay 0.3, Call, MoveBy 0.4 by (40, 0)): the parts share one
// time line, so the rest of a step carries into the next part.
TEST(Actions, CallbacksFireOnTheStepThatReachesTheirTime) {
    // A callback sees the clock at the end of the step that passes its time: with steps of 0.5 the
    // calls due at 0.3 and 0.6 run at 0.5 and 1.0. In the last row the move has had 0.15 of its
    // 0.4 s, which is 37.5 % of 40, so x is 15.
    const TimeCase cases[] = {
        {"one long step", {1.0}, {1.0, 1.0}, {40, 0}},
        {"half steps", {0.5, 0.5}, {0.5, 1.0}, {40, 0}},
        {"frames", std::vector<double>(60, 1.0 / 60), {0.3, 0.6}, {40, 0}},
        {"stops before the end", {0.5, 0.25}, {0.5, 0.75}, {15, 0}},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EngineKit kit;
        auto node = Node::create();
        kit.scene()->addChild(node);
        std::vector<double> fired;
        auto record = [&] { fired.push_back(kit.now()); };
        node->runAction(Sequence::create({DelayTime::create(0.3), CallFunc::create(record), DelayTime::create(0.3),
                                          CallFunc::create(record), MoveBy::create(0.4, {40, 0})}));
        for (double dt : c.steps) kit.step(dt);
        ASSERT_EQ(fired.size(), c.expectFired.size());
        // Sums of 1/60 s are not exact in floating point, hence the margin.
        for (size_t i = 0; i < fired.size(); ++i) EXPECT_NEAR(fired[i], c.expectFired[i], 1e-9);
        EXPECT_NEAR(node->getPositionX(), c.expectEnd.x, 1e-9);
    }
}

TEST(Actions, CallFuncNGetsItsNodeAndRemoveSelfTakesItAway) {
    EngineKit kit;
    auto node = Node::create();
    kit.scene()->addChild(node);
    Ref<Node> got;
    node->runAction(Sequence::create(
        {CallFuncN::create(Callback([&](const Args& a) { got = a.as<Node>(1); })), DelayTime::create(1), RemoveSelf::create()}));
    // The call takes no time and runs on the first step; the delay is half over, so the node still
    // has its parent.
    kit.step(0.5);
    EXPECT_EQ(got, node);
    EXPECT_NE(node->getParent(), nullptr);
    kit.step(0.5);
    // The test still holds node, so it can be asked for its parent after the removal.
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST(Actions, PausedActionsStandStillAndGoOnFromWhereTheyStood) {
    EngineKit kit;
    auto node = Node::create();
    auto child = Node::create();
    node->addChild(child);
    kit.scene()->addChild(node);
    std::vector<double> fired;
    node->runAction(Sequence::create({MoveBy::create(1.0, {100, 0}), CallFunc::create([&] { fired.push_back(kit.now()); })}));
    child->runAction(MoveBy::create(1.0, {10, 0}));
    kit.step(0.5);
    node->pauseActions();
    EXPECT_TRUE(node->areActionsPaused());
    // Two seconds pass for the clock and for child, whose move ends, but node keeps the half it
    // had done.
    kit.step(2.0);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-9);
    EXPECT_NEAR(child->getPositionX(), 10, 1e-9);  // a child's actions are its own
    EXPECT_TRUE(fired.empty());
    node->resumeActions();
    kit.step(0.25);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-9);
    kit.step(0.25);
    ASSERT_EQ(fired.size(), 1u);
    // 1 s of action took 3 s of clock: 0.5 before the pause, 2 during it and 2 x 0.25 after it.
    EXPECT_NEAR(fired[0], 3.0, 1e-9);
}

TEST(Actions, TagsFindAndStopActions) {
    EngineKit kit;
    auto node = Node::create();
    kit.scene()->addChild(node);
    int ticks = 0;
    auto forever = RepeatForever::create(Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ++ticks; })}));
    forever->setTag(7);
    node->runAction(forever);
    // Lasts longer than the whole test, so it is the one action left once tag 7 is stopped.
    node->runAction(MoveTo::create(10, {1, 1}));
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(7), forever);
    EXPECT_EQ(node->getActionByTag(8), nullptr);

    // 120 frames are 2 s, four rounds of 0.5 s.
    kit.stepFrames(120);
    EXPECT_EQ(ticks, 4);
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    kit.step(2);
    EXPECT_EQ(ticks, 4);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST(Actions, StoppingInsideACallbackEndsTheSequenceThere) {
    EngineKit kit;
    auto node = Node::create();
    kit.scene()->addChild(node);
    int after = 0;
    // Captured as a plain pointer, so the callback does not keep alive the node that runs it.
    auto stopAll = [n = node.get()] { n->stopAllActions(); };
    // The stop comes from the inner sequence; the call after it there and the one in the outer
    // sequence both have to stay silent.
    node->runAction(Sequence::create(
        {Sequence::create({CallFunc::create(stopAll), CallFunc::create([&] { ++after; })}), CallFunc::create([&] { ++after; })}));
    kit.step(1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // Removal with clean-up from a callback does the same.
    node->runAction(Sequence::create(
        {CallFunc::create([n = node.get()] { n->removeFromParentAndCleanup(true); }), CallFunc::create([&] { ++after; })}));
    kit.step(1);
    EXPECT_EQ(after, 0);
}

TEST(Actions, RepeatForeverOfAnInstantRunsOncePerStep) {
    EngineKit kit;
    auto node = Node::create();
    kit.scene()->addChild(node);
    int calls = 0;
    // An instant takes no time, so a loop that tried to use up the step would never end; one round
    // per step bounds it.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    kit.stepFrames(5);
    EXPECT_EQ(calls, 5);
}

// A kept action may be stopped and run again, also from its own callback; running one that
// already runs restarts it instead of stepping it twice.
TEST(Actions, AKeptActionRunsAgainFromItsStart) {
    EngineKit kit;
    auto node = Node::create();
    kit.scene()->addChild(node);
    const Ref<Action> move = MoveBy::create(1, {10, 0});
    node->runAction(move);
    kit.step(0.5);
    node->stopAction(move);
    node->runAction(move);
    kit.step(1.0);
    // The stopped run had moved the node to 5; the new run starts there and does its full 10,
    // giving 15 and not 10.
    EXPECT_EQ(node->getPosition(), (Point{15, 0}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    node->runAction(move);
    node->runAction(move);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    kit.step(1.0);
    // One run takes x from 15 to 25, where two at once would reach 35.
    EXPECT_EQ(node->getPosition(), (Point{25, 0}));

    int rounds = 0;
    Ref<Action> loop;
    loop = Sequence::create({DelayTime::create(1), CallFunc::create([&] {
                                 // Rounds 1 and 2 start the sequence again from inside its own
                                 // callback; round 3 lets it end.
                                 if (++rounds < 3) {
                                     node->stopAction(loop);
                                     node->runAction(loop);
                                 }
                             })});
    node->runAction(loop);
    kit.step(1.0);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // The restart begins with the whole delay, so this half second brings no round and the next
    // one brings the second.
    kit.step(0.5);
    EXPECT_EQ(rounds, 1);
    kit.step(0.5);
    kit.step(1.0);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    loop.reset();  // the callback refers to it
}

}  // namespace
}  // namespace vek
