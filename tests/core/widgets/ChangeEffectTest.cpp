/*
 * Steps a clock through the black fade that changeEffect adds to the running scene. The callback,
 * which must be set before the start, receives the arguments given to changeEffect when the layer
 * is fully opaque; the node then fades and removes itself. The fixture looks the transition up by
 * tag on every call, so it sees its removal.
 */
#include "core/widgets/ChangeEffect.h"

#include <gtest/gtest.h>

#include "host/engine/LayerColor.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

class ChangeEffectTest : public ::testing::Test {
protected:
    Ref<Node> transition() { return kit.scene()->getChildByTag(ChangeEffect::kTag); }
    Ref<LayerColor> black() {
        Ref<Node> node = transition();
        return node ? testkit::EngineKit::findFirst<LayerColor>(node) : nullptr;
    }

    testkit::EngineKit kit;
};

TEST_F(ChangeEffectTest, WithoutACallbackNothingIsAdded) {
    const size_t before = kit.scene()->getChildrenCount();
    ChangeEffect::create()->changeEffect(Args::of(1));
    EXPECT_EQ(kit.scene()->getChildrenCount(), before);
    EXPECT_EQ(transition(), nullptr);
}

TEST_F(ChangeEffectTest, CallbackRunsAtTheDarkestPointAndTheNodeGoesAfterSixTenths) {
    auto effect = ChangeEffect::create();
    std::vector<double> calledAt;
    int opacityAtCall = -1;
    Args got;
    // The callback reads the layer through the scene, so the transition node must still be
    // attached while it runs.
    effect->setCallBack([&](const Args& args) {
        calledAt.push_back(kit.now());
        opacityAtCall = black()->getOpacity();
        got = args;
    });
    effect->changeEffect(Args::of("close", 3));
    effect.reset();  // a running transition keeps its instance

    ASSERT_NE(transition(), nullptr);
    EXPECT_EQ(transition()->getZOrder(), ChangeEffect::kZOrder);
    ASSERT_NE(black(), nullptr);
    EXPECT_EQ(black()->getOpacity(), 0);
    EXPECT_EQ(black()->getContentSize(), (Size{960, 640}));
    EXPECT_EQ(black()->getColor(), (Color3B{0, 0, 0}));

    kit.step(0.15);
    EXPECT_GT(black()->getOpacity(), 0);
    EXPECT_LT(black()->getOpacity(), 255);
    // The clock is now at 0.299 s, just short of the 0.3 s midpoint; the next step of 0.002 passes
    // it.
    kit.step(0.149);
    EXPECT_TRUE(calledAt.empty());
    kit.step(0.002);
    ASSERT_EQ(calledAt.size(), 1u);
    EXPECT_EQ(opacityAtCall, 255);
    EXPECT_EQ(got.text(1), "close");
    EXPECT_EQ(got.integer(2), 3);

    // From 0.301 s this reaches 0.599 s, where the node is still present, and the next step
    // crosses 0.6 s.
    kit.step(0.298);
    ASSERT_NE(transition(), nullptr);
    EXPECT_LT(black()->getOpacity(), 255);
    kit.step(0.002);
    EXPECT_EQ(transition(), nullptr);
    kit.step(1.0);
    EXPECT_EQ(calledAt.size(), 1u);
}

TEST_F(ChangeEffectTest, AnInstanceMayRunAgainWithANewNode) {
    auto effect = ChangeEffect::create();
    int calls = 0;
    effect->setCallBack([&](const Args&) { ++calls; });
    effect->changeEffect();
    Ref<Node> first = transition();
    // At 0.4 s the first run has called back but is still fading out, so the second start leaves
    // two black layers at once.
    kit.step(0.4);
    effect->changeEffect();
    EXPECT_EQ(testkit::EngineKit::findAll<LayerColor>(kit.scene()).size(), 2u);
    EXPECT_NE(effect->getThisNode(), first);
    kit.stepFor(1.0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(transition(), nullptr);
}

}  // namespace
}  // namespace vek
