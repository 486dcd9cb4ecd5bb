// The fight-preparation window: opening flags, tabs, save and go, closing, the guide mark and the
// energy road.

#include "fight/BronzeReadyFightLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EntryPoints.h"
#include "core/GlobalData.h"
#include "core/Openers.h"
#include "core/RequestRoad.h"
#include "core/host/UtilTools.h"
#include "fight/BronzeReadyFightGoods.h"
#include "fight/BronzeReadyFightKf.h"
#include "fight/FightPrepKit.h"
#include "fight/FightPrepModule.h"
#include "fight/FightPrepRules.h"
#include "host/ui/PopupLog.h"

namespace vek {
namespace {

using preptest::cellIndexOf;
using preptest::PrepWorld;
using testkit::json;

// The fixture joins gtest with PrepWorld, whose net records requests without answering them and
// whose kit presses buttons and reads toasts. A test therefore sees the state between a request
// and its reply, and moves on by calling net.replyToLast itself.
class PrepWindow : public ::testing::Test, public PrepWorld {
protected:
    // The stored scheme holds one move in the first of five slots. The edits below leave that 101
    // in place, so a saved scheme shows both the change and what had to be kept.
    PrepWindow() { GlobalData::getInstance().setKf(1, {101, 0, 0, 0, 0}); }

    // Calls init first, then passes the arguments that belong to the flag, then adds the window to
    // the scene. Stage and difficulty count for flag 1 alone, flags 5 and 6 get an opponent's
    // name, and other flags get no argument.
    Ref<BronzeReadyFightLayer> open(int flag = 1, int stage = 10230, int difficulty = 0) {
        Ref<BronzeReadyFightLayer> window = BronzeReadyFightLayer::create();
        window->init(flag);
        if (flag == 1) window->setFubenArg(stage, difficulty);
        if (flag == 5 || flag == 6) window->setBaishanmenArg("rival.s2");
        kit.scene()->addChild(window);
        return window;
    }
    // Null while the medicine tab is on show, because the cast fails, so it serves both to reach
    // the tab and to prove which one is up.
    Ref<BronzeReadyFightKf> skillTab(const BronzeReadyFightLayer& w) {
        return std::dynamic_pointer_cast<BronzeReadyFightKf>(w.getCurShowLayer());
    }
    Ref<BronzeReadyFightGoods> goodsTab(const BronzeReadyFightLayer& w) {
        return std::dynamic_pointer_cast<BronzeReadyFightGoods>(w.getCurShowLayer());
    }
    // Picks a move by tapping its cell, then places it by tapping a slot. Slots count from 1:
    // (103, 5) turns 101,0,0,0,0 into 101,0,0,0,103. A failed ASSERT leaves just this helper, not
    // the calling test.
    void changeSlot(BronzeReadyFightLayer& w, int artId, int slot) {
        Ref<BronzeReadyFightKf> tab = skillTab(w);
        ASSERT_TRUE(tab);
        const int index = cellIndexOf(*tab, artId);
        // Has to come before the cast to size_t, which would turn a negative index into a huge
        // one.
        ASSERT_GE(index, 0);
        tapCell(*tab->cells()[static_cast<size_t>(index)]);
        tapSlot(*tab, slot);
    }
    // The text is encoded as GB2312 while the toasts are compared with the plain literals, so the
    // conversion for display is covered as well.
    static Value reply(int result, const char* utf8Desp = "") {
        Value r = Value::object();
        r.set("result", result);
        r.set("desp", UtilTools::UTF8ToGB2312(utf8Desp));
        return r;
    }
};

TEST_F(PrepWindow, OpeningFlagsSetTitleAndFightRequest) {
    struct Case {
        int flag;
        const char* title;
        const char* fight;
    };
    const Case cases[] = {
        {1, "副本", R"({"cmd": 381, "fid": 10230, "strong": 1})"},
        {3, "十八铜人", R"({"cmd": 487})"},
        {5, "拜山门", R"({"cmd": 231, "enemy": "rival.s2"})"},
        {6, "切磋", R"({"cmd": 320, "enemyName": "rival.s2"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // The recorder is shared by the rows; without this the count of one and requests()[0]
        // below would still include the fights of earlier rows.
        net.clearRequests();
        Ref<BronzeReadyFightLayer> window = open(c.flag, 10230, 1);
        const std::vector<std::string> texts = testkit::EngineKit::texts(window);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.title), texts.end());
        EXPECT_TRUE(skillTab(*window));
        // The button of the tab on show is the disabled one, so a new window must start with the
        // skill tab.
        EXPECT_FALSE(window->getSkillBtn()->isEnabled());
        EXPECT_TRUE(window->getGoodsBtn()->isEnabled());

        window->startFight();  // nothing changed: the fight request alone
        ASSERT_EQ(net.requestCount(), 1u);
        Value sent = net.requests()[0];
        // Both numbers belong to the single sending, not to the fight asked for. What remains is
        // compared as a whole, so a surplus field fails too.
        sent.remove("id");
        sent.remove("cid");
        EXPECT_EQ(sent, json(c.fight));
        window->removeFromParent();
    }
}

TEST_F(PrepWindow, TheOpenerInitsAndAddsToTheGivenNode) {
    registerFightPrepOpeners();
    Ref<Node> stageWindow = Node::create();
    kit.scene()->addChild(stageWindow);
    ASSERT_TRUE(openScreen("BronzeReadyFightLayer", stageWindow, 1, 10140, 1));
    ASSERT_EQ(stageWindow->getChildrenCount(), 1u);
    auto window = std::dynamic_pointer_cast<BronzeReadyFightLayer>(stageWindow->getChildren()[0]);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getFubenId(), 10140);
    EXPECT_EQ(window->getDifficult(), 1);
    EXPECT_EQ(window->getFIGHT(), 381);

