// The first-recharge window opened by the real hub's first-recharge button, on a scripted game
// connection, with the real recharge window behind the hub's onRecharge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chong/ChongModule.h"
#include "chong/ChongWindow.h"
#include "core/host/SpriteButton.h"
#include "core/host/UtilTools.h"
#include "core/widgets/TipsLayer.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"
#include "huodong/FirstRechargeModule.h"
#include "huodong/FirstRechargeRules.h"
#include "huodong/FirstRechargeWin.h"
#include "hub/HubWorld.h"

namespace vek {
namespace {

using firstrecharge::TierStates;
using firstrecharge::WindowLook;
using firstrecharge::windowLook;
using testkit::EngineKit;
using testkit::json;

// Covers the first-recharge rules as plain tables, then the window itself on a hub with a scripted
// connection. In the window tests the tier states are pushed first, the hub's button opens the
// window, and the catalogue reply then selects a tier and fills the goods slots. From there the
// main button either claims the selected tier or leads to the recharge window. Closing the window
// also updates the hub's own button, so several tests look at both.
TEST(FirstRechargeRules, StatesGiveTheStartingTierTitleAndMainButton) {
    struct Case {
        TierStates states;
        int startTier;
        bool rechargeFirst;
        const char* title;
        std::vector<bool> enabledOnTier;  // tiers 0 (none selected) to 3
    };
    // The start tier is the first one in state 1, or tier 1 if there is none: {0, 0, 1} starts on
    // 3 and {2, 0, 0} on 1. Three zeros turn the window into a recharge prompt, enabled on every
    // tier. Otherwise the main button is enabled just where the selected tier's state is 1, so odd
    // values such as 7 and -1 count neither as claimable nor as nothing recharged.
    const Case cases[] = {
        {{0, 0, 0}, 1, true, "充 值", {true, true, true, true}},
        {{2, 1, 0}, 2, false, "领取奖励", {false, false, true, false}},
        {{1, 1, 0}, 1, false, "领取奖励", {false, true, true, false}},
        {{2, 0, 0}, 1, false, "领取奖励", {false, false, false, false}},
        {{2, 2, 2}, 1, false, "领取奖励", {false, false, false, false}},
        {{0, 0, 1}, 3, false, "领取奖励", {false, false, false, true}},
        {{7, -1, 0}, 1, false, "领取奖励", {false, false, false, false}},
    };
    // Tier 0 stands for no selection yet. The start tier and title must come out the same for all
    // four selections, since they follow from the states alone; just the main button depends on
    // the tier.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.states[0]) + "," + std::to_string(c.states[1]) + "," + std::to_string(c.states[2]));
        for (int tier = 0; tier <= 3; ++tier) {
            const WindowLook look = windowLook(c.states, tier);
            EXPECT_EQ(look.startTier, c.startTier);
            EXPECT_EQ(look.rechargeFirst, c.rechargeFirst);
            EXPECT_EQ(look.title, c.title);
            EXPECT_EQ(look.mainEnabled, c.enabledOnTier[static_cast<size_t>(tier)]) << "tier " << tier;
        }
    }
}

// Ids 7000 to 7999 are the fragments. Both ends of the range and the first id outside each end are
// tested, and the frame number comes from the second argument, not from the id.
TEST(FirstRechargeRules, FragmentsTakeTheIcoFrame) {
    EXPECT_EQ(firstrecharge::slotIconFrame(7000, 42), "ico_42.png");
    EXPECT_EQ(firstrecharge::slotIconFrame(7999, 42), "ico_42.png");
    EXPECT_EQ(firstrecharge::slotIconFrame(8000, 42), "42.png");
    EXPECT_EQ(firstrecharge::slotIconFrame(6999, 42), "42.png");
}

// Tier 1 two goods, tier 2 seven goods (one a fragment), tier 3 absent.
constexpr const char* kCatalogue = R"({"result": 0,
    "active": {"yue": [25, 300, 100], "pu": [[6, 60, 0, 60, 0]],
               "shou": [[{"i": 5001, "c": 2}, {"i": 6200, "c": 10}],
                        [{"i": 7311, "c": 1}, {"i": 5002, "c": 2}, {"i": 5003, "c": 3}, {"i": 5004, "c": 4},
                         {"i": 5005, "c": 5}, {"i": 5006, "c": 6}, {"i": 5007, "c": 7}]]},
    "quotaCharge": []})";

