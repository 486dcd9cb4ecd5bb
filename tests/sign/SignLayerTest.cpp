// The sign-in window opened by the real hub's sign-in button on a scripted game connection,
// over small month tables (tests/data/sign: May with two days, December with eight), with the
// server clock on a day of December unless a case moves it.

#include <gtest/gtest.h>

#include <string>

#include "core/GlobalData.h"
#include "core/host/DataMap.h"
#include "core/host/UtilTools.h"
#include "core/widgets/BtnAni.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "hub/HubWorld.h"
#include "peers/common/TimeText.h"
#include "sign/DailyGetCell.h"
#include "sign/SignDialogs.h"
#include "sign/SignLayer.h"
#include "sign/SignModule.h"

namespace vek {
namespace {

using testkit::EngineKit;

constexpr long long kDecember = 1798372800;  // 2026-12-27 12:00:00 UTC
constexpr long long kMay = 1778414400;       // 2026-05-10 12:00:00 UTC

// The reply of a claim that was accepted; a result other than 0 is treated as a refusal.
Value ok() { return Value::object().set("result", 0); }

// The gift's state as the server sends it: isReceive 1 means that everything has been received, 0
// that a gift is due at the given time. Each entry of goods has an id under i and a count under c.
Value gift(int isReceive, const std::string& due, Value goods = Value::array()) {
    return Value::object().set("result", 0).set("isReceive", isReceive).set("onLineTime", due).set("goods", goods);
}

class SignWorld : public ::testing::Test {
protected:
    // The openers are registered before the city is entered, so the hub's button can find them.
    // The record of opened screens is cleared last, so that a test sees just what it opened
    // itself.
    void SetUp() override {
        registerSignOpeners();
        hub = world.enterCity();
        ASSERT_TRUE(hub);
        shareMap().setDataDir(testkit::dataPath("sign"));
        shareVekMgr().setServerTime(kDecember);
        world.clearOpened();
    }
    // Two separate pushes: the days signed this month together with the VIP level, and the number
    // of claims made today. The second is 0, 1 or 2 on a VIP day, whose reward can be taken in two
    // halves.
    void counts(int month, int today, int vip) {
        world.net().push("g.base2", Value::object().set("siginNum", month).set("vip", vip));
        world.net().push("g.samedaySignInNum", Value(today));
    }
    // Opens the window, answers 463 and lets the fill chain finish.
    Ref<SignLayer> open(const Value& giftReply = gift(1, "")) {
        // Opening sends the request for the gift, and the reply fills the gift panel and starts
        // the calendar's chain. The 0.3 s that follow are enough for the eight cells of the
        // longest table here.
        hub->onSign();
        Ref<SignLayer> window = EngineKit::findFirst<SignLayer>(world.kit().scene());
        EXPECT_TRUE(window);
        EXPECT_TRUE(world.net().replyToLast(SignLayer::TIME_CMD, giftReply));
        world.kit().stepFor(0.3);
        return window;
    }
    // A cell that has not been filled has no status and gives -1, which equals none of the states
    // tested.
    static int state(const SignLayer& window, int day) { return window.cell(day)->getStatus().value_or(-1); }
    static std::string text(const Ref<Node>& node) {
        auto label = std::dynamic_pointer_cast<Label>(node);
        return label ? label->getString() : "<none>";
    }
    // Returns null while the button has no dot, so callers have to check it before use.
    Ref<Node> signDot() { return hub->getNode("btnSign")->getChildByTag(100); }

    // The world is declared before the hub, so the reference to the hub is released before the
    // world is destroyed.
    hubtest::HubWorld world;
    Ref<MainUILayer> hub;
};

TEST_F(SignWorld, TheServersMonthPicksTheTable) {
    Ref<SignLayer> december = open();
    EXPECT_EQ(december->getMonth(), 12);
    EXPECT_EQ(december->dayCount(), 8);
    EXPECT_EQ(december->getZOrder(), 11);
    // Opening the window moves the hub's buttons 640 down, out of the way. Closing has to bring
    // them back to the origin.
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, -640}));
    december->onExit();
    // The month is read when a window opens, so the clock is moved between the two and a second
    // window is built.
    shareVekMgr().setServerTime(kMay);
    Ref<SignLayer> may = open();
    EXPECT_EQ(may->getMonth(), 5);
    EXPECT_EQ(may->dayCount(), 2);
}