    // With a null parent the window goes under the scene itself. The argument after the flag
    // changes meaning: a stage for flag 1, a name for flag 6.
    ASSERT_TRUE(openScreen("BronzeReadyFightLayer", Ref<Node>(), 6, "friend.s1"));
    bool found = false;
    // The first window hangs under stageWindow, not directly under the scene, so this loop cannot
    // mistake it for the second.
    for (const Ref<Node>& child : kit.scene()->getChildren()) {
        if (auto w = std::dynamic_pointer_cast<BronzeReadyFightLayer>(child)) {
            found = w->getFactionName() == "friend.s1" && w->getFIGHT() == 320;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(PrepWindow, AFightReplyShowsItsText) {
    Ref<BronzeReadyFightLayer> window = open();
    kit.press(*skillTab(*window), "onFight");
    net.replyToLast(381, reply(0, "战斗开始"));
    EXPECT_EQ(kit.lastToast(), "战斗开始");
    EXPECT_NE(window->getParent(), nullptr);  // sending the fight does not close the window
    // Answers the same request again, now as a refusal: desp is shown whatever the result is.
    net.replyToLast(381, reply(2, "等级不足"));
    EXPECT_EQ(kit.lastToast(), "等级不足");
    // A refusal for another reason than energy must not ask for the purchases left.
    EXPECT_EQ(sent(395), 0);
}

// Showing the medicine tab is enough to make the belt part of the save, even with no slot touched.
// The fight is then held back until the save is answered with result 0.
TEST_F(PrepWindow, OpeningTheMedicineTabOnceSavesTheBeltBeforeTheFight) {
    Ref<BronzeReadyFightLayer> window = open();
    ASSERT_TRUE(kit.press(*window, "onGoods"));
    ASSERT_TRUE(goodsTab(*window));
    EXPECT_TRUE(window->getSkillBtn()->isEnabled());
    EXPECT_FALSE(window->getGoodsBtn()->isEnabled());
    ASSERT_TRUE(kit.press(*goodsTab(*window), "onFight"));

    EXPECT_EQ(sentCommands(), std::vector<int>{260});
    const Value save = net.lastRequest(260);
    EXPECT_EQ(save["p"], Value("1"));
    // An empty slot is written as 0, so 504 keeps its third place. The kf field stays out because
    // the moves were not changed.
    EXPECT_EQ(save["belt"].asString(), "501,0,504,0,0");
    EXPECT_FALSE(save.has("kf"));

    net.replyToLast(260, reply(0));
    EXPECT_EQ(sentCommands(), (std::vector<int>{260, 381}));
    // The fight after a save goes with the waiting overlay.
    const int id = net.lastId(381);
    // The overlay's tag is the base plus the request's id, so the id has to be read after the
    // fight was sent.
    EXPECT_TRUE(kit.scene()->getChildByTag(RequestRoad::kOverlayTagBase + id));
    net.replyToLast(381, reply(0));
    EXPECT_FALSE(kit.scene()->getChildByTag(RequestRoad::kOverlayTagBase + id));
}

// The fight hangs on the save's result: with 1 the window stays open and 381 is never sent, so the
// player can try again.
TEST_F(PrepWindow, ARefusedSaveShowsItsTextAndStartsNoFight) {
    Ref<BronzeReadyFightLayer> window = open();
    changeSlot(*window, 102, 2);
    window->startFight();
    net.replyToLast(260, reply(1, "方案保存失败"));
    EXPECT_EQ(kit.lastToast(), "方案保存失败");
    EXPECT_EQ(sent(381), 0);
    EXPECT_NE(window->getParent(), nullptr);
}

TEST_F(PrepWindow, ClosingAfterAChangeSavesAndStartsNoFight) {
    Ref<BronzeReadyFightLayer> window = open();
    changeSlot(*window, 103, 5);
    ASSERT_TRUE(kit.press(*window, "onExit"));
    // The window leaves its parent at once, without waiting for the save's reply.
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_TRUE(window->getIsGoBack());
    EXPECT_EQ(sentCommands(), std::vector<int>{260});
    EXPECT_EQ(net.lastRequest(260)["kf"].asString(), "101,0,0,0,103");
    // The reply arrives after the window has left the scene, and it must not start a fight the way
    // a save made by startFight does.
    net.replyToLast(260, reply(0));
    EXPECT_EQ(sent(381), 0);
}

TEST_F(PrepWindow, ClosingUntouchedSendsNothing) {
    Ref<BronzeReadyFightLayer> window = open();
    ASSERT_TRUE(kit.press(*window, "onExit"));
    EXPECT_EQ(net.requestCount(), 0u);
}

TEST_F(PrepWindow, EditsSurviveASwitchOfTabs) {
    Ref<BronzeReadyFightLayer> window = open();
    changeSlot(*window, 102, 2);
    ASSERT_TRUE(kit.press(*window, "onGoods"));
    ASSERT_TRUE(kit.press(*window, "onSkill"));
    // The edited scheme lives in the window and is handed back to the tab, so the tab shows slot 2
    // filled when it returns.
    EXPECT_EQ(skillTab(*window)->scheme(), (SlotIds{101, 102, 0, 0, 0}));
    EXPECT_EQ(window->getSkillScheme(), SlotIds({101, 102, 0, 0, 0}));
    EXPECT_EQ(window->getMedicineScheme(), SlotIds({501, 0, 504, 0, 0}));
    // GlobalData still has the old scheme because no save has been sent, let alone accepted.
    EXPECT_EQ(GlobalData::getInstance().getFubenKf(), (SlotIds{101, 0, 0, 0, 0}));
}

TEST_F(PrepWindow, AtGuideMark10001EvenClosingMovesTheMarkOn) {
    // The role is set before the window opens, with the guide mark the closing step looks for.
    setRole(preptest::prepRole(1040, 1, kPrepGuideMark));
    Ref<BronzeReadyFightLayer> window = open();
    ASSERT_TRUE(kit.press(*window, "onExit"));
    EXPECT_EQ(sentCommands(), std::vector<int>{488});
    EXPECT_EQ(net.lastRequest(488)["sign"].asInt(), kPrepGuideNext);
    // No reply was given, so the player's own data moves on with the sending.
    EXPECT_EQ(player().gBase["sign"].asInt(), kPrepGuideNext);
}

TEST_F(PrepWindow, TheAutoFlagGoesOutAfterTheSaveAndItsOwnReplyKeepsTheShownTab) {
    // Starting from 0 makes the tap switch the flag to 1, which the checks below follow.
    GlobalData::getInstance().getBase2Data().isAutoAdd = 0;
    Ref<BronzeReadyFightLayer> window = open();
    ASSERT_TRUE(kit.press(*window, "onGoods"));
    ASSERT_TRUE(kit.press(*goodsTab(*window), "onAuto"));
    EXPECT_EQ(sentCommands(), std::vector<int>{38});
    EXPECT_EQ(window->getAutoStatus(), std::optional<int>(1));

    ASSERT_TRUE(kit.press(*window, "onSkill"));
    // Keeps the node itself, because a tab of the same type built anew would still be a different
    // pointer.
    const Ref<Node> shown = window->getCurShowLayer();
    net.replyToLast(38, reply(0));
    EXPECT_EQ(window->getCurShowLayer(), shown);  // the skill tab stays
    EXPECT_FALSE(window->getSkillBtn()->isEnabled());
    EXPECT_EQ(GlobalData::getInstance().getBase2Data().isAutoAdd, 1);

    window->startFight();
    // The medicine tab was opened, so a save goes out, followed by the flag. No 381 appears
    // because the save has not been answered.
    EXPECT_EQ(sentCommands(), (std::vector<int>{38, 260, 38}));
    EXPECT_EQ(net.requests().back()["isAutoAdd"].asInt(), 1);
}

TEST_F(PrepWindow, TheEnergyRoad) {
    std::vector<std::string> opened;
    for (const char* name : {entryopen::CloseFubenWindow, entryopen::CloseTranscriptMap, entryopen::SetTranscriptMap,
                             entryopen::OnChongSpecial}) {
        // The name is captured by value since it changes with each turn of the loop; the list is
        // captured by reference so all openers add to one order of calls.
        registerOpener(name, [&opened, name](const Args&) { opened.push_back(name); });
    }
    Ref<Node> chapterMap = Node::create();
    registerOpener(entryopen::GetTranscriptMap, [&](const Args& a) {
        // This opener gives its result through the OpenerAnswer passed as argument 1, not through
        // a return value.
        if (auto answer = a.as<OpenerAnswer>(1)) answer->node = chapterMap;
    });
    Ref<Node> purchaseParent;
    registerOpener("BuyEnergyLayer", [&](const Args& a) {
        opened.push_back("BuyEnergyLayer");
        EXPECT_EQ(a.integer(3), 1);
        purchaseParent = a.as<Node>(4);
    });

    Ref<BronzeReadyFightLayer> window = open();
    // Each fight refused for want of energy asks for the purchases left (395).
    auto refusedForEnergy = [&](const Value& energyReply) {
        window->startFight();
        net.replyToLast(381, reply(1, kNoEnergyDesp));
        net.replyToLast(395, energyReply);
    };
    // With two purchases left the purchase layer opens, with the window as its parent.
    refusedForEnergy(json(R"({"result": 0, "energyBuyNum": 2})"));
    EXPECT_EQ(sent(395), 1);
    EXPECT_EQ(opened, std::vector<std::string>{"BuyEnergyLayer"});
    EXPECT_EQ(purchaseParent, std::static_pointer_cast<Node>(window));

    // With none left a dialog asks first, and confirming it calls the four openers in exactly the
    // order listed.
    refusedForEnergy(json(R"({"result": 0, "energyBuyNum": 0})"));
    ASSERT_TRUE(kit.topDialog());
    EXPECT_EQ(rt().get<PopupLog>().dialogs().back().text, kEnergyFromFightPrep.noPurchasesText);
    kit.answerDialog(true);
    EXPECT_EQ(opened, (std::vector<std::string>{"BuyEnergyLayer", entryopen::CloseFubenWindow,
                                                entryopen::CloseTranscriptMap, entryopen::SetTranscriptMap,
                                                entryopen::OnChongSpecial}));

    // Result 2 shows the server's text. The window is still usable here since the closing openers
    // were replaced by recorders.
    refusedForEnergy(reply(2, "稍后再试"));
    EXPECT_EQ(kit.lastToast(), "稍后再试");
}

// The tab is hidden at quest 1017 and shown at 1019 even in state 0. Quest 1018 lies between: it
// needs state 1, flag 1 and stage 10140, and each of the other 1018 rows breaks one of these.
TEST_F(PrepWindow, TheMedicineTabGate) {
    struct Case {
        int quest, state, flag, stage;
        bool shown;
    };
    const Case cases[] = {
        {1017, 2, 1, 10140, false}, {1018, 1, 1, 10140, true}, {1018, 0, 1, 10140, false},
        {1018, 1, 1, 10130, false}, {1018, 1, 3, 0, false},    {1019, 0, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quest) + " stage " + std::to_string(c.stage));
        // Set before opening, so that the window is built for this row's quest.
        setRole(preptest::prepRole(c.quest, c.state));
        Ref<BronzeReadyFightLayer> window = open(c.flag, c.stage);
        EXPECT_EQ(window->getGoodsBtn()->isVisible(), c.shown);
        window->removeFromParent();
    }
}

}  // namespace
}  // namespace vek
