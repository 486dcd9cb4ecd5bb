// The contest screen on the shipped client: the opening with its fees, points and banner, the
// entry decision with the scheme warning and the fee checks, the search counted on the virtual
// clock with its retry and give-up, the overlay's cancel, the match with the opponent's card
// and the fight hold, and the closing roads.

#include "wudou/WudouLayer.h"

#include <gtest/gtest.h>

#include "chong/ChongWindow.h"
#include "chong/ZhaoCaiJinBaoLayer.h"
#include "core/RequestRoad.h"
#include "core/host/DataMap.h"
#include "fight/FightReadyMainLayer.h"
#include "host/services/text/TextConversion.h"
#include "hub/HubLayoutRules.h"
#include "wudou/ContestWorld.h"
#include "wudou/WudouEnemyInfoLayer.h"
#include "wudou/WudouHelpLayer.h"
#include "wudou/WudouSearchLayer.h"
#include "wudou/WudouShop.h"

namespace vek {
namespace {

using contesttest::ContestWorld;
using testkit::EngineKit;
using testkit::json;

// The tests tell which check stopped an entry by the exact text of the dialog on top.
constexpr const char* kNotKf = "您还没有设置招式，是否前往设置？";
constexpr const char* kShortOfCopper = "铜钱不足，是否前往购买？";
constexpr const char* kShortOfGold = "元宝不足，是否前往充值？";

// Gives a marker text when no dialog is open, so a failed comparison says so instead of reading
// through null.
std::string topDialogText(ContestWorld& w) {
    const Ref<StockDialog> dialog = w.kit.topDialog();
    return dialog ? dialog->getText() : "<none>";
}

// True when all four parts are visible. A false result means at least one is hidden, so tests of a
// hidden banner also look at single parts.
bool bannerShown(const WudouLayer& screen) {
    bool all = true;
    for (const char* part : {"lbRa", "lbRb", "lbRc", "rBg"}) all = all && screen.getNode(part)->isVisible();
    return all;
}

// Whether a handler waits for the last request of `cmd`.
bool awaited(ContestWorld& w, int cmd) {
    // Handlers are kept under the request's id written as text. A request sent without a handler
    // has no entry, which is how the tests tell a 501 whose answer matters from one sent and
    // forgotten.
    return rt().get<RequestRoad>().m_CallFuns().count(std::to_string(w.net.lastId(cmd))) > 0;
}

// Null when no child has the search tag and also when the child with it is of another type.
Ref<WudouSearchLayer> overlay(WudouLayer& screen) {
    return std::dynamic_pointer_cast<WudouSearchLayer>(screen.getChildByTag(WudouLayer::kSearchTag));
}

TEST(ContestScreen, OpensFromTheHubWithFeesPointsAndTheBannerAtRateTwo) {
    ContestWorld w;
    // Taken before opening, to compare with afterwards: unlike the ranking dialog's tests, nothing
    // here hides the hub's buttons.
    const Point buttons = w.currentHub()->getNode("allBtnNd")->getPosition();
    Ref<WudouLayer> screen = w.openFromHub();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getZOrder(), 11);
    EXPECT_EQ(screen->getTag(), kNoTag);
    EXPECT_EQ(w.currentHub()->getNode("allBtnNd")->getPosition(), buttons);  // the hub's buttons stay
    // The fight hold is set as soon as the screen opens, before any search.
    EXPECT_TRUE(ContestWorld::hold());
    EXPECT_EQ(ContestWorld::text(*screen, "labMoney"), "2000");
    EXPECT_EQ(ContestWorld::text(*screen, "labRewardM"), "3000");
    EXPECT_EQ(ContestWorld::text(*screen, "labGold"), "20");
    EXPECT_EQ(ContestWorld::text(*screen, "labRewardG"), "30");
    EXPECT_EQ(ContestWorld::text(*screen, "labWudou"), "420");
    EXPECT_EQ(w.sent(WudouLayer::INFO_ID), 1);
    // The banner waits for the 507 reply; the fees and points are there without it.
    EXPECT_FALSE(screen->getNode("lbRa")->isVisible());

