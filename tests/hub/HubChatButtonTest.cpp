// The hub's chat button against the chat panel's openers: the strip makes way only for a panel
// that came up.

#include <gtest/gtest.h>

#include "hub/HubLayoutRules.h"
#include "hub/HubWorld.h"

namespace vek {
namespace {

TEST(HubChatButton, WithoutAPanelTheStripStaysAndThePlayerIsTold) {
    hubtest::HubWorld world;
    // The opener answers false, which stands for a panel that did not come up.
    registerCheckedOpener(hubopen::PopChatLayer, [](const Args&) { return false; });
    const Ref<MainUILayer> hub = world.enterCity();
    world.kit().stepFor(0.5);
    const Point before = hub->mChatBg->getPosition();
    // Counted beforehand, so a message shown while the city was entered cannot pass for the one
    // this press must give.
    const size_t toasts = world.kit().toasts().size();
    hub->menuChatCallback();
    world.kit().stepFor(0.5);
    EXPECT_EQ(hub->mChatBg->getPosition(), before);
    ASSERT_EQ(world.kit().toasts().size(), toasts + 1);
    EXPECT_EQ(world.kit().lastToast(), "此功能暂未开放");
}

// Here the press goes through a tap on the node found by name, not a direct call, so the name and
// the wiring of the button are tested too.
TEST(HubChatButton, TheButtonIsFoundByItsNameAndMovesTheStripForAPanel) {
    hubtest::HubWorld world;
    const Ref<MainUILayer> hub = world.enterCity();
    world.kit().stepFor(0.5);
    const Ref<Node> button = testkit::EngineKit::findByName(hub, MainUILayer::kChatButtonName);
    ASSERT_TRUE(button);
    // Forgets windows opened on the way in, so the one found below must come from the tap.
    world.clearOpened();
    world.kit().tapNode(*button);
    world.kit().stepFor(0.5);
    ASSERT_TRUE(world.lastOpened(hubopen::PopChatLayer));
    // The hub hands itself to the opener as argument 1.
    EXPECT_EQ(world.lastOpened(hubopen::PopChatLayer)->args.as<MainUILayer>(1), hub);
    EXPECT_EQ(hub->mChatBg->getPosition(), kChatStripHidden);
}

}  // namespace
}  // namespace vek
