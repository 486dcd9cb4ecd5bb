// The two gold top-ups, the energy purchase and the money bowl, opened through their openers as
// the hub and the fight preparation open them, against a scripted game connection. The hub's
// entry points they lead to are recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chong/BuyEnergyLayer.h"
#include "chong/ChongModule.h"
#include "chong/TopUpRules.h"
#include "chong/ZhaoCaiJinBaoLayer.h"
#include "core/ModuleList.h"
#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/ui/Dialog2.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::EngineKit;
using testkit::json;

// The table is keyed by the number of the purchase about to be made, so the lookup uses bought +
// 1: 0 bought reads member "1" and costs 20, 1 bought reads "2" and costs 30. With 2 bought,
// member "3" holds text and the price falls to 0, as it does for the absent "4" and for the "0"
// that -1 leads to.
TEST(TopUpRules, EnergyPriceByTheDaysPurchases) {
    const Value costs = json(R"({"1": 20, "2": 30, "3": "x"})");
    for (const auto& [bought, price] : std::vector<std::pair<int, int>>{{0, 20}, {1, 30}, {2, 0}, {3, 0}, {-1, 0}}) {
        EXPECT_EQ(chong::energyPrice(costs, bought), price) << bought;
    }
    // A null table prices at 0 too, so the rule can be asked before any table is there.
    EXPECT_EQ(chong::energyPrice(Value(), 0), 0);
}

TEST(TopUpRules, BowlTextsAndState) {
    const chong::BowlInfo info = chong::readBowlInfo(json(R"({"maxNum": 5, "num": 2, "gold": "10", "money": 9000.5})"));
    EXPECT_EQ(info.maxNum, 5);
    EXPECT_EQ(info.gold, 0);  // not an integer
    EXPECT_EQ(chong::bowlUsesText(info), "2/5");
    chong::BowlInfo spent = info;
    // Zero and negative counts both mean spent, and the text stops at 0: -3 of 5 shows as "0/5",
    // not "-3/5".
    for (int left : {0, -3}) {
        spent.num = left;
        EXPECT_FALSE(chong::bowlHasUses(spent));
        EXPECT_EQ(chong::bowlUsesText(spent), "0/5");
    }
    // The suffix appears only for a real multiplier; 1 and 0 both give the plain text.
    for (const auto& [multiplier, text] : std::vector<std::pair<int, std::string>>{
             {1, "获得9000铜钱"}, {0, "获得9000铜钱"}, {3, "获得9000铜钱 X 3"}}) {
        EXPECT_EQ(chong::bowlDrawToast(9000, multiplier), text);
    }
}

class TopUpWorld : public ::testing::Test {
protected:
    // The recorder for ChongWindow has to be registered after registerChongOpeners, because the
    // later registration of a name is the one that counts.
    void SetUp() override {
        for (const char* name : {"MainUILayer.onRecharge", "MainUILayer.onDialog2Sure", "MainUILayer.hideAllBtn"}) {
            // Each recorder captures its own copy of the name, so it still pushes the right one
            // after the loop has moved on.
            const std::string opener = name;
            registerOpener(opener, [this, opener](const Args&) { hub.push_back(opener); });
        }
        registerChongOpeners();
        // The recharge window is the hub's road's end; it stands in for the real one here.
        registerOpener("ChongWindow", [this](const Args& a) {
            hub.push_back("ChongWindow " + std::to_string(a.integer(1)) + (a.boolean(3) ? " vip" : ""));
        });
        requirequl();
    }

    // The opener only reports success, so the dialog is looked up in the scene tree. An owner must
    // therefore hang in the scene before this is called. Mode 0 is opened at z order 11, the other
    // modes at 0.
    Ref<BuyEnergyLayer> openPurchase(int mode, const Ref<Node>& owner = {}) {
        EXPECT_TRUE(openScreen("BuyEnergyLayer", mode == 0 ? 11 : 0, kNoTag, mode, owner));
        return EngineKit::findFirst<BuyEnergyLayer>(kit.scene());
    }
    Ref<ZhaoCaiJinBaoLayer> openBowl() {
        EXPECT_TRUE(openScreen("ZhaoCaiJinBaoLayer", 11, kNoTag));
        return EngineKit::findFirst<ZhaoCaiJinBaoLayer>(kit.scene());
    }
    static std::string text(LayoutScreen& screen, const char* member) {
        auto label = screen.getNodeAs<Label>(member);
        return label ? label->getString() : "<none>";
    }
    // A failing reply as the server sends it: a non-zero result and a GB2312 text. The tests
    // compare toasts with UTF-8 literals, so they also cover the conversion on the way to the
    // screen.
    static Value refused(const char* desp) {
        Value reply = json(R"({"result": 1})");
        reply.set("desp", UtilTools::UTF8ToGB2312(desp));
        return reply;
    }

