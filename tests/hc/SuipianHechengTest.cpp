// The fragment synthesis panel opened through its opener as the martial-art info screen does,
// on the shipped recipe table (manual 8301 from ten of fragment 7301, fee 500), against a
// scripted game connection on the virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Openers.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "hc/HcModule.h"
#include "hc/SuipianHechengLayer.h"
#include "host/engine/Label.h"
#include "package/FindLayer.h"
#include "testkit/CityKit.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::EngineKit;
using testkit::json;

constexpr int kManual = 8301;
constexpr int kFragment = 7301;

// Fixture that gtest builds anew for each test, with its own kit, connection and redraw count.
// open() writes the player record, puts a new holder in the scene and opens the panel beneath it;
// press() then drives that panel and tells what came of it.
class FragmentWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Stands in for the info screen's own refresh, so a test can count redraws without that
        // screen being open.
        registerOpener("WuxueInfo.updateJieData", [this](const Args&) { ++redraws; });
        registerHcOpeners();
    }
    // Replaces the whole player record; the bag gets one entry, with goods id i and count c. Call
    // it before whatever makes a panel read the record, be it opening, a success reply or
    // updateInfo().
    void setHeld(int fragments, int money) {
        Value record = json(R"({"gRole": {"lev": 30}})");
        record.set("gBase", Value::object().set("money", money));
        record.set("bag", Value::array().append(Value::object().set("i", kFragment).set("c", fragments)));
        shareVekMgr().setPlayerData(PlayerData(record));
    }
    // The record is set before the opener runs, because the panel fills its labels from it. Each
    // call makes another holder and leaves the earlier one in the scene, so a loop has to remove
    // its holder itself.
    Ref<SuipianHechengLayer> open(int fragments, int money = 5000, int book = kManual) {
        setHeld(fragments, money);
        holder = Node::create();
        kit.scene()->addChild(holder);
        EXPECT_TRUE(openScreen("SuipianHechengLayer", holder, 1, 1, book));
        return EngineKit::findFirst<SuipianHechengLayer>(holder);
    }
    static std::string text(const Ref<Node>& node) {
        auto label = std::dynamic_pointer_cast<Label>(node);
        return label ? label->getString() : "<none>";
    }
    std::string key(const char* k) { return shareVekMgr().getStringFromKey(k); }
    // Types `count`, presses the synthesis button and gives the toast, or "sent".
    std::string press(SuipianHechengLayer& panel, const std::string& count) {
        panel.countInput()->setRealString(count);
        // Cleared so that the count below speaks for this press alone. Toasts are not cleared, so
        // their number before the press is kept for the same purpose.
        net.clearRequests();
        const size_t toasts = kit.toasts().size();
        panel.onHc();
        if (net.requestCount() > 0) return "sent";
        return kit.toasts().size() > toasts ? kit.lastToast() : "nothing";
    }

    EngineKit kit;
    testkit::NetKit net{testkit::shippedSettings()};
    Ref<Node> holder;
    int redraws = 0;
};

TEST_F(FragmentWorld, ShowsHeldAgainstNeededAndTheFeeOfOne) {
    Ref<SuipianHechengLayer> panel = open(25);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getParent(), holder.get());
    EXPECT_EQ(text(panel->getNode("clNum")), "25 / 10");
    EXPECT_EQ(text(panel->getNode("clMoney")), "500");
    EXPECT_EQ(panel->countInput()->getRealString(), "1");
    EXPECT_EQ(panel->getAllowRect(), SuipianHechengLayer::kClosedRect);
    // Without a holder the running scene stands in.
    EXPECT_TRUE(openScreen("SuipianHechengLayer", nullptr, 1, 1, kManual));
    // The first panel is still below holder, itself a child of the scene, so the search finds
    // both.
    EXPECT_EQ(EngineKit::findAll<SuipianHechengLayer>(kit.scene()).size(), 2u);
}

TEST_F(FragmentWorld, MaximumAndRefusalsFollowTheHeldFragments) {
    for (const char* k : {"no_cl", "input_num", "hc_input_num_too_big", "hc_input_num_too_small", "hc_no_meney"})
        EXPECT_FALSE(key(k).empty()) << k;
    struct Case {
        int held;
        int money;
        const char* typed;
        std::string outcome;  // a toast's key text, or "sent"
        // The input's text after onMax(): 25 / 10 gives 2, 5 / 10 gives 0 but the field reads 1,
        // and 20000 / 10 gives 2000 but stops at 999.
        const char* max;
    };
    // The rows also fix the order of the checks: with 5 fragments even an empty input answers
    // no_cl, so the stock comes before the input. With 25, typing 3 would need 30, and 499 copper
    // does not cover a fee of 500.
    const Case cases[] = {
        {5, 5000, "", key("no_cl"), "1"},          // too few: whatever the input
        {5, 5000, "1", key("no_cl"), "1"},
        {25, 5000, "3", key("hc_input_num_too_big"), "2"},
        {25, 5000, "2", "sent", "2"},
        {25, 5000, "x", key("input_num"), "2"},
        {25, 5000, "0", key("hc_input_num_too_small"), "2"},
        {25, 5000, "-4", key("hc_input_num_too_small"), "2"},
        {25, 499, "1", key("hc_no_meney"), "2"},
        {25, 500, "2", "sent", "2"},               // copper for one fee: the server checks the rest
        {20000, 5000, "999", "sent", "999"},
    };
    for (const Case& c : cases) {
        // A new panel for each row, because one that has sent a request ignores further presses
        // until the reply.
        Ref<SuipianHechengLayer> panel = open(c.held, c.money);
        ASSERT_TRUE(panel);
        EXPECT_EQ(press(*panel, c.typed), c.outcome) << c.held << " " << c.typed;
        panel->onMax();
        EXPECT_EQ(panel->countInput()->getRealString(), c.max) << c.held;
        holder->removeFromParent();
    }
}

