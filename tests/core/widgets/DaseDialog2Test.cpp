/*
 * Presses the two buttons of a dialog that is given one function for each. A press runs just its
 * own function and leaves the dialog on the scene, so removal is up to that function, even while
 * the press is still being handled.
 */
#include "core/widgets/DaseDialog2.h"

#include <gtest/gtest.h>

#include "testkit/EngineKit.h"

namespace vek {
namespace {

TEST(DaseDialog2Test, EachButtonRunsItsFunctionAndLeavesClosingToTheCaller) {
    testkit::EngineKit kit;
    int sure = 0;
    int cancel = 0;
    auto dialog = DaseDialog2::create();
    dialog->init([&] { ++sure; }, [&] { ++cancel; });
    kit.scene()->addChild(dialog, 0, 1010);

    ASSERT_TRUE(kit.press(*dialog, "onSure"));
    EXPECT_EQ(sure, 1);
    EXPECT_EQ(cancel, 0);
    ASSERT_TRUE(kit.press(*dialog, "onCancel"));
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(kit.scene()->getChildByTag(1010), dialog) << "it never closes itself";
}

TEST(DaseDialog2Test, AFunctionMayRemoveTheDialog) {
    testkit::EngineKit kit;
    int sure = 0;
    auto dialog = DaseDialog2::create();
    Node* scene = kit.scene().get();
    dialog->init(
        [&] {
            ++sure;
            scene->removeChildByTag(1010);
        },
        [] {});
    kit.scene()->addChild(dialog, 0, 1010);
    std::weak_ptr<DaseDialog2> watch = dialog;
    ASSERT_TRUE(kit.press(*dialog, "onSure"));
    // Drops the test's own reference; the weak pointer then expires only if neither the scene nor
    // the dialog's stored functions still own it.
    dialog.reset();
    EXPECT_EQ(sure, 1);
    EXPECT_EQ(kit.scene()->getChildByTag(1010), nullptr);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace vek
