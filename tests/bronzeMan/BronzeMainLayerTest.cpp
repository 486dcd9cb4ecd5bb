// The trial screen on the shipped client: the state asked for or taken from the cache, the
// strip's marks, arrow, dust and scrolling, the enemy card into the fight preparation, the
// boxes, resets and bought resets.

#include "bronzeMan/BronzeMainLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bronzeMan/BronzeBoxDialogs.h"
#include "bronzeMan/BronzeConfirmDialogs.h"
#include "bronzeMan/BronzeEnemyInfoLayer.h"
#include "bronzeMan/BronzeHelpDialog.h"
#include "bronzeMan/TrialWorld.h"
#include "chong/ChongWindow.h"
#include "core/GlobalData.h"
#include "core/host/CColorUtil.h"
#include "fight/BronzeReadyFightLayer.h"
#include "fight/KfSchemeModel.h"
#include "host/layout/AnimationManager.h"
#include "host/layout/LayoutCache.h"
#include "hub/HubLayoutRules.h"

namespace vek {
namespace {

using testkit::EngineKit;
using testkit::json;
using trialtest::stateReply;
using trialtest::TrialWorld;

// The tests compare this position with kButtonsHidden and kButtonsShown: the hub's button group is
// moved aside while the trial is open, so its place tells which state the hub is in.
Point hubButtons(TrialWorld& w) { return w.currentHub()->getNode("allBtnNd")->getPosition(); }

// The timeline a mark last started; "" for no mark.
template <class Mark>
std::string lastPlayed(const Ref<Mark>& mark) {
    // The checks run from left to right, so a missing mark or manager is never dereferenced and
    // back() is not called on an empty list, which would be undefined. A mark that exists but has
    // played nothing also reads as "".
    if (!mark || !mark->getAnimationMgr() || mark->getAnimationMgr()->played().empty()) return "";
    return mark->getAnimationMgr()->played().back();
}

// One entry per stage from 1 to kTrialStages, with "-" for a stage without a played mark. As the
// timelines seen here have one-character names, the position in the string gives the stage: in
// "221---------------" stage 3 plays "1".
std::string stageMarks(const BronzeListLayer& strip) {
    std::string out;
    for (int stage = 1; stage <= kTrialStages; ++stage) {
        const std::string played = lastPlayed(strip.stageMark(stage));
        out += played.empty() ? "-" : played;
    }
    return out;
}

// Gives 'o' for an enabled enemy button and '.' for a disabled one, in stage order, so a whole
// strip can be compared with one literal.
std::string enemiesEnabled(const BronzeListLayer& strip) {
    std::string out;
    for (int stage = 1; stage <= kTrialStages; ++stage) out += strip.enemyButton(stage)->isEnabled() ? 'o' : '.';
    return out;
}

// The expected arrow position: half the button's height plus the gap above its position. A button
// at y 200 with height 80 and gap 20 gives 260. The tests use a gap of 20 over enemies and 30 over
// boxes.
Point above(const Ref<ControlButton>& button, double gap) {
    return {button->getPosition().x, button->getPosition().y + button->getContentSize().height / 2 + gap};
}

// Calls the strip's handler directly with the stage and its button, as a press would pass them. No
// touch is simulated, so a disabled button does not stop the call and the handler's own checks are
// what is tested.
void tapEnemy(BronzeMainLayer& trial, int stage) {
    trial.getList()->onEnemy(Args::of(stage, trial.getList()->enemyButton(stage)));
}
// The same direct call for a box. The handler decides from the stored state whether the tap asks
// the server to open the box (481) or only shows a preview.
void tapBox(BronzeMainLayer& trial, int stage) {
    trial.getList()->onGift(Args::of(stage, trial.getList()->giftButton(stage)));
}

TEST(TrialScreen, TheReturnRoadDropsTheStateAndAsksForIt) {
    TrialWorld w;
    // An old state is planted first, so that finding the cache null after opening proves it was
    // dropped and not merely never filled.
    GlobalData::getInstance().setBroneData(json(R"({"hp": 5, "count": 9})"));
    Ref<BronzeMainLayer> trial = w.open();
    ASSERT_TRUE(trial);
    // This road places the screen at z-order 15, while reopening from the cached state places it
    // at 11, which a later test checks.
    EXPECT_EQ(trial->getZOrder(), 15);
    EXPECT_EQ(trial->getTag(), kNoTag);
    EXPECT_EQ(hubButtons(w), kButtonsHidden);
    EXPECT_TRUE(GlobalData::getInstance().getBroneData().isNull());
    Value request = w.net.lastRequest(480);
    // The envelope members are taken off so that the comparison is exact: the request for the
    // state carries its command and nothing else.
    request.remove("id");
    request.remove("cid");
    EXPECT_EQ(request, json(R"({"cmd": 480})"));
    // Until the reply arrives the screen stands with a dash for the count, an empty bar and no
    // strip. Code that uses getList() in this phase has to expect null.
    EXPECT_EQ(TrialWorld::text(*trial, "count"), "-");
    EXPECT_TRUE(trial->getNode("bronzeBg")->isVisible());
    ASSERT_TRUE(trial->getBar());
    EXPECT_EQ(trial->getBar()->getParent(), trial->getNode("hpBg").get());
    EXPECT_DOUBLE_EQ(trial->getBar()->getPercentage(), 0);
    EXPECT_FALSE(trial->getList());

    // Enemy 1 is next, no box is opened or openable, and the hero has 600 of 1000 health. The
    // strip is built only by this reply.
    ASSERT_TRUE(w.net.replyToLast(480, stateReply(1, 0, 0, 600)));
    ASSERT_TRUE(trial->getList());
    EXPECT_EQ(trial->getList()->getArrow()->getPosition(), above(trial->getList()->enemyButton(1), 20));
    EXPECT_EQ(TrialWorld::text(*trial, "count"), "2");
    EXPECT_EQ(TrialWorld::text(*trial, "hpTxt"), "600/1000");
    // The bar runs up to its value instead of jumping: 600/1000 is 60 percent, about 30 after half
    // a second and exactly 60 once 1.1 seconds have passed.
    w.kit.stepFor(0.5);
    EXPECT_NEAR(trial->getBar()->getPercentage(), 30, 1);
    w.kit.stepFor(0.6);
    EXPECT_DOUBLE_EQ(trial->getBar()->getPercentage(), 60);

    // The strip stands in a view inside the frame, behind its other content.
    const Ref<ScrollView> view = trial->getScroll();
    ASSERT_TRUE(view);
    const Ref<Node> frame = trial->getNode("frame");
    EXPECT_EQ(view->getParent(), frame.get());
    EXPECT_EQ(view->getZOrder(), -1);
    EXPECT_EQ(view->getPosition(), (Point{17, 100}));
    // The view is 32 narrower and 130 lower than the frame. Starting at (17, 100), it leaves 15 at
    // the right and 30 at the top.
    EXPECT_EQ(view->getViewSize(), (Size{frame->getContentSize().width - 32, frame->getContentSize().height - 130}));
    const Ref<BronzeListLayer> strip = trial->getList();
    EXPECT_TRUE(strip->getArrow()->isVisible());
    EXPECT_EQ(enemiesEnabled(*strip), "o.................");
    EXPECT_EQ(GlobalData::getInstance().getBroneData()["count"].asInt(), 2);
}

// The two worlds differ only in the hero's health, 300 against 0, so each difference in marks and
// taps comes from the hero having fallen.
TEST(TrialScreen, TheStripShowsMarksArrowAndDisabledStages) {
    {
        SCOPED_TRACE("six enemies, boxes 1 to 5 opened");
        TrialWorld w;
        Ref<BronzeMainLayer> trial = w.openWith(stateReply(6, 5, 0, 300));
        const Ref<BronzeListLayer> strip = trial->getList();
        // Enemies 1 to 5 are beaten. The latest of them, stage 5, plays "1" and the earlier ones
        // "2"; stage 6 is still to be fought and has no mark.
        EXPECT_EQ(stageMarks(*strip), "22221-------------");
        // Beaten enemies stay enabled together with the next one, because their cards can still be
        // looked at. Only the stages beyond the next are disabled.
        EXPECT_EQ(enemiesEnabled(*strip), "oooooo............");
        EXPECT_EQ(strip->getArrow()->getPosition(), above(strip->enemyButton(6), 20));
        EXPECT_FALSE(strip->finalMark());
        for (int stage = 1; stage <= 5; ++stage) EXPECT_FALSE(strip->giftButton(stage)->isEnabled());
        // "opend2" is the look of a box that was already open when the strip was built; a box
        // opened on the screen plays "opend1" instead.
        EXPECT_EQ(lastPlayed(strip->boxMark(5)), "opend2");
        EXPECT_EQ(lastPlayed(strip->boxMark(6)), "closed");
    }
    {
        SCOPED_TRACE("the same with the hero fallen");
        TrialWorld w;
        Ref<BronzeMainLayer> trial = w.openWith(stateReply(6, 5, 0, 0));
        // With the hero fallen, stage 5 also plays "2", so no stage stands out as the latest.
        EXPECT_EQ(stageMarks(*trial->getList()), "22222-------------");
        // Beaten stages and the next one are refused alike: the fallen hero is checked before any
        // card is shown, even one that would only be looked at.
        for (const int stage : {1, 5, 6}) {
            tapEnemy(*trial, stage);
            EXPECT_EQ(w.kit.lastToast(), "你已经阵亡");
        }
        EXPECT_FALSE(trial->getChildByTag(BronzeMainLayer::kCardTag));
        // The one request is the state asked for at opening; the refused taps send nothing.
        EXPECT_EQ(w.net.requestCount(), 1u);
    }
}

TEST(TrialScreen, AnOpenableBoxTakesTheArrowAndOpensOnce) {
    TrialWorld w;
    // Boxes 1 to 4 are opened and box 5 is openable, while enemy 6 is the next to fight. The box
    // has to come first, both for the arrow and for the taps.
    Ref<BronzeMainLayer> trial = w.openWith(stateReply(6, 4, 1, 300));
    Ref<BronzeListLayer> strip = trial->getList();
    EXPECT_EQ(strip->getArrow()->getPosition(), above(strip->giftButton(5), 30));
    EXPECT_EQ(lastPlayed(strip->boxMark(5)), "canopen");
    EXPECT_TRUE(strip->boxMark(5)->getIsCanOpen());
    tapEnemy(*trial, 6);
    EXPECT_EQ(w.kit.lastToast(), "还有宝箱尚未打开");
    EXPECT_FALSE(trial->getChildByTag(BronzeMainLayer::kCardTag));

    // A refused opening shows its text and leaves the box openable.
    tapBox(*trial, 5);
    // The request names the box by its bid, 205 here, and not by its stage number 5.
    EXPECT_EQ(w.net.lastRequest(481)["bid"].asInt(), 205);
    Value refused = json(R"({"result": 1})");
    refused.set("desp", UTF8ToGB2312("宝箱尚未开启"));
    ASSERT_TRUE(w.net.replyToLast(481, refused));
    EXPECT_EQ(w.kit.lastToast(), "宝箱尚未开启");
    EXPECT_FALSE(EngineKit::findFirst<BronzeBoxResult>(trial));
    EXPECT_TRUE(strip->giftButton(5)->isEnabled());

    // The second tap proves that the refusal left nothing blocked: a new request goes out and this
    // time it succeeds.
    tapBox(*trial, 5);
    ASSERT_TRUE(w.net.replyToLast(481, json(R"({"result": 0, "award": {"money": 500}})")));
    const Ref<BronzeBoxResult> award = EngineKit::findFirst<BronzeBoxResult>(trial);
    ASSERT_TRUE(award);
    EXPECT_EQ(award->getParent(), trial.get());
    EXPECT_EQ(TrialWorld::text(*award, "value1"), "x500");
    EXPECT_EQ(award->getNodeAs<Sprite>("pic1")->getDisplayFrameName(), "resource_2.png");
    // An award with one entry fills slot 1 only. The unused slot's picture is taken out of the
    // tree, not just hidden, so the check is on its parent.
    EXPECT_FALSE(award->getNode("pic2")->getParent());
    EXPECT_EQ(lastPlayed(strip->boxMark(5)), "opend1");
    EXPECT_FALSE(strip->giftButton(5)->isEnabled());
    // With no openable box left, the arrow returns to the next enemy without the strip being
    // opened anew.
    EXPECT_EQ(strip->getArrow()->getPosition(), above(strip->enemyButton(6), 20));
    // The list of boxes counts from 0, so index 4 is stage 5. Its "r" is set in the cache too,
    // otherwise a reopened screen would offer the box again.
    EXPECT_EQ(GlobalData::getInstance().getBroneData()["box"][4]["r"].asInt(), 1);
    ASSERT_TRUE(w.kit.press(*award, "onSure"));
    EXPECT_FALSE(award->getParent());

    // Built again from the cache: the box shows as opened earlier, and enemy 6 can be fought.
    trial->onExit();
    trial = w.reopen();
    EXPECT_EQ(w.sent(480), 1);
    EXPECT_EQ(lastPlayed(trial->getList()->boxMark(5)), "opend2");
    tapEnemy(*trial, 6);
    EXPECT_TRUE(trial->getChildByTag(BronzeMainLayer::kCardTag));
}

TEST(TrialScreen, AllClearedShowsTheFinalMarkUntilAReset) {
    TrialWorld w;
    // All 18 stages are beaten and all boxes opened, so there is nothing for the arrow to point at
    // and it is hidden.
    Ref<BronzeMainLayer> trial = w.openWith(stateReply(18, 18, 0, 100));
    const Ref<BronzeListLayer> strip = trial->getList();
    EXPECT_FALSE(strip->getArrow()->isVisible());
    ASSERT_TRUE(strip->finalMark());
    EXPECT_EQ(lastPlayed(strip->finalMark()), "1");
    // Stage 17 plays "1" and stage 18 has no mark of its own, since the final mark stands for the
    // last stage.
    EXPECT_EQ(stageMarks(*strip), "22222222222222221-");

    trial->onRestart();
    Ref<BronzeResetDialog> confirm = EngineKit::findFirst<BronzeResetDialog>(trial);
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(w.kit.press(*confirm, "onSure"));
    EXPECT_FALSE(confirm->getParent());
    EXPECT_EQ(w.sent(482), 1);
    Value reset = stateReply(1, 0, 0, 1000);
    reset.set("desp", UTF8ToGB2312("重置成功"));
    ASSERT_TRUE(w.net.replyToLast(482, reset));
    EXPECT_EQ(w.kit.lastToast(), "重置成功");
    // strip was taken before the reset, so these checks show that the existing strip is updated in
    // place: the final mark and all stage marks go, and the arrow is shown again.
    EXPECT_FALSE(strip->finalMark());
    EXPECT_EQ(stageMarks(*strip), "------------------");
    EXPECT_TRUE(strip->getArrow()->isVisible());
    EXPECT_EQ(strip->getArrow()->getPosition(), above(strip->enemyButton(1), 20));
    EXPECT_EQ(TrialWorld::text(*trial, "hpTxt"), "1000/1000");
}

TEST(TrialScreen, ScrollsToTheArrowFromTheRememberedPosition) {
    TrialWorld w;
    // The first opening only fills the cache. The remembered position is written after that screen
    // has left, so the reopened one starts from exactly this value.
    w.openWith(stateReply(8, 7, 0, 300))->onExit();
    GlobalData::getInstance().setBronzePosition(Point{-300, 0});
    Ref<BronzeMainLayer> trial = w.reopen();
    const Ref<ScrollView> view = trial->getScroll();
    const Ref<BronzeListLayer> strip = trial->getList();
    EXPECT_EQ(view->getContentOffset(), (Point{-300, 0}));
    const double arrowX = strip->getArrow()->getPosition().x;
    // getArrowPos() is the arrow's x plus 450, the content x that is to end up at the view's right
    // edge.
    EXPECT_DOUBLE_EQ(strip->getArrowPos(), arrowX + 450);
    EXPECT_EQ(strip->getDust()->getPosition(), (Point{arrowX, 220}));
    EXPECT_EQ(strip->getDust()->getAnchorPoint(), (Point{0, 0.5}));
    const double W = view->getViewSize().width;
    // A negative difference means the target lies beyond the view, so scrolling is needed. With a
    // width of 800 and the arrow at 1000, the target is 1450, the content 1550 wide and the final
    // offset -650. The arrow then rests 450 left of the right edge.
    ASSERT_LT(W - strip->getArrowPos(), 0);
    EXPECT_DOUBLE_EQ(view->getContentSize().width, strip->getArrowPos() + 100);
    w.kit.stepFor(0.5);
    EXPECT_DOUBLE_EQ(view->getContentOffset().x, W - strip->getArrowPos());

    // Opening a card remembers the offset; a reset puts it back to the start at once.
    tapEnemy(*trial, 3);
    EXPECT_EQ(GlobalData::getInstance().getBronzePosition(), view->getContentOffset());
    trial->onRestart();
    ASSERT_TRUE(w.kit.press(*EngineKit::findFirst<BronzeResetDialog>(trial), "onSure"));
    // Both the remembered and the actual offset are back at the start as soon as the reset is
    // confirmed, before its reply is delivered.
    EXPECT_EQ(GlobalData::getInstance().getBronzePosition(), (Point{0, 0}));
    EXPECT_EQ(view->getContentOffset(), (Point{0, 0}));
    ASSERT_TRUE(w.net.replyToLast(482, stateReply(1, 0, 0, 1000)));
    EXPECT_DOUBLE_EQ(view->getContentSize().width, W);  // the arrow over stage 1 needs no scroll
    // Time is let pass to show that no scroll started earlier or by the reply moves the view away
    // from the start.
    w.kit.stepFor(0.5);
    EXPECT_EQ(view->getContentOffset(), (Point{0, 0}));
}

TEST(TrialScreen, TheDustFollowsAnOpenedBoxOverAFifthOfASecond) {
    TrialWorld w;
    Ref<BronzeMainLayer> trial = w.openWith(stateReply(3, 2, 1, 300));
    const Ref<BronzeListLayer> strip = trial->getList();
    const double before = strip->getDust()->getPosition().x;
    EXPECT_DOUBLE_EQ(before, strip->getArrow()->getPosition().x);
    tapBox(*trial, 3);
    ASSERT_TRUE(w.net.replyToLast(481, json(R"({"result": 0, "award": {"money": 1}})")));
    const double after = strip->getArrow()->getPosition().x;
    // Guards the rest of the test: if the arrow had not moved, the dust would have nothing to
    // follow and the checks below would prove nothing.
    ASSERT_NE(after, before);
    // The arrow jumps when the reply arrives, but the dust is still at the old place until time
    // passes. It is under way after 0.1 seconds and arrives at 0.2.
    EXPECT_DOUBLE_EQ(strip->getDust()->getPosition().x, before);
    w.kit.stepFor(0.1);
    EXPECT_GT(std::abs(strip->getDust()->getPosition().x - before), 0);
    w.kit.stepFor(0.1);
    EXPECT_EQ(strip->getDust()->getPosition(), (Point{after, 220}));
}

TEST(TrialScreen, UsesLeftComeFromTheReplyForTheArtsLearnedThen) {
    TrialWorld w;
    Ref<BronzeMainLayer> trial = w.open();
    Value reply = stateReply(1, 0, 0, 600);
    reply.set("desp", UTF8ToGB2312("今日可免费挑战"));
    ASSERT_TRUE(w.net.replyToLast(480, reply));
    EXPECT_EQ(w.kit.lastToast(), "今日可免费挑战");
    const ValueRef stored = GlobalData::getInstance().getBroneData();
    // The default of -1 tells a stored 0 from a missing entry. Art 303 therefore has a real entry
    // of 0, filled in when the reply was stored.
    EXPECT_EQ(stored["surplus"]["301"].asInt(-1), 4);
    EXPECT_EQ(stored["surplus"]["303"].asInt(-1), 0);  // missing from the reply
    EXPECT_TRUE(kfExhausted(stored, 303));
    EXPECT_TRUE(kfExhausted(stored, 311));
    EXPECT_FALSE(kfExhausted(stored, 301));
    // An art learned after the state arrived has no entry and is not exhausted.
    shareVekMgr().getPlayerData().gOutKF.push_back(SkillBase::fromJson(json(R"({"_id": 313})")));
    EXPECT_FALSE(GlobalData::getInstance().getBroneData()["surplus"].has("313"));
    EXPECT_FALSE(kfExhausted(GlobalData::getInstance().getBroneData(), 313));
}

TEST(TrialScreen, ARefusedFirstStateLeavesTheScreenEmptyAndItsButtonsInert) {
    TrialWorld w;
    Ref<BronzeMainLayer> trial = w.open();
    Value refused = json(R"({"result": 1})");
    refused.set("desp", UTF8ToGB2312("活动未开启"));
    ASSERT_TRUE(w.net.replyToLast(480, refused));
    EXPECT_EQ(w.kit.lastToast(), "活动未开启");
    EXPECT_EQ(TrialWorld::text(*trial, "count"), "-");
    EXPECT_FALSE(trial->getList());
    EXPECT_DOUBLE_EQ(trial->getBar()->getPercentage(), 0);
    // The presses reach the buttons, yet without a state neither opens its dialog nor sends a
    // request, so the first 480 stays the only one.
    ASSERT_TRUE(w.kit.press(*trial, "onRestart"));
    ASSERT_TRUE(w.kit.press(*trial, "onAdd"));
    EXPECT_FALSE(EngineKit::findFirst<BronzeResetDialog>(trial));
    EXPECT_FALSE(EngineKit::findFirst<BronzeBuyCount>(trial));
    EXPECT_EQ(w.net.requestCount(), 1u);
}

TEST(TrialScreen, TheStateIsKeptBetweenTwoOpeningsWithoutARequest) {
    TrialWorld w;
    Ref<BronzeMainLayer> trial = w.openWith(stateReply(4, 3, 0, 700));
    // Leaving by the button removes the screen and brings the hub's buttons back, but keeps the
    // cached state, which is what the reopening below is built from.
    ASSERT_TRUE(w.kit.press(*trial, "onExit"));
    EXPECT_FALSE(trial->getParent());
    EXPECT_EQ(hubButtons(w), kButtonsShown);
    EXPECT_FALSE(GlobalData::getInstance().getBroneData().isNull());
    trial = w.reopen();
    EXPECT_EQ(trial->getZOrder(), 11);
    EXPECT_EQ(w.sent(480), 1);
    EXPECT_EQ(TrialWorld::text(*trial, "count"), "2");
    EXPECT_EQ(TrialWorld::text(*trial, "hpTxt"), "700/1000");
    EXPECT_EQ(stageMarks(*trial->getList()), "221---------------");
}

// The price follows the stored "gold", so this runs the whole cycle: the dialog shows 30, the
// reply brings 60, and the next dialog shows 60.
TEST(TrialScreen, BuyingAResetShowsThePriceAndTheNewCount) {
    TrialWorld w;
    Ref<BronzeMainLayer> trial = w.openWith(stateReply(2, 1, 0, 700));
    ASSERT_TRUE(w.kit.press(*trial, "onAdd"));
    Ref<BronzeBuyCount> confirm = EngineKit::findFirst<BronzeBuyCount>(trial);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(TrialWorld::text(*confirm, "cost"), "30");
    ASSERT_TRUE(w.kit.press(*confirm, "onCancle"));
    EXPECT_FALSE(confirm->getParent());
    // Cancelling closes the dialog before anything is sent, so the player pays nothing by looking
    // at the price.
    EXPECT_EQ(w.sent(483), 0);

    ASSERT_TRUE(w.kit.press(*trial, "onAdd"));
    ASSERT_TRUE(w.kit.press(*EngineKit::findFirst<BronzeBuyCount>(trial), "onSure"));
    Value bought = json(R"({"result": 0, "buyGold": 60, "count": 3})");
    bought.set("desp", UTF8ToGB2312("购买成功"));
    ASSERT_TRUE(w.net.replyToLast(483, bought));
    EXPECT_EQ(w.kit.lastToast(), "购买成功");
    EXPECT_EQ(TrialWorld::text(*trial, "count"), "3");
    // The reply calls the next price "buyGold", while the cache keeps it as "gold". Both the price
    // and the count must reach the cache, as the next dialog and a reopened screen read from it.
    EXPECT_EQ(GlobalData::getInstance().getBroneData()["gold"].asInt(), 60);
    EXPECT_EQ(GlobalData::getInstance().getBroneData()["count"].asInt(), 3);
    ASSERT_TRUE(w.kit.press(*trial, "onAdd"));
    EXPECT_EQ(TrialWorld::text(*EngineKit::findFirst<BronzeBuyCount>(trial), "cost"), "60");
}

TEST(TrialScreen, ARefusedPurchaseToastsOrLeadsToRecharge) {
    // Both kinds of refusal carry the same result 1 and differ only in "desp", so it is the text
    // that decides between a toast and the offer to recharge.
    const auto refusal = [](const char* text) {
        Value r = json(R"({"result": 1})");
        r.set("desp", UTF8ToGB2312(text));
        return r;
    };
    {
        SCOPED_TRACE("another text");
        TrialWorld w;
        Ref<BronzeMainLayer> trial = w.openWith(stateReply(2, 1, 0, 700));
        // Sends the purchase directly, without the confirmation dialog, since only the handling of
        // the reply matters here.
        trial->requestBuyCount();
        ASSERT_TRUE(w.net.replyToLast(483, refusal("今日购买次数已用完")));
        EXPECT_EQ(w.kit.lastToast(), "今日购买次数已用完");
        EXPECT_TRUE(w.kit.openDialogs().empty());
        EXPECT_EQ(TrialWorld::text(*trial, "count"), "2");
    }
    {
        SCOPED_TRACE("gold short, cancelled");
        TrialWorld w;
        Ref<BronzeMainLayer> trial = w.openWith(stateReply(2, 1, 0, 700));
        trial->requestBuyCount();
        ASSERT_TRUE(w.net.replyToLast(483, refusal("元宝不足")));
        ASSERT_TRUE(w.kit.topDialog());
        ASSERT_TRUE(w.kit.answerDialog(false));
        EXPECT_EQ(trial->getParent(), w.scene().get());
        EXPECT_FALSE(EngineKit::findFirst<ChongWindow>(w.scene()));
    }
    {
        SCOPED_TRACE("gold short, to recharge");
        TrialWorld w;
        Ref<BronzeMainLayer> trial = w.openWith(stateReply(2, 1, 0, 700));
        trial->requestBuyCount();
        ASSERT_TRUE(w.net.replyToLast(483, refusal("元宝不足")));
        EXPECT_NE(EngineKit::texts(w.kit.topDialog()).size(), 0u);
        const std::vector<std::string> shown = EngineKit::texts(w.kit.topDialog());
        EXPECT_NE(std::find(shown.begin(), shown.end(), "元宝不足，是否前往充值？"), shown.end());
        ASSERT_TRUE(w.kit.answerDialog(true));
        EXPECT_FALSE(trial->getParent());
        // Going to recharge removes the trial screen but leaves the state in the cache, unlike the
        // return road, which drops it.
        EXPECT_FALSE(GlobalData::getInstance().getBroneData().isNull());
        EXPECT_TRUE(EngineKit::findFirst<ChongWindow>(w.scene()));
    }
}

TEST(TrialScreen, TheNextEnemysCardLeadsIntoTheTrialsFightPreparation) {
    TrialWorld w;
    Ref<BronzeMainLayer> trial = w.openWith(stateReply(3, 2, 0, 700));
    tapEnemy(*trial, 3);
    const Ref<BronzeEnemyInfoLayer> card =
        std::dynamic_pointer_cast<BronzeEnemyInfoLayer>(trial->getChildByTag(BronzeMainLayer::kCardTag));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getZOrder(), 0);
    EXPECT_EQ(card->getNodeAs<Sprite>("headPic")->getDisplayFrameName(), "head3.png");
    EXPECT_EQ(TrialWorld::text(*card, "level"), "Lv.23");
    EXPECT_EQ(TrialWorld::text(*card, "name"), "铜人3");
    EXPECT_EQ(TrialWorld::text(*card, "number"), "3/18");
    EXPECT_FALSE(card->getNode("flagPic")->isVisible());
    EXPECT_FALSE(CColorUtil::isGray(card->getNode("headPic")));
    // The enemy has two arts, which take holders 1 and 2 in order; holder 3 stays without an icon
    // child.
    const char* icons[] = {"ico_301.png", "ico_302.png"};
    for (int i = 0; i < 2; ++i) {
        const Ref<Node> holder = card->getNode("kongfuBg" + std::to_string(i + 1));
        auto icon = std::dynamic_pointer_cast<Sprite>(holder->getChildByTag(BronzeEnemyInfoLayer::kArtIconTag));
        ASSERT_TRUE(icon) << i;
        EXPECT_EQ(icon->getDisplayFrameName(), icons[i]);
    }
    EXPECT_FALSE(card->getNode("kongfuBg3")->getChildByTag(BronzeEnemyInfoLayer::kArtIconTag));