    EngineKit kit;
    testkit::NetKit net;
    // Hub calls in the order they came. A ChongWindow entry also carries its z order, and " vip"
    // when its third argument is true.
    std::vector<std::string> hub;
};

TEST_F(TopUpWorld, ThePurchaseShowsTheNextPriceAndBuysOnceForADoublePress) {
    // Two purchases made today make the next one the third.
    net.push("g.buyEnergyNum", Value(2));
    Ref<BuyEnergyLayer> dialog = openPurchase(0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getParent(), kit.scene().get());
    EXPECT_EQ(dialog->getZOrder(), 11);
    EXPECT_EQ(text(*dialog, "labYuanBao"), "40");  // member "3" of the shipped table

    kit.press(*dialog, "onSure");
    // The second press comes while the first request is still unanswered and must not send
    // another, or the player would pay twice.
    kit.press(*dialog, "onSure");
    EXPECT_EQ(net.requests().size(), 1u);
    EXPECT_EQ(net.lastRequest(394).size(), 3u);  // "cmd" with the road's "id" and "cid"
    EXPECT_TRUE(kit.logContains("发送购买体力到服务器"));
    EXPECT_TRUE(dialog->getParent());  // open until the reply

    Value ok = json(R"({"result": 0})");
    ok.set("desp", UtilTools::UTF8ToGB2312("购买成功"));
    ASSERT_TRUE(net.replyToLast(394, ok));
    EXPECT_EQ(kit.lastToast(), "购买成功");
    EXPECT_FALSE(dialog->getParent());
    EXPECT_TRUE(kit.openDialogs().empty());
}

TEST_F(TopUpWorld, PricesPastTheTableShowZero) {
    // 18 bought asks for the price of purchase 19, which the shipped table is expected not to
    // hold.
    net.push("g.buyEnergyNum", Value(18));
    Ref<BuyEnergyLayer> dialog = openPurchase(0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(*dialog, "labYuanBao"), "0");
}

// Mode 0 hangs the dialog on the scene itself, modes 1 and 2 on the owner handed in. The mode also
// picks the hub call that follows an OK to the recharge question.
TEST_F(TopUpWorld, ARefusedPurchaseAsksForGoldAndOkTakesTheModesRoad) {
    struct Case {
        int mode;
        const char* road;
    };
    for (const Case& c : {Case{0, "MainUILayer.onRecharge"}, Case{1, "MainUILayer.onDialog2Sure"},
                          Case{2, "MainUILayer.onDialog2Sure"}}) {
        SCOPED_TRACE(c.mode);
        // The three cases share one fixture, so the calls recorded for the previous mode have to
        // go first.
        hub.clear();
        Ref<Node> owner = Node::create();
        kit.scene()->addChild(owner);
        Ref<BuyEnergyLayer> dialog = openPurchase(c.mode, owner);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->getParent(), c.mode == 0 ? static_cast<Node*>(kit.scene().get()) : owner.get());
        kit.press(*dialog, "onSure");
        ASSERT_TRUE(net.replyToLast(394, refused("今日体力购买次数已用完")));
        EXPECT_FALSE(dialog->getParent());
        ASSERT_TRUE(kit.topDialog());
        EXPECT_EQ(kit.topDialog()->getText(), "元宝不足，是否前往充值？");  // not the server's text
        // Asking alone must not leave for the hub; only the OK below does.
        EXPECT_TRUE(hub.empty());
        ASSERT_TRUE(kit.answerDialog(true));
        EXPECT_EQ(hub, std::vector<std::string>{c.road});
        owner->removeFromParentAndCleanup(true);
    }
}

// The reply is still delivered, but its handler has to notice that the dialog left the scene with
// its owner. The local Ref keeps the dialog object alive, so a check that only asks whether the
// object still exists would not be enough here.
TEST_F(TopUpWorld, APurchaseReplyAfterItsOwnerClosedTouchesNothing) {
    Ref<Node> owner = Node::create();
    kit.scene()->addChild(owner);
    Ref<BuyEnergyLayer> dialog = openPurchase(1, owner);
    ASSERT_TRUE(dialog);
    kit.press(*dialog, "onSure");
    owner->removeFromParentAndCleanup(true);
    ASSERT_TRUE(net.replyToLast(394, refused("元宝不足")));
    EXPECT_TRUE(kit.openDialogs().empty());
    EXPECT_TRUE(hub.empty());
}