TEST_F(SignWorld, TheCalendarFillsOneCellAtATimeWithEachDaysState) {
    // Three days are signed and none of them today, so day 4 is the one that can be claimed now.
    counts(3, 0, 0);
    hub->onSign();
    Ref<SignLayer> window = EngineKit::findFirst<SignLayer>(world.kit().scene());
    ASSERT_TRUE(world.net().replyToLast(SignLayer::TIME_CMD, gift(1, "")));
    // The reply alone fills nothing. A step of 0.011 s is then just long enough for the first cell
    // and too short for the second.
    EXPECT_FALSE(window->cell(1)->getStatus()) << "the chain starts 0.01 s later";
    world.kit().step(0.011);
    EXPECT_TRUE(window->cell(1)->getStatus());
    EXPECT_FALSE(window->cell(2)->getStatus());
    world.kit().stepFor(0.3);
    EXPECT_EQ(text(window->getNode("dayNode")), "3");
    // State 0 is a day already taken, 2 the day that can be claimed and 1 a day still to come.
    // Days start at 1 while the vector starts at 0, hence the day - 1.
    const std::vector<int> expected = {0, 0, 0, 2, 1, 1, 1, 1};
    for (int day = 1; day <= 8; ++day) EXPECT_EQ(state(*window, day), expected[static_cast<size_t>(day - 1)]) << day;
    // Six to a row: day 7 begins the second row, 160 below.
    const Ref<Node> first = window->cell(1)->getParent() ? refOf(window->cell(1)->getParent()) : nullptr;
    const Ref<Node> seventh = window->cell(7)->getParent() ? refOf(window->cell(7)->getParent()) : nullptr;
    ASSERT_TRUE(first && seventh);
    EXPECT_EQ(seventh->getPosition().x, first->getPosition().x);
    EXPECT_EQ(first->getPosition().y - seventh->getPosition().y, 160);
    // The claimable cell stands out by its animation and its particles. Its last played animation
    // is compared, since others may have run before it.
    EXPECT_EQ(window->cell(4)->getAnimationMgr()->played().back(), "2");
    EXPECT_TRUE(window->cell(4)->getNode("particleNode")->isVisible());
    // Amounts: 10000 as 1万, 9999 as it is; the fragment gets its frame and badge.
    EXPECT_EQ(text(window->cell(2)->getNode("num")), "1万");
    EXPECT_EQ(text(window->cell(6)->getNode("num")), "9999");
    auto fragment = window->cell(4)->getNodeAs<Sprite>("iconNode");
    EXPECT_EQ(fragment->getDisplayFrameName(), "ico_7311.png");
    // The badge is the fragment's one child. A second fill that added another badge would break
    // this count.
    ASSERT_EQ(fragment->getChildren().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Sprite>(fragment->getChildren().front())->getDisplayFrameName(), "sign_suipian.png");
    // The VIP badge: entry 3 is a VIP-2 day.
    EXPECT_EQ(text(window->cell(3)->getNode("vipNode")), "V2双倍");
    EXPECT_FALSE(window->cell(1)->getNode("vipNode")->isVisible());
    EXPECT_FALSE(window->cell(1)->getNode("vipBg")->isVisible());
}

TEST_F(SignWorld, SigningTodaysDayToastsTheSingleAmountAndTakesTheDay) {
    counts(3, 0, 0);
    Ref<SignLayer> window = open();
    // The tap sends the claim and leaves the cell as it is; the state changes when the reply
    // comes.
    window->onTouch(4);
    EXPECT_EQ(world.net().lastRequest(SignLayer::DAY_GET_CMD).size(), 3u);
    // The new counts arrive before the reply, in the order the client relies on: the reply's
    // handler looks at the counts to decide what was paid and how the day now stands.
    counts(4, 1, 0);
    ASSERT_TRUE(world.net().replyToLast(SignLayer::DAY_GET_CMD, ok()));
    EXPECT_EQ(state(*window, 4), SignLayer::statusAni);
    // The cell stays in statusAni until the animation is over. The toast and the final state are
    // checked just after 0.3 s.
    world.kit().stepFor(0.31);
    EXPECT_EQ(world.kit().lastToast(), "获得 青锋剑残页 1");
    EXPECT_EQ(state(*window, 4), SignLayer::statusHave);
    EXPECT_EQ(text(window->getNode("dayNode")), "4");
    EXPECT_EQ(state(*window, 5), SignLayer::statusNo) << "no other cell changes";
}