// Gives each test its own hub. A failed ASSERT in SetUp makes gtest skip the test body, so the
// tests can use hub without checking it again.
class FirstRechargeWorld : public ::testing::Test {
protected:
    void SetUp() override {
        registerChongOpeners();
        registerFirstRechargeOpeners();
        hub = world.enterCity();
        ASSERT_TRUE(hub);
    }

    // The states go out before the button is pressed, so they are known when the window opens. At
    // this point no tier is selected yet. The helper returns a value, which rules out ASSERT here,
    // so a test goes on after a failed check with an empty Ref.
    Ref<FirstRechargeWin> open(const std::vector<int>& states) {
        Value pushed = Value::array();
        for (int s : states) pushed.append(s);
        world.net().push("g.firstChargeState", pushed);
        hub->onFirstRecharge();
        Ref<FirstRechargeWin> window = EngineKit::findFirst<FirstRechargeWin>(world.kit().scene());
        EXPECT_TRUE(window);
        return window;
    }
    // Answers the catalogue request that opening the window sent. This reply is what selects the
    // start tier and fills the slots, so tests about goods or claims begin here.
    Ref<FirstRechargeWin> openWithCatalogue(const std::vector<int>& states) {
        Ref<FirstRechargeWin> window = open(states);
        EXPECT_TRUE(world.net().replyToLast(ChongData::CATALOGUE_CMD, json(kCatalogue)));
        return window;
    }
    static Ref<ControlButton> mainButton(FirstRechargeWin& window) { return window.getNodeAs<ControlButton>("btnChong"); }
    static bool tierEnabled(FirstRechargeWin& window, const char* name) {
        return window.getNodeAs<MenuItem>(name)->isEnabled();
    }
    // Index 0 of the result is slot 1, because the nodes are named from "btn1" up.
    static std::vector<bool> shownSlots(FirstRechargeWin& window) {
        std::vector<bool> shown;
        for (int n = 1; n <= FirstRechargeWin::kSlots; ++n) shown.push_back(window.getNode("btn" + std::to_string(n))->isVisible());
        return shown;
    }
    // The button is a tagged child of the slot's node and is replaced when the slot is filled
    // again, so fetch it anew after changing tiers.
    static Ref<SpriteButton> slotButton(FirstRechargeWin& window, int n) {
        return std::dynamic_pointer_cast<SpriteButton>(
            window.getNode("btn" + std::to_string(n))->getChildByTag(FirstRechargeWin::kSlotButtonTag));
    }
    // Counts claim requests sent so far; each match adds 1 through the bool's conversion to int.
    int claims() {
        int n = 0;
        for (const Value& request : world.net().requests()) n += request["cmd"].asInt() == FirstRechargeWin::COMM_FIRSTCHARGE;
        return n;
    }

    // Members are destroyed in reverse order, so the hub reference is dropped before the world it
    // came from.
    hubtest::HubWorld world;
    Ref<MainUILayer> hub;
};

