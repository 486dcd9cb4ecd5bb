// The contest preparation: scheme 7 and the belt saved with one 260, closing only on an
// accepted save.

#include "fight/FightReadyMainLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "core/GlobalData.h"
#include "core/host/UtilTools.h"
#include "fight/BronzeReadyFightGoods.h"
#include "fight/FightPrepKit.h"
#include "fight/SkillAdjustLayer.h"

namespace vek {
namespace {

using preptest::cellIndexOf;
using preptest::PrepWorld;
using testkit::json;

// Every window a test opens hangs under one contest node, and a null parent afterwards is how the
// tests read that the window has closed. PrepWorld supplies the role, the engine kit and the fake
// network.
class ContestPrep : public ::testing::Test, public PrepWorld {
protected:
    // Scheme 7 starts with five empty slots, so any number that later shows up in a saved kf must
    // come from the test's own taps.
    ContestPrep() {
        GlobalData::getInstance().setKf(7, {0, 0, 0, 0, 0});
        contest = Node::create();
        kit.scene()->addChild(contest);
    }
    // Each call builds a fresh window, initialised before it joins the contest node. A test that
    // calls this twice has two separate windows.
    Ref<FightReadyMainLayer> open() {
        Ref<FightReadyMainLayer> window = FightReadyMainLayer::create();
        window->init();
        contest->addChild(window);
        return window;
    }
    // The cast gives null when another tab is showing, so asserting the result also checks which
    // tab is open.
    Ref<SkillAdjustLayer> skillTab(const FightReadyMainLayer& w) {
        return std::dynamic_pointer_cast<SkillAdjustLayer>(w.getCurShowLayer());
    }
    Ref<BronzeReadyFightGoods> goodsTab(const FightReadyMainLayer& w) {
        return std::dynamic_pointer_cast<BronzeReadyFightGoods>(w.getCurShowLayer());
    }

    Ref<Node> contest;
};

TEST_F(ContestPrep, OpensOnTheSkillTabOfSchemeSeven) {
    Ref<FightReadyMainLayer> window = open();
    ASSERT_TRUE(skillTab(*window));
    EXPECT_EQ(skillTab(*window)->schemeNumber(), 7);
    const std::vector<std::string> texts = testkit::EngineKit::texts(window);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "武功调整"), texts.end());
    EXPECT_TRUE(window->getGoodsBtn()->isVisible());
}

// With no slot touched there is nothing to save, so the window closes at once instead of waiting
// for a reply. The medicine tab's confirm differs: it sends its belt even when unedited.
TEST_F(ContestPrep, ConfirmingAtOnceClosesAndSendsNothing) {
    Ref<FightReadyMainLayer> window = open();
    ASSERT_TRUE(kit.press(*skillTab(*window), "onFight"));
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_EQ(net.requestCount(), 0u);
}

// The belt goes out as it stands, with zeros holding the empty slots. The kf member is left out
// entirely, not sent empty, because the scheme was not changed.
TEST_F(ContestPrep, OnlyTheMedicineTabSavesTheBeltWithoutKf) {
    Ref<FightReadyMainLayer> window = open();
    ASSERT_TRUE(kit.press(*window, "onGoods"));
    Ref<BronzeReadyFightGoods> tab = goodsTab(*window);
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab->getNode("sureBtn")->isVisible());
    ASSERT_TRUE(kit.press(*tab, "onSure"));
    const Value save = net.lastRequest(260);
    EXPECT_EQ(save["p"], Value("7"));
    EXPECT_EQ(save["belt"].asString(), "501,0,504,0,0");
    EXPECT_FALSE(save.has("kf"));
    EXPECT_NE(window->getParent(), nullptr);  // open until the save is answered
    net.replyToLast(260, json(R"({"result": 0})"));
    EXPECT_EQ(window->getParent(), nullptr);
}