TEST_F(FragmentWorld, ASuccessRefillsThePanelAndRedrawsTheInfoScreen) {
    Ref<SuipianHechengLayer> panel = open(25);
    EXPECT_EQ(press(*panel, "2"), "sent");
    const Value sent = net.lastRequest(SuipianHechengLayer::HC_CMD);
    EXPECT_EQ(sent["goodsId"].asInt(), kManual);
    EXPECT_EQ(sent["maxNum"].asInt(), 2);
    panel->onHc();  // ignored while the reply is out
    EXPECT_EQ(net.requestCount(), 1u);
    // Set before the reply, since the refill reads the record: two syntheses take 2 x 10 of 25
    // fragments and 2 x 500 of 5000 copper.
    setHeld(5, 4000);
    // desp travels as GB2312 while the toast is compared as UTF-8, so the text has to be converted
    // on the way.
    net.replyToLast(SuipianHechengLayer::HC_CMD, json(R"({"result": 0})").set("desp", UtilTools::UTF8ToGB2312("合成成功")));
    EXPECT_EQ(kit.lastToast(), "合成成功");
    EXPECT_EQ(text(panel->getNode("clNum")), "5 / 10");
    EXPECT_EQ(panel->countInput()->getRealString(), "1");
    EXPECT_EQ(redraws, 1);

    // A refusal is a toast, the copper text included; nothing is refilled.
    setHeld(30, 0);
    panel->updateInfo();
    panel->countInput()->setRealString("3");
    panel->onHc();
    net.replyToLast(SuipianHechengLayer::HC_CMD, json(R"({"result": 1})").set("desp", UtilTools::UTF8ToGB2312("铜钱不足，无法合成！")));
    EXPECT_EQ(kit.lastToast(), "铜钱不足，无法合成！");
    EXPECT_FALSE(kit.topDialog());
    EXPECT_EQ(panel->countInput()->getRealString(), "3");
    EXPECT_EQ(redraws, 1);

    // A reply for a closed panel does nothing.
    panel->onHc();
    holder->removeFromParent();
    const size_t toasts = kit.toasts().size();
    net.replyToLast(SuipianHechengLayer::HC_CMD, json(R"({"result": 0})"));
    EXPECT_EQ(kit.toasts().size(), toasts);
    EXPECT_EQ(redraws, 1);
}

TEST_F(FragmentWorld, TheStageListSlidesOutAndBackWideningTheRectangle) {
    Ref<SuipianHechengLayer> panel = open(25);
    Ref<Node> fbNd = panel->getNode("fbNd");
    panel->onCl();
    // The flag and the rectangle change at the press itself, before any time has passed; the
    // positions follow with the slide.
    EXPECT_TRUE(panel->isFbOpen);
    EXPECT_EQ(panel->getAllowRect(), SuipianHechengLayer::kOpenRect);
    auto side = std::dynamic_pointer_cast<FindFubenLayer>(fbNd->getChildByTag(SuipianHechengLayer::FB_LAYER_TAG));
    ASSERT_TRUE(side);
    // A little more than the slide, so rounding cannot leave it just short of its end.
    kit.step(SuipianHechengLayer::kSlide + 0.001);
    EXPECT_EQ(panel->getPosition(), SuipianHechengLayer::kPanelAside);
    EXPECT_EQ(side->getPosition(), SuipianHechengLayer::kSideOut);

    panel->onCl();
    EXPECT_FALSE(panel->isFbOpen);
    EXPECT_EQ(panel->getAllowRect(), SuipianHechengLayer::kClosedRect);
    EXPECT_TRUE(fbNd->getChildByTag(SuipianHechengLayer::FB_LAYER_TAG));  // until the slide ends
    kit.step(SuipianHechengLayer::kSlide + 0.001);
    EXPECT_EQ(panel->getPosition(), (Point{0, 0}));
    EXPECT_FALSE(fbNd->getChildByTag(SuipianHechengLayer::FB_LAYER_TAG));
}

TEST_F(FragmentWorld, WithoutARecipeTheButtonsOnlyLog) {
    Ref<SuipianHechengLayer> panel = open(25, 5000, 8313 + 90000);
    ASSERT_TRUE(panel);
    // With nothing needed, held / needed has no value, so onMax() below has to leave the 1 in
    // place.
    EXPECT_EQ(panel->needNum, 0);
    EXPECT_EQ(panel->countInput()->getRealString(), "1");
    EXPECT_EQ(press(*panel, "1"), "nothing");
    panel->onMax();
    panel->onCl();
    EXPECT_FALSE(panel->isFbOpen);
    EXPECT_EQ(panel->countInput()->getRealString(), "1");
}

}  // namespace
}  // namespace vek