TEST_F(SignWorld, AVipDayBelowTheLevelAsksForRechargeAndAtItPaysTheSecondHalf) {
    // Day 3 has been signed once today at VIP 1, and it is a VIP 2 day. Its second half is
    // therefore open but out of reach, which is statusVip.
    counts(3, 1, 1);
    Ref<SignLayer> window = open();
    EXPECT_EQ(state(*window, 3), SignLayer::statusVip);
    EXPECT_EQ(window->cell(3)->getAnimationMgr()->played().back(), "5");
    window->onTouch(3);
    Ref<DialogVip> dialog = EngineKit::findFirst<DialogVip>(window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog->getNode("vipLevel")), "2");
    // Cancelling removes the dialog alone, so the day can be tapped again. Agreeing closes the
    // sign-in window as well and opens the recharge screen.
    dialog->onCancle();
    EXPECT_FALSE(dialog->getParent());
    EXPECT_TRUE(window->getParent());
    window->onTouch(3);
    EngineKit::findFirst<DialogVip>(window)->onSure();
    EXPECT_FALSE(window->getParent());
    EXPECT_EQ(world.openedNames(), (std::vector<std::string>{"ChongWindow"}));

    // At VIP 2 the same day can be claimed; the second half pays the single amount.
    counts(3, 1, 2);
    // The level is read when the cells are filled, so a new window is opened after the push.
    window = open();
    EXPECT_EQ(state(*window, 3), SignLayer::statusOK);
    window->onTouch(3);
    // The month's count stays at 3 while today's goes from 1 to 2: the second half belongs to a
    // day that has already been counted.
    counts(3, 2, 2);
    ASSERT_TRUE(world.net().replyToLast(SignLayer::DAY_GET_CMD, ok()));
    world.kit().stepFor(0.31);
    EXPECT_EQ(world.kit().lastToast(), "获得 回气丹 3");
    EXPECT_EQ(state(*window, 3), SignLayer::statusHave);
}

TEST_F(SignWorld, AVipDayAtTheLevelPaysDoubleAtOnce) {
    // The first claim of day 5 at VIP 5, above the level the day asks for.
    counts(4, 0, 5);
    Ref<SignLayer> window = open();
    EXPECT_EQ(state(*window, 5), SignLayer::statusOK);
    window->onTouch(5);
    // Today's count jumps from 0 to 2, so both halves were paid at once. The single amount of day
    // 5 is 4, and the toast names 2 * 4 = 8.
    counts(5, 2, 5);
    ASSERT_TRUE(world.net().replyToLast(SignLayer::DAY_GET_CMD, ok()));
    world.kit().stepFor(0.31);
    EXPECT_EQ(world.kit().lastToast(), "获得 金创药 8");
    EXPECT_EQ(state(*window, 5), SignLayer::statusHave);
}

TEST_F(SignWorld, ARefusedSignInOrAMonthThatTurnedChangesNothing) {
    counts(3, 0, 0);
    Ref<SignLayer> window = open();
    window->onTouch(4);
    ASSERT_TRUE(world.net().replyToLast(
        SignLayer::DAY_GET_CMD, Value::object().set("result", 1).set("desp", UtilTools::UTF8ToGB2312("今日已签到"))));
    EXPECT_EQ(world.kit().lastToast(), "今日已签到");
    // After a refusal the day can still be claimed, as the second tap below does.
    EXPECT_EQ(state(*window, 4), SignLayer::statusOK);
    window->onTouch(4);
    // A month's count of 0 after the claim means that the server has begun a new month while the
    // window shows the old one. Day 4 must not be marked as taken on the strength of that count.
    counts(0, 1, 0);
    ASSERT_TRUE(world.net().replyToLast(SignLayer::DAY_GET_CMD, ok()));
    world.kit().stepFor(0.5);
    EXPECT_EQ(state(*window, 4), SignLayer::statusOK);
}

