// The true-qi and martial-soul prompts as the meridian tab and the inner-method screen open
// them: their goods, the use request, the where-to-obtain road that closes the whole window,
// and the refresh of the opener after a use.

#include <gtest/gtest.h>

#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "meridian/JmLayer.h"
#include "meridian/JmWindow.h"
#include "meridian/MeridianShared.h"
#include "meridian/MeridianWorld.h"
#include "xinfa/ShortagePrompt.h"
#include "xinfa/XinfaMainLayer.h"

namespace vek {
namespace {

using meridiantest::bagOf;
using meridiantest::MeridianWorld;
using meridiantest::memberText;
using meridiantest::refusal;
using meridiantest::RoleFacts;
using testkit::json;

// Only the bag is filled in, so every other fact of the role keeps its RoleFacts default.
RoleFacts holding(Value bag) {
    RoleFacts facts;
    facts.bag = std::move(bag);
    return facts;
}

// The meridian tab's prompt, opened by a raise refused for true qi.
Ref<ZhenqiPrompt> qiPrompt(MeridianWorld& w) {
    w.hub->onJingMai(Args());
    Ref<JmLayer> tab = std::dynamic_pointer_cast<JmLayer>(openJmWindow()->tab());
    // The raise is sent first because the prompt comes from the refusal, not from a check made
    // before the request.
    tab->onLvUp();
    // If no raise request was waiting for a reply, the result is null. Callers assert on it, so a
    // failed opening ends the test there instead of dereferencing nothing.
    if (!w.net.replyToLast(JmLayer::LVUP_CMD, refusal("真气不足"))) return nullptr;
    return testkit::EngineKit::findFirst<ZhenqiPrompt>(tab);
}

// The inner-method screen's prompt, opened by an activation refused for martial soul.
Ref<XinfaPrompt> soulPrompt(MeridianWorld& w) {
    w.hub->onXinFa(Args());
    Ref<XinfaMainLayer> screen = testkit::EngineKit::findFirst<XinfaMainLayer>(w.scene());
    // The screen builds its contents one frame after the hub opens it, so the activation has to
    // wait for this step.
    w.kit.step(0.05);
    screen->onEnable();
    if (!w.net.replyToLast(XinfaMainLayer::XINFA_ID, refusal("你的武魂值不足，无法激活！"))) return nullptr;
    return testkit::EngineKit::findFirst<XinfaPrompt>(screen);
}


TEST(ShortagePrompt, TheTrueQiPromptShowsItsThreePillsAndUsesThemAllAtOnce) {
    // The bag is given as pairs of goods id and number held. Two of 2115 and none of 2114 or 2116
    // give the counts 0, 2, 0 below.
    MeridianWorld w(holding(bagOf({{2115, 2}})));
    Ref<ZhenqiPrompt> prompt = qiPrompt(w);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(memberText(*prompt, "tip"), "真气不足，使用物品可获得真气！");
    EXPECT_EQ(memberText(*prompt, "name1"), "小培元丹");
    EXPECT_EQ(memberText(*prompt, "name2"), "大培元丹");
    EXPECT_EQ(memberText(*prompt, "name3"), "九转培元丹");
    EXPECT_EQ(memberText(*prompt, "count1"), "0");
    EXPECT_EQ(memberText(*prompt, "count2"), "2");
    EXPECT_EQ(memberText(*prompt, "count3"), "0");
    // The picture's frame is named after the goods id, here the third pill's.
    EXPECT_TRUE(prompt->getNodeAs<Sprite>("pic3")->isFrameDisplayed("2116.png"));
    // One goods held: the request still names all three.
    prompt->onSure();
    ASSERT_EQ(w.sent(ShortagePrompt::USE_CMD), 1);
    // "pids" is one string holding a bracketed list, not a JSON array, and it includes ids of
    // which none are held.
    EXPECT_EQ(w.net.lastRequest(ShortagePrompt::USE_CMD)["pids"].asString(), "[2114,2115,2116]");
}

TEST(ShortagePrompt, WithNoneHeldItToastsAndSendsNothingYetAGoodsStillLeadsToItsSources) {
    MeridianWorld w;
    Ref<ZhenqiPrompt> prompt = qiPrompt(w);
    ASSERT_TRUE(prompt);
    prompt->onSure();
    EXPECT_EQ(w.kit.lastToast(), "道具不足，可点击物品进入获得途径");
    EXPECT_EQ(w.sent(ShortagePrompt::USE_CMD), 0);
    prompt->onGoods3();
    ASSERT_EQ(w.found.size(), 1u);
    const Args& find = w.found.back();
    // The obtain request carries the prompt itself, the opener's number 600, the goods id, the
    // number held and a false flag.
    EXPECT_EQ(find.as<ZhenqiPrompt>(1), prompt);
    EXPECT_EQ(find.integer(2), 600);
    EXPECT_EQ(find.integer(3), 2116);
    EXPECT_EQ(find.integer(4), 0);
    // The fallback is true, so a missing argument fails here as surely as a true one.
    EXPECT_FALSE(find.boolean(5, true));
}

TEST(ShortagePrompt, FollowingASourceClosesTheWholeWindowOfThePrompt) {
    {
        MeridianWorld w(holding(bagOf({{2114, 3}})));
        Ref<ZhenqiPrompt> prompt = qiPrompt(w);
        ASSERT_TRUE(prompt);
        prompt->onGoods1();
        // The fourth argument follows the bag: 3 held here, 0 in the test above.
        EXPECT_EQ(w.found.back().integer(4), 3);
        w.follow();
        EXPECT_FALSE(openJmWindow());
        EXPECT_FALSE(testkit::EngineKit::findFirst<ZhenqiPrompt>(w.scene()));
    }
    // The braces have already destroyed the first world, so the two prompts never share a scene or
    // a hub.
    MeridianWorld w;
    Ref<XinfaPrompt> prompt = soulPrompt(w);
    ASSERT_TRUE(prompt);
    prompt->onGoods2();
    // The inner-method prompt passes 700 where the true-qi prompt passes 600. 2112 is the middle
    // one of its goods 2111 to 2113.
    EXPECT_EQ(w.found.back().integer(2), 700);
    EXPECT_EQ(w.found.back().integer(3), 2112);
    w.follow();
    EXPECT_FALSE(testkit::EngineKit::findFirst<XinfaMainLayer>(w.scene()));
    EXPECT_FALSE(testkit::EngineKit::findFirst<XinfaPrompt>(w.scene()));
}

TEST(ShortagePrompt, ASuccessfulUseRefreshesTheOpenerBeforeThePromptCloses) {
    MeridianWorld w(holding(bagOf({{2111, 1}, {2113, 1}})));
    Ref<XinfaPrompt> prompt = soulPrompt(w);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(memberText(*prompt, "tip"), "武魂不足，使用物品可获得武魂！");
    EXPECT_EQ(memberText(*prompt, "name1"), "小还魂丹");
    Ref<XinfaMainLayer> screen = testkit::EngineKit::findFirst<XinfaMainLayer>(w.scene());
    EXPECT_EQ(memberText(*screen, "count"), "3000");
    prompt->onSure();
    EXPECT_EQ(w.net.lastRequest(ShortagePrompt::USE_CMD)["pids"].asString(), "[2111,2112,2113]");
    // The peer's order: the bag, the block with the new martial soul, the reply.
    w.change(Value::object().set("bag", Value::array()));
    // The new value must arrive before the reply. The reply holds only a result and a text, so the
    // 5100 on the screen can come from nowhere but this push.
    w.pushBase2("huen", Value(5100));
    ASSERT_TRUE(w.net.replyToLast(ShortagePrompt::USE_CMD, json(R"({"result": 0, "desp": ""})")));
    EXPECT_EQ(memberText(*screen, "count"), "5100");
    EXPECT_EQ(w.kit.lastToast(), "使用成功!");
    // A use takes away just the prompt and leaves its opener in place, whereas following a source
    // closes both.
    EXPECT_FALSE(prompt->getParent());
    EXPECT_TRUE(screen->getParent());
}

TEST(ShortagePrompt, TheTrueQiPromptRefreshesTheMeridianTabAfterAUse) {
    MeridianWorld w(holding(bagOf({{2116, 1}})));
    Ref<ZhenqiPrompt> prompt = qiPrompt(w);
    ASSERT_TRUE(prompt);
    // The tab is fetched before the use, so the text read afterwards belongs to the very tab that
    // opened the prompt.
    Ref<JmLayer> tab = std::dynamic_pointer_cast<JmLayer>(openJmWindow()->tab());
    EXPECT_EQ(memberText(*tab, "totalNd"), "5000");
    prompt->onSure();
    w.pushBase2("qi", Value(7000));
    // This reply has no "desp", and the success must still refresh the tab and close the prompt.
    ASSERT_TRUE(w.net.replyToLast(ShortagePrompt::USE_CMD, json(R"({"result": 0})")));
    EXPECT_EQ(memberText(*tab, "totalNd"), "7000");
    EXPECT_FALSE(prompt->getParent());
}

TEST(ShortagePrompt, ARefusedUseToastsAndThePromptStays) {
    MeridianWorld w(holding(bagOf({{2114, 1}})));
    Ref<ZhenqiPrompt> prompt = qiPrompt(w);
    ASSERT_TRUE(prompt);
    prompt->onSure();
    ASSERT_TRUE(w.net.replyToLast(ShortagePrompt::USE_CMD, refusal("道具不足")));
    EXPECT_EQ(w.kit.lastToast(), "道具不足");
    EXPECT_TRUE(prompt->getParent());
    // No bag change was pushed, so the count still reads 1 and the player can try again or cancel.
    EXPECT_EQ(memberText(*prompt, "count1"), "1");
    prompt->onCancel();
    EXPECT_FALSE(prompt->getParent());
}

}  // namespace
}  // namespace vek