TEST_F(TopUpWorld, TheBowlDrawsUntilItsLastUseThenLeadsToTheVipPage) {
    Ref<ZhaoCaiJinBaoLayer> bowl = openBowl();
    ASSERT_TRUE(bowl);
    EXPECT_EQ(net.lastRequest(110).size(), 3u);
    // Before the state has come the button does nothing.
    kit.press(*bowl, "onLookVip");
    // An id of 0 means that no draw, command 111, was sent.
    EXPECT_EQ(net.lastId(111), 0);
    EXPECT_TRUE(hub.empty());

    ASSERT_TRUE(net.replyToLast(110, json(R"({"result": 0, "maxNum": 5, "num": 2, "gold": 20, "money": 9000})")));
    EXPECT_EQ(text(*bowl, "times"), "2/5");
    EXPECT_EQ(text(*bowl, "gold"), "20");
    EXPECT_EQ(text(*bowl, "money"), "9000");
    EXPECT_EQ(bowl->getNodeAs<ControlButton>("btnLook")->getTitle(), "招财");
    EXPECT_FALSE(bowl->getNode("tishiNode")->isVisible());
    for (const char* shown : {"gold", "money", "picGold", "picMoney", "tubiao", "picBackground"}) {
        EXPECT_TRUE(bowl->getNode(shown)->isVisible()) << shown;
    }

    // A draw with a multiplier: the copper shown before the draw, then the new state.
    kit.press(*bowl, "onLookVip");
    ASSERT_TRUE(net.replyToLast(111, json(R"({"result": 0, "maxNum": 5, "num": 1, "gold": 30, "money": 9500, "baoji": 3})")));
    EXPECT_EQ(kit.lastToast(), "获得9000铜钱 X 3");
    EXPECT_EQ(text(*bowl, "times"), "1/5");
    EXPECT_EQ(text(*bowl, "money"), "9500");

    // A refused draw: the server's text, nothing else changes.
    kit.press(*bowl, "onLookVip");
    ASSERT_TRUE(net.replyToLast(111, refused("元宝不足")));
    EXPECT_EQ(kit.lastToast(), "元宝不足");
    EXPECT_EQ(text(*bowl, "times"), "1/5");

    // The last use, without a multiplier.
    kit.press(*bowl, "onLookVip");
    // The toast names 9500, the amount on show since the previous draw, not the 10000 that arrives
    // in this reply. The handler must read the old state before it stores the new one.
    ASSERT_TRUE(net.replyToLast(111, json(R"({"result": 0, "maxNum": 5, "num": 0, "gold": 30, "money": 10000, "baoji": 1})")));
    EXPECT_EQ(kit.lastToast(), "获得9500铜钱");
    EXPECT_EQ(text(*bowl, "times"), "0/5");
    // With no uses left the same button changes its title and its job: the next press leads to the
    // VIP page instead of drawing.
    EXPECT_EQ(bowl->getNodeAs<ControlButton>("btnLook")->getTitle(), "查看VIP");
    EXPECT_TRUE(bowl->getNode("tishiNode")->isVisible());
    for (const char* hidden : {"gold", "money", "picGold", "picMoney", "tubiao", "picBackground"}) {
        EXPECT_FALSE(bowl->getNode(hidden)->isVisible()) << hidden;
    }

    // Emptied so that the count below covers this press alone.
    net.clearRequests();
    kit.press(*bowl, "onLookVip");
    EXPECT_EQ(net.requestCount(), 0u);
    // The order matters: the hub hides its buttons before the window opens at z order 11 on its
    // VIP page.
    EXPECT_EQ(hub, (std::vector<std::string>{"MainUILayer.hideAllBtn", "ChongWindow 11 vip"}));
    EXPECT_FALSE(bowl->getParent());
}

// A refused state leaves no info at all, which differs from an info with no uses: the button then
// neither draws nor leads to the VIP page, and the bowl stays open.
TEST_F(TopUpWorld, ARefusedBowlStateLeavesTheButtonDead) {
    Ref<ZhaoCaiJinBaoLayer> bowl = openBowl();
    ASSERT_TRUE(bowl);
    ASSERT_TRUE(net.replyToLast(110, refused("系统繁忙")));
    EXPECT_FALSE(bowl->info());
    EXPECT_EQ(text(*bowl, "times"), "0/0");  // the layout's look
    net.clearRequests();
    kit.press(*bowl, "onLookVip");
    EXPECT_EQ(net.requestCount(), 0u);
    EXPECT_TRUE(hub.empty());
    EXPECT_TRUE(bowl->getParent());
}

// Text and arrays in place of integers read as 0, but the result is a success, so an info is
// stored. It has no uses left, and the button turns to the VIP page, unlike after a refusal that
// shows the same "0/0".
TEST_F(TopUpWorld, MistypedBowlMembersReadAsZero) {
    Ref<ZhaoCaiJinBaoLayer> bowl = openBowl();
    ASSERT_TRUE(bowl);
    ASSERT_TRUE(net.replyToLast(110, json(R"({"result": 0, "maxNum": "5", "num": [2]})")));
    EXPECT_EQ(text(*bowl, "times"), "0/0");
    EXPECT_EQ(bowl->getNodeAs<ControlButton>("btnLook")->getTitle(), "查看VIP");
}

}  // namespace
}  // namespace vek