TEST_F(SignWorld, TappingATakenOrLockedDayShowsItsSingleReward) {
    counts(3, 0, 0);
    Ref<SignLayer> window = open();
    // With three days signed, day 2 is taken and day 5 still locked. Neither can be claimed, so a
    // tap shows the reward instead.
    window->onTouch(2);
    Ref<RewardsDetail> taken = EngineKit::findFirst<RewardsDetail>(window);
    ASSERT_TRUE(taken);
    EXPECT_EQ(text(taken->getNode("dayNd")), "2");
    EXPECT_EQ(text(taken->getNode("name")), "铜钱");
    // The dialog writes the amount in full, where the calendar cell shortens the same 10000.
    EXPECT_EQ(text(taken->getNode("value")), "x 10000");
    // The first dialog has to go before the next tap, or findFirst would return it again.
    taken->removeFromParentAndCleanup(true);
    window->onTouch(5);
    Ref<RewardsDetail> locked = EngineKit::findFirst<RewardsDetail>(window);
    ASSERT_TRUE(locked);
    EXPECT_EQ(text(locked->getNode("value")), "x 4") << "the single amount on a VIP day";
    EXPECT_EQ(world.net().requests().size(), 1u) << "only the gift's 463";
}

TEST_F(SignWorld, TheGiftCountsDownAndThenCanBeClaimed) {
    // The gift is due 65 s after the server's clock. The countdown is the difference of the two
    // times, and 65 is shown as 1 minute and 5 seconds.
    Ref<SignLayer> window = open(gift(0, utcTimeText(kDecember + 65),
                                      testkit::json(R"([{"i": 5001, "c": 2}, {"i": 5002, "c": 1}])")));
    EXPECT_EQ(window->countdown(), 65);
    EXPECT_EQ(text(window->getNode("timeNode")), "01 : 05");
    EXPECT_FALSE(window->getNode("lingNode")->isVisible());
    EXPECT_TRUE(window->getNode("hlqNode")->isVisible());
    EXPECT_TRUE(window->timerRunning());
    EXPECT_EQ(text(window->getNode("name1")), "金创药");
    EXPECT_EQ(text(window->getNode("count1")), "X 2");
    EXPECT_EQ(text(window->getNode("name2")), "回气丹");
    EXPECT_EQ(GlobalData::getInstance().getIsReceive(), 0);
    // Each frame is a whole second, so 64 of them leave 1 on the clock, and the button must not
    // appear yet.
    world.kit().stepFrames(64, 1.0);
    EXPECT_EQ(text(window->getNode("timeNode")), "00 : 01");
    EXPECT_FALSE(window->getNode("lingNode")->isVisible());
    // The 65th second ends the countdown: the button and its glow replace the time, and the timer
    // stops itself.
    world.kit().stepFrames(1, 1.0);
    EXPECT_TRUE(window->getNode("lingNode")->isVisible());
    EXPECT_TRUE(window->getNodeAs<ControlButton>("lingNode")->isEnabled());
    EXPECT_FALSE(window->getNode("timeNode")->isVisible());
    EXPECT_TRUE(window->glow()->isVisible());
    EXPECT_FALSE(window->timerRunning());

    window->onLing();
    // This reply already describes the next gift, while the toast names the goods of the one just
    // claimed. The old list has to be read before the panel is rebuilt from the new one.
    ASSERT_TRUE(world.net().replyToLast(SignLayer::GET_CMD, gift(0, utcTimeText(kDecember + 65 + 600),
                                                                   testkit::json(R"([{"i": 5002, "c": 2}])"))));
    EXPECT_EQ(world.kit().lastToast(), "获得 金创药: 2 回气丹: 1 ");
    EXPECT_EQ(text(window->getNode("name1")), "回气丹");
    // The next gift has a single goods, so the second slot is emptied and does not keep its old
    // name.
    EXPECT_EQ(text(window->getNode("name2")), "");
    EXPECT_TRUE(window->timerRunning());
    // The due time is 665 s after the start, and 65 s have passed on the stepped clock, which
    // leaves 600. Measured from the time of opening it would be 665.
    EXPECT_EQ(window->countdown(), 600);
}