    ASSERT_TRUE(w.kit.press(*card, "onEnter"));
    // Entering closes the card and puts the fight preparation on the trial screen itself, with the
    // stage number 3 as its flag.
    EXPECT_FALSE(card->getParent());
    const Ref<BronzeReadyFightLayer> prep = EngineKit::findFirst<BronzeReadyFightLayer>(trial);
    ASSERT_TRUE(prep);
    EXPECT_EQ(prep->getParent(), trial.get());
    EXPECT_EQ(prep->getFlag(), 3);
}

TEST(TrialScreen, ACardShowsTheArtsItsHoldersFit) {
    testkit::EngineKit kit;
    TrialEnemy enemy;
    // Seven arts, 301 to 307, meet a layout with five holders. The first five get icons and the
    // rest are dropped, so a longer list from the server must not reach for a holder that does not
    // exist.
    for (int i = 0; i < 7; ++i) enemy.kf.push_back(TrialArt{301 + i, 1});
    Ref<BronzeEnemyInfoLayer> card = BronzeEnemyInfoLayer::create();
    card->init(enemy);
    for (int holder = 1; holder <= 5; ++holder) {
        EXPECT_TRUE(card->getNode("kongfuBg" + std::to_string(holder))->getChildByTag(BronzeEnemyInfoLayer::kArtIconTag))
            << holder;
    }
    EXPECT_FALSE(card->getNode("kongfuBg6"));
    EXPECT_EQ(TrialWorld::text(*card, "number"), "");  // a stage out of range reads as absent
}

TEST(TrialScreen, ABeatenEnemysCardCannotBeEntered) {
    TrialWorld w;
    Ref<BronzeMainLayer> trial = w.openWith(stateReply(3, 2, 0, 700));
    tapEnemy(*trial, 1);
    const Ref<BronzeEnemyInfoLayer> card =
        std::dynamic_pointer_cast<BronzeEnemyInfoLayer>(trial->getChildByTag(BronzeMainLayer::kCardTag));
    ASSERT_TRUE(card);
    // The enter button is removed from the tree, so a beaten enemy can be viewed but not fought
    // again. The flag and the grey head mark it as beaten.
    EXPECT_FALSE(card->getNode("enterBtn")->getParent());
    EXPECT_TRUE(card->getNode("flagPic")->isVisible());
    EXPECT_TRUE(CColorUtil::isGray(card->getNode("headPic")));
    EXPECT_TRUE(CColorUtil::isGray(card->getNode("headBg")));
    w.kit.touch(20, 20);  // outside the card
    EXPECT_FALSE(card->getParent());
}

TEST(TrialScreen, AClosedBoxIsPreviewedUntilTheNextTouch) {
    // One point is in the middle of the screen and one near its corner, as a touch on either
    // closes the preview. Each needs a fresh world because the preview is gone after the touch.
    for (const Point at : {Point{480, 320}, Point{20, 20}}) {
        TrialWorld w;
        Ref<BronzeMainLayer> trial = w.openWith(stateReply(3, 2, 0, 700));
        tapBox(*trial, 7);
        // Stage 7's box is not openable yet, so the tap sends no request: the preview is filled
        // from the state already held.
        EXPECT_EQ(w.net.requestCount(), 1u);
        const Ref<BronzeBoxDialog> preview = EngineKit::findFirst<BronzeBoxDialog>(trial);
        ASSERT_TRUE(preview);
        EXPECT_EQ(TrialWorld::text(*preview, "money"), "700");
        const Size frame = trial->getNode("frame")->getContentSize();
        EXPECT_EQ(preview->getPosition(), (Point{frame.width / 2 + 15, frame.height / 2 + 15}));
        w.kit.touch(at.x, at.y);
        EXPECT_FALSE(preview->getParent());
    }
}

TEST(TrialScreen, AnAwardShowsFourSlotsAndLogsTheRest) {
    TrialWorld w;
    Ref<BronzeMainLayer> trial = w.openWith(stateReply(3, 2, 1, 700));
    tapBox(*trial, 3);
    ASSERT_TRUE(w.net.replyToLast(481, json(R"({"result": 0, "award": {"money": 100, "longlin": 5,
        "prop": [{"prop": 5001, "count": 2}, {"prop": 9999, "count": 1}, {"prop": 5002, "count": 1}]}})")));
    const Ref<BronzeBoxResult> award = EngineKit::findFirst<BronzeBoxResult>(trial);
    ASSERT_TRUE(award);
    // Money, longlin and three props make five entries in that order. Slot 3 shows prop 5001 and
    // slot 4 prop 9999; prop 5002 is the fifth and finds no slot, which is the one entry logged.
    EXPECT_EQ(award->entries().size(), 5u);
    EXPECT_EQ(TrialWorld::text(*award, "value3"), "x2");
    // Slot 4 keeps its count although its picture is removed, so an unknown item still takes up a
    // slot.
    EXPECT_EQ(TrialWorld::text(*award, "value4"), "x1");
    EXPECT_FALSE(award->getNode("pic4")->getParent());  // goods without a record
    EXPECT_TRUE(w.kit.logContains("1 entries beyond the four slots"));
}

TEST(TrialScreen, TheRulesScrollOnlyWhenTheyDoNotFit) {
    TrialWorld w;
    Ref<BronzeMainLayer> trial = w.openWith(stateReply(1, 0, 0, 700));
    ASSERT_TRUE(w.kit.press(*trial, "onHelp"));
    const Ref<BronzeHelpDialog> rules = EngineKit::findFirst<BronzeHelpDialog>(trial);
    ASSERT_TRUE(rules);
    const Ref<ScrollView> text = rules->getTxtLayer();
    EXPECT_FALSE(rules->scrolls());
    EXPECT_FALSE(rules->getArrowPic()->isVisible());
    // When the text fits, the content is made exactly as high as the view, which leaves no
    // distance to scroll.
    EXPECT_DOUBLE_EQ(text->getContentSize().height, text->getViewSize().height);
    const std::vector<std::string> lines = EngineKit::texts(text);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "战斗规则");

}

TEST(TrialScreen, RulesInASmallerTextAreaScrollFromTheirTop) {
    testkit::EngineKit kit;
    // The search path is added before the dialog is built, so that init() finds the test layout
    // with the smaller text area.
    kit.runtime().get<LayoutCache>().addSearchPath(testkit::dataPath("bronzeMan/layouts"));
    Ref<BronzeHelpDialog> small = BronzeHelpDialog::create();
    small->init();
    EXPECT_TRUE(small->scrolls());
    EXPECT_TRUE(small->getArrowPic()->isVisible());
    const Ref<ScrollView> view = small->getTxtLayer();
    EXPECT_DOUBLE_EQ(view->getContentSize().height, small->textHeight());
    EXPECT_GT(small->textHeight(), view->getViewSize().height);
    // The y axis points up, so offset 0 would show the end of the text. With a view of 200 and a
    // text of 350 the offset is -150, which brings the first line to the top.
    EXPECT_DOUBLE_EQ(view->getContentOffset().y, view->getViewSize().height - small->textHeight());
}

}  // namespace
}  // namespace vek
