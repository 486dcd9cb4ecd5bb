/*
 * Checks the hub screen's hint dots from the outside. A test puts state into the shared singletons
 * or pushes a keyed value, then lets the hub react through a notice, a direct update call or its
 * timer. The outcome is read from the tag 100 child of a button and from tabFunction. State for
 * the hub's first look is set between building HubWorld and enterCity.
 */
#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "hub/FirstChargeAnimation.h"
#include "hub/HubWorld.h"

namespace vek {
namespace {

using hubtest::HubWorld;
using testkit::json;

// A missing dot and a hidden one both read as false. The button must name an existing node,
// because the result of getNode is used at once.
bool dotShown(const MainUILayer& hub, const char* button) {
    Ref<Node> dot = hub.getNode(button)->getChildByTag(100);
    return dot && dot->isVisible();
}

constexpr long long kNoon = 1700049600;  // 2023-11-15 12:00:00 UTC

TEST(HubRedDots, TheTimerRunsOneCheckEveryTwoSecondsInTurn) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    EXPECT_EQ(hub->notifyStep(), 0);
    // Nine ticks take the step past its wrap: tick 8 gives 0 again and tick 9 gives 1, so one full
    // turn is 8 × 2 = 16 seconds.
    for (int tick = 1; tick <= 9; ++tick) {
        world.kit().stepFor(2.0, 0.5);
        EXPECT_EQ(hub->notifyStep(), tick % 8) << tick;
    }
}

TEST(HubRedDots, AFreeDrawDotComesWithinSixteenSecondsAndStaysUntilTheWindowCloses) {
    HubWorld world;
    shareVekMgr().setServerTime(kNoon);
    GlobalData::getInstance().getBase2Data().canwuCD2 = "2023-11-15 12:00:05";
    Ref<MainUILayer> hub = world.enterCity();
    EXPECT_FALSE(dotShown(*hub, "btnCanWu"));
    world.kit().stepFor(16.0, 0.5);  // checked at 2 s, before the draw was due at 5 s
    EXPECT_FALSE(dotShown(*hub, "btnCanWu"));
    world.kit().stepFor(2.0, 0.5);  // the next check, 16 s later
    EXPECT_TRUE(dotShown(*hub, "btnCanWu"));

    GlobalData::getInstance().getBase2Data().canwuCD2 = "2023-11-16 12:00:00";  // the draw was used
    world.kit().stepFor(16.0, 0.5);
    EXPECT_TRUE(dotShown(*hub, "btnCanWu")) << "a shown dot suspends its timer check";
    hub->updateCanwu(false);  // the comprehension window closed
    EXPECT_FALSE(dotShown(*hub, "btnCanWu"));
}

TEST(HubRedDots, FactionCountsDriveTheButtonAndTheMenuDot) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    world.net().push("g.groupTips", Value(2));
    world.net().notice("g.groupTips");
    EXPECT_TRUE(dotShown(*hub, "btnBangPai"));
    EXPECT_TRUE(dotShown(*hub, "btnMenu"));
    EXPECT_EQ(hub->tabFunction(8), 1);

    // The friend count rises before the faction count falls, so the menu dot has two reasons at
    // once and losing one must not hide it.
    world.net().push("g.friendTips", Value(1));
    world.net().notice("g.friendTips");
    world.net().push("g.groupTips", Value(0));
    world.net().notice("g.groupTips");
    EXPECT_FALSE(dotShown(*hub, "btnBangPai"));
    EXPECT_TRUE(dotShown(*hub, "btnMenu")) << "the friend hint still holds";
    world.net().push("g.friendTips", Value(0));
    world.net().notice("g.friendTips");
    EXPECT_FALSE(dotShown(*hub, "btnMenu"));
}