// States {2, 1, 0} make tier 2 the start. It lists seven goods for five slots, so the last two
// have no place, and slot 5 shows the fifth item's count of 5.
TEST_F(FirstRechargeWorld, OpensOnTheClaimableTierAndFillsFiveOfSevenGoods) {
    Ref<FirstRechargeWin> window = openWithCatalogue({2, 1, 0});
    EXPECT_EQ(world.kit().scene()->getChildren().back(), window);
    EXPECT_EQ(window->getZOrder(), 11);
    EXPECT_EQ(window->selectedTier(), 2);
    EXPECT_EQ(mainButton(*window)->getTitle(), "领取奖励");
    EXPECT_TRUE(mainButton(*window)->isEnabled());
    EXPECT_FALSE(tierEnabled(*window, "btnSecond"));
    EXPECT_TRUE(tierEnabled(*window, "btnFirst"));
    EXPECT_EQ(shownSlots(*window), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(window->getNodeAs<Label>("lbNum5")->getString(), "5");

    // The fragment's icon: the "ico_" frame, 0.7 of its size, the half-size badge 64 above.
    Ref<SpriteButton> fragment = slotButton(*window, 1);
    ASSERT_TRUE(fragment);
    EXPECT_FALSE(fragment->isNeedSingleClick());
    // rfind with position 0 tests for a prefix: 0 means the name starts with "ico_", while npos,
    // as for the plain item below, means it does not.
    EXPECT_EQ(fragment->getSprite()->getDisplayFrameName().rfind("ico_", 0), 0u);
    EXPECT_DOUBLE_EQ(fragment->getSprite()->getScale(), 0.7);
    ASSERT_EQ(fragment->getSprite()->getChildren().size(), 1u);
    auto badge = std::dynamic_pointer_cast<Sprite>(fragment->getSprite()->getChildren().front());
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->getDisplayFrameName(), "sign_suipian.png");
    EXPECT_DOUBLE_EQ(badge->getScale(), 0.5);
    EXPECT_EQ(badge->getPosition().y, 64);
    Ref<SpriteButton> plain = slotButton(*window, 2);
    EXPECT_EQ(plain->getSprite()->getDisplayFrameName().rfind("ico_", 0), std::string::npos);
    EXPECT_TRUE(plain->getSprite()->getChildren().empty());

    // Tier 1: two goods, slots 3 to 5 hidden, nothing to claim; its button now disabled.
    window->onFirst();
    EXPECT_EQ(shownSlots(*window), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_FALSE(mainButton(*window)->isEnabled());
    EXPECT_FALSE(tierEnabled(*window, "btnFirst"));
    EXPECT_TRUE(tierEnabled(*window, "btnSecond"));
    EXPECT_EQ(slotButton(*window, 1)->getParent()->getChildren().size(), 2u) << "the old slot button was replaced";
    // The tier the catalogue lacks shows no goods.
    window->onThird();
    EXPECT_EQ(shownSlots(*window), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_FALSE(mainButton(*window)->isEnabled());
}

TEST_F(FirstRechargeWorld, SelectingTheSelectedTierChangesNothing) {
    Ref<FirstRechargeWin> window = openWithCatalogue({1, 1, 0});
    EXPECT_EQ(window->selectedTier(), 1);
    // Keeping this Ref holds the old button alive, so a newly built one could not have the same
    // address. Equal pointers afterwards show that the slots were not filled again.
    const Ref<SpriteButton> before = slotButton(*window, 1);
    window->onFirst();
    EXPECT_EQ(slotButton(*window, 1), before);
}

// The claim names the selected tier, here 2, under the key "oreder". The reply carries result 3,
// so the window closes and shows the server's text even when the claim did not succeed. The text
// travels as GB2312 and is shown as UTF-8.
TEST_F(FirstRechargeWorld, ClaimSendsTheTierAndTheReplyClosesWithTheServersText) {
    Ref<FirstRechargeWin> window = openWithCatalogue({2, 1, 0});
    window->onSure();
    const Value sent = world.net().lastRequest(FirstRechargeWin::COMM_FIRSTCHARGE);
    EXPECT_EQ(sent["activitiesId"].asInt(), 301);
    EXPECT_EQ(sent["oreder"].asInt(), 2);
    EXPECT_TRUE(world.net().replyToLast(
        101, Value::object().set("result", 3).set("desp", UtilTools::UTF8ToGB2312("奖励已经领取"))));
    EXPECT_FALSE(window->getParent());
    EXPECT_EQ(world.kit().lastToast(), "奖励已经领取");
    EXPECT_FALSE(EngineKit::findFirst<FirstRechargeWin>(world.kit().scene()));
}

// Tier 1 is claimable here, but without a catalogue the selection stays 0 and the main button
// sends no request. The window also stays open, so the player can still leave through onExit.
TEST_F(FirstRechargeWorld, BeforeTheCatalogueTheMainButtonClaimsNothing) {
    Ref<FirstRechargeWin> window = open({1, 0, 0});
    EXPECT_EQ(window->selectedTier(), 0);
    window->onSure();
    EXPECT_EQ(claims(), 0);
    EXPECT_TRUE(window->getParent());
    // A refused catalogue leaves it so; the window still closes.
    EXPECT_TRUE(world.net().replyToLast(ChongData::CATALOGUE_CMD, json(R"({"result": 1})")));
    EXPECT_EQ(window->selectedTier(), 0);
    window->onExit();
    EXPECT_FALSE(window->getParent());
}

TEST_F(FirstRechargeWorld, NothingRechargedLeadsToTheRechargeWindow) {
    Ref<FirstRechargeWin> window = openWithCatalogue({0, 0, 0});
    EXPECT_EQ(mainButton(*window)->getTitle(), "充 值");
    // The catalogue has already selected tier 1, so the round starts with the second tier and ends
    // on the first. That way each call is a real change of tier.
    for (auto select : {&FirstRechargeWin::onSecond, &FirstRechargeWin::onThird, &FirstRechargeWin::onFirst}) {
        ((*window).*select)(Args());
        EXPECT_TRUE(mainButton(*window)->isEnabled());
    }
    window->onSure();
    EXPECT_EQ(claims(), 0);
    EXPECT_FALSE(window->getParent());
    Ref<ChongWindow> recharge = EngineKit::findFirst<ChongWindow>(world.kit().scene());
    ASSERT_TRUE(recharge);
    EXPECT_EQ(recharge->getZOrder(), 11);
}

TEST_F(FirstRechargeWorld, ClosingHidesTheHubButtonOnlyWhenEveryTierIsClaimed) {
    // Both rounds share one hub. The button is made visible by hand before each close, so the
    // result shows what closing did and not what an earlier step left behind.
    for (const auto& [states, visible] : std::vector<std::pair<std::vector<int>, bool>>{{{2, 2, 1}, true}, {{2, 2, 2}, false}}) {
        Ref<FirstRechargeWin> window = openWithCatalogue(states);
        hub->getNode("btnFirstRecharge")->setVisible(true);
        window->onExit();
        EXPECT_EQ(hub->getNode("btnFirstRecharge")->isVisible(), visible);
    }
}

// The tooltip's tag is kTipsTagBase plus the slot number, which is how the end of the touch can
// remove the tooltip of its own slot. It appears at the position of that slot's node.
TEST_F(FirstRechargeWorld, ALongPressShowsTheGoodsTooltipUntilItEnds) {
    Ref<FirstRechargeWin> window = openWithCatalogue({2, 1, 0});
    window->longTouch3();
    auto tips = std::dynamic_pointer_cast<TipsLayer>(window->getChildByTag(FirstRechargeWin::kTipsTagBase + 3));
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->getZOrder(), 1);
    EXPECT_EQ(tips->getPosition(), window->getNode("btn3")->getPosition());
    window->longTouchEnd3();
    EXPECT_FALSE(window->getChildByTag(FirstRechargeWin::kTipsTagBase + 3));
}

// One state is pushed for three tiers. The missing ones act like 0: tier 1 can be claimed and tier
// 2 cannot.
TEST_F(FirstRechargeWorld, StatesPastThePushedListReadAsNotEarned) {
    Ref<FirstRechargeWin> window = openWithCatalogue({1});
    EXPECT_EQ(window->selectedTier(), 1);
    EXPECT_EQ(mainButton(*window)->getTitle(), "领取奖励");
    window->onSecond();
    EXPECT_FALSE(mainButton(*window)->isEnabled());
}

}  // namespace
}  // namespace vek