    Value info = json(R"({"result": 0, "rate": 2})");
    // Server texts arrive as GB2312 and the label is compared after conversion. The same holds for
    // the "desp" texts of refusals below.
    info.set("openDesc", UTF8ToGB2312("每日19:00开放"));
    ASSERT_TRUE(w.net.replyToLast(WudouLayer::INFO_ID, info));
    EXPECT_TRUE(bannerShown(*screen));
    // The whole number 2 is shown with one decimal.
    EXPECT_EQ(ContestWorld::text(*screen, "lbRb"), "2.0倍");
    EXPECT_EQ(ContestWorld::text(*screen, "timeDesp"), "每日19:00开放");

    // The contest points are read again when asked (the contest shop does on closing).
    w.net.push("g.base2", json(R"({"zhiye": 1, "wudou": 515})"));
    screen->updateWudouValue();
    EXPECT_EQ(ContestWorld::text(*screen, "labWudou"), "515");
}

// Each block has its own world, so the reply of one case can't colour the next. The first also
// covers the return road from a fight.
TEST(ContestScreen, RateOneKeepsTheBannerHiddenAndARefusalKeepsTheLayoutsText) {
    {
        ContestWorld w;
        Ref<WudouLayer> screen = w.openAfterFight();
        ASSERT_TRUE(screen);
        // The return road puts the screen at order 15, the hub's button at 11.
        EXPECT_EQ(screen->getZOrder(), 15);
        EXPECT_TRUE(ContestWorld::hold());
        Value info = json(R"({"result": 0, "rate": 1})");
        info.set("openDesc", UTF8ToGB2312("全天开放"));
        ASSERT_TRUE(w.net.replyToLast(WudouLayer::INFO_ID, info));
        // A rate of 1 hides the banner but doesn't hold back the opening times from the same
        // reply.
        EXPECT_FALSE(screen->getNode("rBg")->isVisible());
        EXPECT_FALSE(screen->getNode("lbRb")->isVisible());
        EXPECT_EQ(ContestWorld::text(*screen, "timeDesp"), "全天开放");
    }
    {
        ContestWorld w;
        Ref<WudouLayer> screen = w.openFromHub();
        // Read before the reply, since the text to be kept comes from the layout.
        const std::string layoutText = ContestWorld::text(*screen, "timeDesp");
        // The rate of 3 would show the banner if a refused reply were read for it.
        Value refused = json(R"({"result": 1, "rate": 3})");
        refused.set("desp", UTF8ToGB2312("武林大会尚未开放"));
        ASSERT_TRUE(w.net.replyToLast(WudouLayer::INFO_ID, refused));
        EXPECT_EQ(w.kit.lastToast(), "武林大会尚未开放");
        EXPECT_FALSE(bannerShown(*screen));
        EXPECT_EQ(ContestWorld::text(*screen, "timeDesp"), layoutText);
    }
    {
        SCOPED_TRACE("a rate that is not a number");
        ContestWorld w;
        Ref<WudouLayer> screen = w.openFromHub();
        // The text "2" is not taken as a number, so the banner stays hidden as with no rate.
        ASSERT_TRUE(w.net.replyToLast(WudouLayer::INFO_ID, json(R"({"result": 0, "rate": "2"})")));
        EXPECT_FALSE(screen->getNode("lbRa")->isVisible());
    }
}

TEST(ContestScreen, AFeeTableWithoutTheCopperRowShowsZeroAndAlwaysPasses) {
    ContestWorld w;
    // The table is replaced before the screen opens, because the fee labels are filled on opening.
    // Row "1", the copper arena's, is left out.
    shareMap().setTable(WudouLayer::kFeeTable, json(R"({"2": {"cost": 20, "win": 30}})"));
    Ref<WudouLayer> screen = w.opened();
    EXPECT_EQ(ContestWorld::text(*screen, "labMoney"), "0");
    EXPECT_EQ(ContestWorld::text(*screen, "labRewardM"), "0");
    // With the fee read as 0, an empty purse still meets it: 0 is not below 0.
    w.setPurse(0, 0);
    screen->onLeft();
    EXPECT_FALSE(w.kit.topDialog());
    const Value entry = w.net.lastRequest(WudouLayer::ENTER_ID);
    EXPECT_EQ(entry["pid"].asInt(), 1);
}

// The fees are 2000 copper and 20 gold, and a purse equal to the fee is enough. Both short cases
// hold plenty of the other currency, which shows that each button looks at its own.
TEST(ContestScreen, TheFeeChecks) {
    struct Case {
        const char* what;
        bool gold;
        int money, goldHeld;
        bool sends;
    };
    const Case cases[] = {
        {"copper equal to the fee", false, 2000, 0, true},
        {"copper below the fee", false, 1999, 1000, false},
        {"gold equal to the fee", true, 0, 20, true},
        {"gold below the fee", true, 100000, 19, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world per case: an entry still waiting from the case before would make the next
        // press ignored.
        ContestWorld w;
        Ref<WudouLayer> screen = w.opened();
        w.setPurse(c.money, c.goldHeld);
        // Drops the 507 of the opening, so the count of 0 after a cancelled dialog means that the
        // press sent nothing.
        w.net.clearRequests();
        if (c.gold) {
            screen->onRight();
        } else {
            screen->onLeft();
        }
        EXPECT_EQ(w.sent(WudouLayer::ENTER_ID), c.sends ? 1 : 0);
        if (c.sends) {
            EXPECT_EQ(w.net.lastRequest(WudouLayer::ENTER_ID)["pid"].asInt(), c.gold ? 2 : 1);
            EXPECT_FALSE(w.kit.topDialog());
        } else {
            EXPECT_EQ(topDialogText(w), c.gold ? kShortOfGold : kShortOfCopper);
            EXPECT_TRUE(w.kit.answerDialog(false));  // cancel does nothing
            EXPECT_EQ(w.net.requestCount(), 0u);
            EXPECT_TRUE(w.contest());
        }
        // The entry type is kept even when the fee check stops the entry.
        EXPECT_EQ(screen->entryType(), c.gold ? 2 : 1);
    }
}

// The scheme is checked before the fee. Cancel and OK part here: cancel continues with the entry
// at once, while OK raises a flag that lets one later press pass without the warning.
TEST(ContestScreen, TheSchemeWarningOrder) {
    ContestWorld w;
    // Five zeros are a scheme with no skill set, which is what brings up the warning.
    w.setScheme({0, 0, 0, 0, 0});
    Ref<WudouLayer> screen = w.opened();
    // Ample copper and no gold, so that the left button's fee check passes and the right one's
    // fails.
    w.setPurse(100000, 0);
    w.net.clearRequests();

    // First press warns; cancel goes on to the copper arena's fee check, which passes.
    screen->onLeft();
    EXPECT_EQ(topDialogText(w), kNotKf);
    EXPECT_EQ(w.net.requestCount(), 0u);
    EXPECT_TRUE(w.kit.answerDialog(false));
    EXPECT_EQ(w.sent(WudouLayer::ENTER_ID), 1);
    EXPECT_FALSE(screen->warningFlag());
    // Without an answer the entry would stay waiting and the presses below would be ignored.
    ASSERT_TRUE(w.net.replyToLast(WudouLayer::ENTER_ID, json(R"({"result": 1})")));  // back to idle

    // The press after warns again; OK opens the skill window over the screen.
    w.net.clearRequests();
    // The requests were cleared just before because a refused entry sends a 501 of its own, which
    // would spoil the count of 0 further down.
    screen->onRight();
    EXPECT_EQ(topDialogText(w), kNotKf);
    EXPECT_TRUE(w.kit.answerDialog(true));
    const Ref<FightReadyMainLayer> skills = EngineKit::findFirst<FightReadyMainLayer>(screen);
    ASSERT_TRUE(skills);
    EXPECT_EQ(skills->getParent(), screen.get());
    // OK leaves the flag set, so the player who went to look at the skills isn't warned again on
    // the next press.
    EXPECT_TRUE(screen->warningFlag());
    skills->removeFromParentAndCleanup(true);

    // The next press, by the other button, goes straight to the fee check (gold 0: short).
    screen->onRight();
    EXPECT_EQ(topDialogText(w), kShortOfGold);
    EXPECT_TRUE(w.kit.answerDialog(false));
    EXPECT_EQ(w.net.requestCount(), 0u);
    // And the press after warns again.
    screen->onLeft();
    // The press before used up the flag, and the scheme is still empty.
    EXPECT_EQ(topDialogText(w), kNotKf);
}

TEST(ContestScreen, CopperOkClosesTheScreenThenOpensTheMoneyBowlAndGoldOkLeavesItUnderTheRecharge) {
    {
        ContestWorld w;
        Ref<WudouLayer> screen = w.opened();
        // Hidden by hand, so that the closing screen can be seen to bring the buttons back.
        w.currentHub()->hideAllBtn();
        // 10 copper is below the fee of 2000.
        w.setPurse(10, 0);
        screen->onLeft();
        EXPECT_TRUE(w.kit.answerDialog(true));
        // The copper road gives up the screen and with it the hold before the purchase window
        // stands; the gold road in the next block keeps both.
        EXPECT_FALSE(w.contest());
        EXPECT_FALSE(ContestWorld::hold());
        EXPECT_EQ(w.currentHub()->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
        EXPECT_TRUE(EngineKit::findFirst<ZhaoCaiJinBaoLayer>(w.scene()));
    }
    {
        ContestWorld w;
        Ref<WudouLayer> screen = w.opened();
        w.setPurse(0, 5);
        screen->onRight();
        EXPECT_TRUE(w.kit.answerDialog(true));
        EXPECT_EQ(w.contest(), screen);
        EXPECT_TRUE(ContestWorld::hold());
        const Ref<ChongWindow> recharge = EngineKit::findFirst<ChongWindow>(w.scene());
        ASSERT_TRUE(recharge);
        // The recharge window hangs on the scene, not on the contest screen.
        EXPECT_EQ(recharge->getParent(), w.scene().get());
        EXPECT_EQ(recharge->getZOrder(), 11);
    }
}

TEST(ContestScreen, ASecondPressWhileTheEntryWaitsOrTheSearchRunsIsIgnored) {
    ContestWorld w;
    Ref<WudouLayer> screen = w.opened();
    // The purse covers both arenas, so neither fee check can be what stops the later presses.
    w.setPurse(100000, 1000);
    w.net.clearRequests();
    screen->onLeft();
    screen->onLeft();
    screen->onRight();
    EXPECT_EQ(w.sent(WudouLayer::ENTER_ID), 1);
    EXPECT_TRUE(screen->entryWaiting());
    // From here the entry no longer waits, but the search has begun; the two presses below test
    // that second state.
    ASSERT_TRUE(w.net.replyToLast(WudouLayer::ENTER_ID, json(R"({"result": 0, "searchTime": 10})")));
    screen->onRight();
    screen->onLeft();
    EXPECT_EQ(w.sent(WudouLayer::ENTER_ID), 1);
    EXPECT_FALSE(w.kit.topDialog());
}

// The search is counted in ticks of one second and the limit is looked at on a tick. A limit of 0
// is therefore met by the first tick, at 1 s, and not at once.
TEST(ContestScreen, ALimitOfZeroAsksToRetryAfterOneSecondAndTheRetryStartsAnew) {
    ContestWorld w;
    Ref<WudouLayer> screen = w.opened();
    w.search(*screen, kGoldArena, 0);
    const Ref<WudouSearchLayer> first = overlay(*screen);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getZOrder(), 1);
    EXPECT_TRUE(screen->isSearching());
    EXPECT_EQ(screen->searchLimit(), 0);
    // 0.9 s falls before the first tick, and the 0.2 s after it crosses 1 s.
    w.kit.stepFor(0.9);
    EXPECT_FALSE(w.kit.topDialog());
    w.kit.stepFor(0.2);
    EXPECT_EQ(topDialogText(w), WudouLayer::kTextNoMatch);
    // The search has ended although the overlay still stands; it goes when the dialog is answered.
    EXPECT_FALSE(screen->isSearching());
    EXPECT_EQ(overlay(*screen), first);  // under the dialog

    // Retry: the kept entry type again, no fee check (the purse is empty now).
    w.setPurse(0, 0);
    // Emptied to show that the retry goes out without a fee check. It repeats entry type 2, the
    // gold arena chosen at first.
    w.net.clearRequests();
    EXPECT_TRUE(w.kit.answerDialog(true));
    EXPECT_FALSE(overlay(*screen));
    EXPECT_EQ(w.net.lastRequest(WudouLayer::ENTER_ID)["pid"].asInt(), 2);
    ASSERT_TRUE(w.net.replyToLast(WudouLayer::ENTER_ID, json(R"({"result": 0, "searchTime": 3})")));
    ASSERT_TRUE(overlay(*screen));
    // `first` still holds the old overlay, so a different pointer means that a new one was made.
    EXPECT_NE(overlay(*screen), first);
    EXPECT_EQ(screen->searchLimit(), 3);
    // After 2.5 s two ticks have passed, below the limit of 3. At 3.1 s the third has come and the
    // dialog opens. The counter started from 0 again.
    w.kit.stepFor(2.5);
    EXPECT_EQ(screen->searchCounter(), 2);
    EXPECT_FALSE(w.kit.topDialog());
    w.kit.stepFor(0.6);
    EXPECT_EQ(topDialogText(w), WudouLayer::kTextNoMatch);

    // Give up: the overlay goes and 501 is sent, answered by nobody.
    w.net.clearRequests();
    EXPECT_TRUE(w.kit.answerDialog(false));
    EXPECT_FALSE(overlay(*screen));
    EXPECT_EQ(w.sent(WudouLayer::CANCEL_ID), 1);
    // Nobody waits for the answer to this 501: giving up takes effect on the client at once.
    EXPECT_FALSE(awaited(w, WudouLayer::CANCEL_ID));
    EXPECT_FALSE(screen->isSearching());
    // Idle again: a new entry may be paid.
    w.setPurse(100000, 1000);
    screen->onLeft();
    EXPECT_EQ(w.sent(WudouLayer::ENTER_ID), 1);
}

TEST(ContestScreen, TheOverlaysCloseStopsTheSearchOnlyWhenTheServerAccepts) {
    ContestWorld w;
    Ref<WudouLayer> screen = w.opened();
    // A limit of 10 leaves room for both cancel attempts before the search would run out by
    // itself.
    w.search(*screen, kCopperArena, 10);
    Ref<WudouSearchLayer> search = overlay(*screen);
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->magnifier()->numberOfRunningActions() > 0);

    search->onExit();
    search->onExit();  // one request while it waits
    EXPECT_EQ(w.sent(WudouLayer::CANCEL_ID), 1);
    // Unlike the give-up after a timeout, this 501 has a handler: the search goes on until the
    // server agrees.
    EXPECT_TRUE(awaited(w, WudouLayer::CANCEL_ID));
    Value refused = json(R"({"result": 1})");
    refused.set("desp", UTF8ToGB2312("匹配已完成"));
    ASSERT_TRUE(w.net.replyToLast(WudouLayer::CANCEL_ID, refused));
    EXPECT_EQ(w.kit.lastToast(), "匹配已完成");
    EXPECT_EQ(overlay(*screen), search);
    // The search kept counting through the refused cancel. The extra 0.05 s puts the clock clear
    // of the second tick.
    w.kit.stepFor(2.05);
    EXPECT_EQ(screen->searchCounter(), 2);

    // The refusal ended the wait, so the overlay may ask again.
    search->onExit();
    ASSERT_TRUE(w.net.replyToLast(WudouLayer::CANCEL_ID, json(R"({"result": 0})")));
    EXPECT_FALSE(overlay(*screen));
    EXPECT_FALSE(screen->isSearching());
    // 20 s is well past the limit of 10. A tick still running would have brought up the retry
    // dialog.
    w.kit.stepFor(20);
    EXPECT_FALSE(w.kit.topDialog());
}

TEST(ContestScreen, ARefusedEntryShowsTheTextAndGivesUp) {
    ContestWorld w;
    Ref<WudouLayer> screen = w.opened();
    // Both fees are covered, so the refusal comes from the server and not from the screen's own
    // check.
    w.setPurse(100000, 1000);
    w.net.clearRequests();
    screen->onLeft();
    Value refused = json(R"({"result": 1})");
    refused.set("desp", UTF8ToGB2312("不在开放时间"));
    ASSERT_TRUE(w.net.replyToLast(WudouLayer::ENTER_ID, refused));
    EXPECT_EQ(w.kit.lastToast(), "不在开放时间");
    // The refused entry sends the give-up's 501 although no overlay was shown and no search had
    // begun.
    EXPECT_EQ(w.sent(WudouLayer::CANCEL_ID), 1);
    EXPECT_FALSE(awaited(w, WudouLayer::CANCEL_ID));
    EXPECT_FALSE(overlay(*screen));
    EXPECT_FALSE(screen->isSearching());
}

TEST(ContestScreen, TheMatchShowsTheCardOnceAndReleasesTheHoldAfterThreeAndAHalfSeconds) {
    ContestWorld w;
    Ref<WudouLayer> screen = w.opened();
    // The limit of 30 keeps the timeout out of the way of the match.
    w.search(*screen, kCopperArena, 30);
    w.kit.stepFor(2.05);
    Value enemy = json(R"({"lev": 25, "head": 8, "zhiye": 2})");
    enemy.set("player", UTF8ToGB2312("萧峰.s2"));
    // match() delivers the opponent's record before the notice, because the card is filled when
    // the notice comes.
    w.match(enemy);
    EXPECT_TRUE(screen->matched());
    // The match ends the search and takes the overlay away, so the card stands alone.
    EXPECT_FALSE(screen->isSearching());
    EXPECT_FALSE(overlay(*screen));
    const auto cards = EngineKit::findAll<WudouEnemyInfoLayer>(screen);
    ASSERT_EQ(cards.size(), 1u);
    const Ref<WudouEnemyInfoLayer> card = cards[0];
    EXPECT_EQ(ContestWorld::text(*card, "name"), "萧峰.s2");  // in full
    EXPECT_EQ(ContestWorld::text(*card, "lev"), "lv.25");
    EXPECT_EQ(ContestWorld::text(*card, "job"), "刀客");
    // The picture's name is built from the record's "head": 8 gives head8.png.
    EXPECT_EQ(card->getNodeAs<Sprite>("headSp")->getDisplayFrameName(), "head8.png");
    ASSERT_TRUE(card->countdown());
    EXPECT_EQ(card->countdown()->getNum(), 3);
    EXPECT_EQ(card->countdown()->label()->getString(), "3");

    // A second notice in this opening changes nothing; presses are ignored after the match.
    w.match(enemy);
    EXPECT_EQ(EngineKit::findAll<WudouEnemyInfoLayer>(screen).size(), 1u);
    w.net.clearRequests();
    screen->onLeft();
    EXPECT_EQ(w.net.requestCount(), 0u);

    w.kit.stepFor(1.05);
    EXPECT_EQ(card->countdown()->getNum(), 2);
    // 1.05 + 2.35 is 3.40 s after the match, still short of 3.5; the next 0.15 s brings it to 3.55
    // and the hold is gone. The shown number has reached 0 by then.
    w.kit.stepFor(2.35);
    EXPECT_TRUE(ContestWorld::hold());
    w.kit.stepFor(0.15);
    EXPECT_FALSE(ContestWorld::hold());
    EXPECT_EQ(card->countdown()->getNum(), 0);
}

// 0 has a text of its own, and 3 stands for a value outside the known schools.
TEST(ContestScreen, TheCardsSchoolTexts) {
    const std::pair<int, const char*> schools[] = {{0, "无"}, {1, "剑客"}, {2, "刀客"}, {3, "未知"}};
    for (const auto& [zhiye, text] : schools) {
        SCOPED_TRACE(zhiye);
        // A new world for each school, since a screen takes one match per opening and would ignore
        // the second.
        ContestWorld w;
        Ref<WudouLayer> screen = w.opened();
        w.search(*screen, kCopperArena, 5);
        w.match(Value::object().set("player", "x").set("zhiye", zhiye));
        const Ref<WudouEnemyInfoLayer> card = EngineKit::findFirst<WudouEnemyInfoLayer>(screen);
        ASSERT_TRUE(card);
        EXPECT_EQ(ContestWorld::text(*card, "job"), text);
    }
}

TEST(ContestScreen, StrayNoticesAndAMissingOpponentRecordAreHarmless) {
    ContestWorld w;
    Ref<WudouLayer> screen = w.opened();
    // No search under way: the notice is not this screen's.
    w.match(Value());
    EXPECT_FALSE(screen->matched());
    EXPECT_FALSE(EngineKit::findFirst<WudouEnemyInfoLayer>(screen));
    // A record that is not an object reads as none: the card stays empty.
    w.search(*screen, kCopperArena, 5);
    // Sent directly, so the notice that follows without a record can't overwrite this array.
    w.net.serverMessage(json(R"({"enemyInfo": [1, 2]})"));
    w.match(Value());
    const Ref<WudouEnemyInfoLayer> card = EngineKit::findFirst<WudouEnemyInfoLayer>(screen);
    ASSERT_TRUE(card);
    EXPECT_EQ(ContestWorld::text(*card, "name"), "");
    // A missing school reads as unknown, not as the text for 0, while a missing head falls back to
    // picture 0.
    EXPECT_EQ(ContestWorld::text(*card, "job"), "未知");
    EXPECT_EQ(card->getNodeAs<Sprite>("headSp")->getDisplayFrameName(), "head0.png");
}

// The hold belongs to the screen's stay and must not outlast it, whichever way the screen goes.
// The first three blocks remove a standing screen; the last sets the hold without one.
TEST(ContestScreen, TheHoldIsReleasedOnEveryRoadOut) {
    {
        SCOPED_TRACE("onExit");
        ContestWorld w;
        Ref<WudouLayer> screen = w.opened();
        // With a search running, the tick and the listener are both live when the screen closes,
        // which gives the checks below something to find.
        w.search(*screen, kCopperArena, 10);
        w.currentHub()->hideAllBtn();
        screen->onExit();
        EXPECT_FALSE(ContestWorld::hold());
        EXPECT_FALSE(w.contest());
        EXPECT_EQ(w.currentHub()->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
        // Closed: its tick and its listener are gone.
        w.kit.stepFor(15);
        // 15 s is past the limit of 10, so a tick left behind would have opened the retry dialog
        // by now.
        EXPECT_FALSE(w.kit.topDialog());
        w.match(Value());
        EXPECT_FALSE(EngineKit::findFirst<WudouEnemyInfoLayer>(w.scene()));
    }
    {
        SCOPED_TRACE("the screen leaving the scene by another road");
        ContestWorld w;
        Ref<WudouLayer> screen = w.opened();
        // Taken off the scene without calling onExit(), so the release can't depend on that method
        // alone.
        screen->removeFromParentAndCleanup(true);
        EXPECT_FALSE(ContestWorld::hold());
    }
    {
        SCOPED_TRACE("the scene replaced");
        ContestWorld w;
        w.opened();
        // The whole scene goes, and the screen with it, without a call to the screen itself.
        w.toFight();
        EXPECT_FALSE(ContestWorld::hold());
    }
    {
        SCOPED_TRACE("the return to login");
        ContestWorld w;
        Value enemy = Value::object().set("player", "x");
        w.net.serverMessage(Value::object().set("enemyInfo", enemy));
        // Set by hand because no contest screen is open here: the return to login has to clear the
        // hold and the opponent's record itself.
        rt().get<GameDataSingle>().setIsDelayFight(true);
        EXPECT_TRUE(openScreen("backToLogin", false));
        EXPECT_FALSE(ContestWorld::hold());
        EXPECT_EQ(shareVekMgr().getEnemyInfo().size(), 0u);
    }
}

TEST(ContestScreen, TheOtherButtons) {
    ContestWorld w;
    Ref<WudouLayer> screen = w.opened();
    // The three windows are opened one over another without closing any, and the first two are
    // checked to be children of the contest screen.
    screen->onZhaoshiTZ();
    const Ref<FightReadyMainLayer> skills = EngineKit::findFirst<FightReadyMainLayer>(screen);
    ASSERT_TRUE(skills);
    EXPECT_EQ(skills->getParent(), screen.get());

    screen->onDuihuan();
    const Ref<WudouShop> shop = EngineKit::findFirst<WudouShop>(screen);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->getParent(), screen.get());
    // The shop's request carries no parameters beyond the three common keys.
    EXPECT_EQ(w.net.lastRequest(WudouShop::INFO_ID).keys(), (std::vector<std::string>{"cid", "cmd", "id"}));

    screen->onHelp();
    const Ref<WudouHelpLayer> rules = EngineKit::findFirst<WudouHelpLayer>(screen);
    ASSERT_TRUE(rules);
    const std::vector<std::string> texts = EngineKit::texts(rules);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "武斗规则说明："), texts.end());
    // Counts the lines that begin with "1." to "4."; the length test comes first so that short
    // texts aren't indexed past their end.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
                  return t.size() > 2 && t[0] >= '1' && t[0] <= '4' && t[1] == '.';
              }),
              4);
    EXPECT_GT(rules->textHeight(), 0);
    // The text layer is as high as the text laid out in it, so its end can be reached by
    // scrolling.
    EXPECT_DOUBLE_EQ(rules->getTxtLayer()->getContentSize().height, rules->textHeight());
}

}  // namespace
}  // namespace vek