TEST(HubRedDots, BadgesAndGlowsFollowTheirCounters) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    world.net().push("g.mailTips", Value(3));
    world.net().notice("g.mailTips");
    world.net().push("g.drawCanReceiveNum", Value(1));
    world.net().notice("g.drawCanReceiveNum");
    world.net().push("g.openWudou", Value(1));
    world.net().notice("g.openWudou");
    EXPECT_TRUE(dotShown(*hub, "btnLiBao"));
    EXPECT_TRUE(dotShown(*hub, "btnSmallHelper"));
    EXPECT_FALSE(dotShown(*hub, "btnMenu")) << "bar badges do not count for the menu";
    // Looks for the child itself, because dotShown would also be false for a dot that exists but
    // is hidden.
    EXPECT_FALSE(hub->getNode("btnWulin")->getChildByTag(100)) << "the contest gets a glow, no dot";
    EXPECT_EQ(testkit::EngineKit::findAll<FirstChargeAnimation>(hub->getNode("btnWulin")).size(), 1u);

    world.net().push("g.drawCanReceiveNum", Value(0));
    world.net().notice("g.drawCanReceiveNum");
    EXPECT_FALSE(dotShown(*hub, "btnSmallHelper"));
}

TEST(HubRedDots, ALockedMenuFeatureGetsNoDotFromTheTimer) {
    HubWorld world(1010, 1);  // the martial-arts button is not in the menu yet
    Value record = hubtest::role(1010, 1);
    // Ten of 8101 light btnWuXue in the next test, so a lack of goods is not what keeps the dot
    // away here.
    record.set("bag", json(R"([{"i": 8101, "c": 10}])"));
    shareVekMgr().setPlayerData(PlayerData(record));
    Ref<MainUILayer> hub = world.enterCity();
    world.kit().stepFor(16.0, 0.5);
    EXPECT_FALSE(dotShown(*hub, "btnWuXue"));
    EXPECT_EQ(hub->tabFunction(4), 0);
    EXPECT_FALSE(dotShown(*hub, "btnMenu"));
}

TEST(HubRedDots, AnUnlockedMenuFeatureGetsItsDotAndTheForgeTab) {
    Value record = hubtest::role(1031, 0, 25);
    // 3 of 7101 and 6 of 7000 exactly cover the forge's tier advance (2 × 1.5 and 4 × 1.5), which
    // puts btnEquip on tab 2.
    record.set("bag", json(R"([{"i": 8101, "c": 10}, {"i": 7101, "c": 3}, {"i": 7000, "c": 6}])"));
    record.set("equip", json(R"({"1": {"i": 9001, "q": 15}})"));
    HubWorld world(1031, 0, 25);
    shareVekMgr().setPlayerData(PlayerData(record));
    Ref<MainUILayer> hub = world.enterCity();
    // No time is stepped before these checks, so the dots come from entering the city and not from
    // a later timer turn.
    EXPECT_TRUE(dotShown(*hub, "btnWuXue"));
    EXPECT_EQ(hub->tabFunction(4), 1);
    EXPECT_TRUE(dotShown(*hub, "btnEquip"));
    EXPECT_EQ(hub->tabFunction(2), 2);
    EXPECT_TRUE(dotShown(*hub, "btnMenu"));
    world.kit().press(*hub, "onEquip");
    EXPECT_EQ(world.lastOpened("QhWindow")->args.integer(3), 2) << "the tier-advance tab";
}

TEST(HubRedDots, TheEventsButtonCarriesOneDotWhileGiftsWait) {
    HubWorld world;
    Ref<MainUILayer> hub = world.enterCity();
    world.net().push("g.activitiesDrawNum", json("[3, 4]"));
    hub->updateKaifu();
    // The second call must not stack another dot. getChildByTag returns a single child, so the
    // loop below counts all that carry the tag.
    hub->updateKaifu();
    Ref<Node> events = hub->getNode("btnHuodong");
    ASSERT_TRUE(events->getChildByTag(100));
    EXPECT_EQ(events->getChildByTag(100)->getPosition(), (Point{60, 65}));
    size_t dots = 0;
    for (const Ref<Node>& child : events->getChildren()) dots += child->getTag() == 100 ? 1 : 0;
    EXPECT_EQ(dots, 1u);
    EXPECT_FALSE(dotShown(*hub, "btnMenu"));

    world.net().push("g.activitiesDrawNum", json("[]"));
    // The test does not call updateKaifu after this push; the timer's full turn has to notice the
    // empty list and remove the child, not just hide it.
    world.kit().stepFor(16.0, 0.5);
    EXPECT_FALSE(events->getChildByTag(100));
}

}  // namespace
}  // namespace vek