// Cell 103 goes into slot 2, which is index 1 of the scheme, giving 0,103,0,0,0. The choice has to
// live through the medicine tab and back, and confirming on the skill tab then sends both kf and
// belt in one request.
TEST_F(ContestPrep, ASlotChangeSurvivesTheTabsAndGoesWithTheBelt) {
    Ref<FightReadyMainLayer> window = open();
    Ref<SkillAdjustLayer> tab = skillTab(*window);
    tapCell(*tab->cells()[static_cast<size_t>(cellIndexOf(*tab, 103))]);
    tapSlot(*tab, 2);
    ASSERT_TRUE(kit.press(*window, "onGoods"));
    ASSERT_TRUE(kit.press(*window, "onSkill"));
    // The tab is looked up again after the round trip, since the layer now shown need not be the
    // object held in `tab`.
    EXPECT_EQ(skillTab(*window)->scheme(), (SlotIds{0, 103, 0, 0, 0}));
    ASSERT_TRUE(kit.press(*skillTab(*window), "onFight"));
    const Value save = net.lastRequest(260);
    EXPECT_EQ(save["kf"].asString(), "0,103,0,0,0");
    EXPECT_EQ(save["belt"].asString(), "501,0,504,0,0");
}

// Toggling the flag sends command 38 at once, apart from any save. Confirming sends the belt with
// 260 and the flag once more, and that second 38 leaves before the 260 has been answered.
TEST_F(ContestPrep, TheAutoFlagGoesFromTheTabAndAgainAfterTheSave) {
    Ref<FightReadyMainLayer> window = open();
    ASSERT_TRUE(kit.press(*window, "onGoods"));
    Ref<BronzeReadyFightGoods> tab = goodsTab(*window);
    tapCell(*tab->cells()[1]);  // 502 into slot 2: an unsaved edit
    tapSlot(*tab, 2);
    ASSERT_TRUE(kit.press(*tab, "onAuto"));
    EXPECT_EQ(sentCommands(), std::vector<int>{38});
    net.replyToLast(38, json(R"({"result": 0})"));
    EXPECT_EQ(window->getCurShowLayer(), tab);  // not rebuilt: the edit stays
    EXPECT_EQ(tab->belt(), (SlotIds{501, 502, 504, 0, 0}));
    EXPECT_EQ(window->getAutoStatus(), std::optional<int>(1));

    ASSERT_TRUE(kit.press(*tab, "onSure"));
    EXPECT_EQ(sentCommands(), (std::vector<int>{38, 260, 38}));
    EXPECT_EQ(net.lastRequest(260)["belt"].asString(), "501,502,504,0,0");
    // The last request is the repeated 38, and it carries the same value 1 that getAutoStatus
    // reported.
    EXPECT_EQ(net.requests().back()["isAutoAdd"].asInt(), 1);
}

// Any of the tested non-zero results counts as a refusal. The reply text is put in as GB2312 while
// the toast is expected in UTF-8, so it has to be converted on the way to the screen.
TEST_F(ContestPrep, ARefusedSaveShowsItsTextAndTheWindowStays) {
    for (int result : {1, 2}) {
        SCOPED_TRACE(result);
        Ref<FightReadyMainLayer> window = open();
        ASSERT_TRUE(kit.press(*window, "onGoods"));
        ASSERT_TRUE(kit.press(*goodsTab(*window), "onSure"));
        Value refused = json("{}");
        refused.set("result", result);
        refused.set("desp", UtilTools::UTF8ToGB2312("保存失败"));
        net.replyToLast(260, refused);
        EXPECT_EQ(kit.lastToast(), "保存失败");
        EXPECT_NE(window->getParent(), nullptr);
        EXPECT_TRUE(goodsTab(*window));
        // A refused save leaves the window open, so it is taken down by hand before the next
        // result opens its own.
        window->removeFromParent();
    }
}

// Leaving through onExit drops the tab without a save, even from the medicine tab, whose confirm
// would send one. The role is lowered before the second window opens, so that window is built from
// the earlier quest.
TEST_F(ContestPrep, ClosingSendsNothingAndALowQuestHidesTheMedicineTab) {
    Ref<FightReadyMainLayer> window = open();
    ASSERT_TRUE(kit.press(*window, "onGoods"));
    ASSERT_TRUE(kit.press(*window, "onExit"));
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_EQ(net.requestCount(), 0u);

    setRole(preptest::prepRole(1018, 1));
    EXPECT_FALSE(open()->getGoodsBtn()->isVisible());
}

}  // namespace
}  // namespace vek