TEST_F(SignWorld, AllReceivedShowsTheStampAndZeros) {
    Ref<SignLayer> window = open(gift(1, ""));
    EXPECT_TRUE(window->getNode("ylqSprite")->isVisible());
    EXPECT_EQ(text(window->getNode("moneyNode")), "X 0");
    EXPECT_EQ(text(window->getNode("cardNode")), "X 0");
    EXPECT_FALSE(window->getNode("lingNode")->isVisible());
    EXPECT_FALSE(window->getNode("timeNode")->isVisible());
    EXPECT_FALSE(window->glow()->isVisible());
}

TEST_F(SignWorld, AClaimedGiftWithoutGoodsStillRebuildsThePanel) {
    // The due time is 5 s in the past, so the gift can be claimed at once, without a countdown.
    Ref<SignLayer> window = open(gift(0, utcTimeText(kDecember - 5)));
    EXPECT_TRUE(window->getNode("lingNode")->isVisible());
    window->onLing();
    // Toasts are counted because the last toast alone would not show that a new one, perhaps
    // empty, had been added.
    const size_t toasts = world.kit().toasts().size();
    ASSERT_TRUE(world.net().replyToLast(SignLayer::GET_CMD, gift(1, "")));
    EXPECT_EQ(world.kit().toasts().size(), toasts) << "nothing to name";
    EXPECT_TRUE(window->getNode("ylqSprite")->isVisible());
    EXPECT_FALSE(window->getNode("lingNode")->isVisible());
    // The received state is also kept in the global data, outside the window, and has to follow
    // the reply.
    EXPECT_EQ(GlobalData::getInstance().getIsReceive(), 1);
    // A refused claim only toasts.
    window->onLing();
    ASSERT_TRUE(world.net().replyToLast(SignLayer::GET_CMD, Value::object().set("result", 2).set("desp", UtilTools::UTF8ToGB2312("时间未到"))));
    EXPECT_EQ(world.kit().lastToast(), "时间未到");
}

TEST_F(SignWorld, ClosingStopsTheTimerAndRecomputesTheHubsDot) {
    counts(3, 0, 0);
    Ref<SignLayer> window = open(gift(0, utcTimeText(kDecember + 100)));
    ASSERT_TRUE(window->timerRunning());
    // The dot is hidden by hand first. If it is visible after the close, it was worked out again
    // and not just left over from before.
    if (Ref<Node> dot = signDot()) dot->setVisible(false);
    window->onExit();
    EXPECT_FALSE(window->timerRunning());
    EXPECT_FALSE(window->getParent());
    ASSERT_TRUE(signDot());
    EXPECT_TRUE(signDot()->isVisible()) << "day 4 of December waits";
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
    // Three more seconds run after the close, so that a timer still scheduled on the closed window
    // would show itself here.
    world.kit().stepFrames(3, 1.0);
}

TEST_F(SignWorld, BadCountsAndAMissingTableNeverReachPastIt) {
    // 40 signed days go far beyond the table's eight and the time of the gift cannot be parsed.
    // The cells still get a state each, and the countdown stays at 0 with no timer started.
    counts(40, 5, 3);
    Ref<SignLayer> window = open(gift(0, "not a time"));
    EXPECT_EQ(window->dayCount(), 8);
    for (int day = 1; day <= 8; ++day) EXPECT_TRUE(window->cell(day)->getStatus()) << day;
    EXPECT_EQ(window->countdown(), 0);
    EXPECT_FALSE(window->timerRunning());
    window->onExit();
    shareVekMgr().setServerTime(1775000000);  // 2026-03-31: no March table here
    Ref<SignLayer> empty = open();
    EXPECT_EQ(empty->dayCount(), 0);
    // With no table there is no cell for day 1. The tap has to return quietly, and the test passes
    // by getting past this line.
    empty->onTouch(1);
}

}  // namespace
}  // namespace vek
