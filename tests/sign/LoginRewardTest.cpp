// The login-reward dialog, which nothing opens: built as its Part describes, the count in bitmap
// digits, a sparkle over each of the nine buttons and the exit fading in.

#include <gtest/gtest.h>

#include "host/engine/LabelAtlas.h"
#include "sign/LoginReward.h"
#include "testkit/EngineKit.h"

namespace vek {
namespace {

TEST(LoginReward, ShowsTheCountSparklesOverNineButtonsAndFadesTheExitIn) {
    testkit::EngineKit kit;
    Ref<LoginReward> dialog = LoginReward::create();
    dialog->initLayer(17);
    kit.scene()->addChild(dialog);
    const auto digits = testkit::EngineKit::findFirst<LabelAtlas>(dialog->getNode("numNode"));
    ASSERT_TRUE(digits);
    EXPECT_EQ(digits->getString(), "17");
    for (int tag = 1; tag <= LoginReward::kButtons; ++tag) {
        const Ref<Node> button = dialog->getNode("btnMenu")->getChildByTag(tag);
        ASSERT_TRUE(button) << tag;
        EXPECT_TRUE(button->getChildByTag(LoginReward::kSparkleTag)) << tag;
    }
    const Ref<Node> exit = dialog->getNode("exitBtn");
    EXPECT_EQ(exit->getOpacity(), 0);
    dialog->showExit();
    kit.stepFor(0.65);
    EXPECT_GT(exit->getOpacity(), 0);
    EXPECT_LT(exit->getOpacity(), 255);
    kit.stepFor(0.7);
    EXPECT_EQ(exit->getOpacity(), 255);
    ASSERT_TRUE(kit.press(*dialog, "onExit"));
    EXPECT_FALSE(dialog->getParent());
}

}  // namespace
}  // namespace vek
