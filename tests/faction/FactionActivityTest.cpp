// The faction window's activities and events tabs on the real window and hub over a scripted
// connection: the two activity rows and their hints, incense, the rival list with its touch
// rule and the fight preparation, the challenge result dialog, and the event log.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/GlobalData.h"
#include "core/EntryPoints.h"
#include "core/Openers.h"
#include "core/host/CityScene.h"
#include "core/host/MusicFactory.h"
#include "faction/FactionActivitiesModule.h"
#include "faction/FactionActivityCell.h"
#include "faction/FactionActivityLayer.h"
#include "faction/FactionBaishanmen.h"
#include "faction/FactionBaishanmenCell.h"
#include "faction/FactionEventLayer.h"
#include "faction/FactionFightResult.h"
#include "faction/FactionJinxiang.h"
#include "faction/FactionLabels.h"
#include "faction/FactionWorld.h"
#include "fight/FightDefeatBtn.h"
#include "fight/BronzeReadyFightLayer.h"
#include "host/engine/Controls.h"
#include "host/engine/ProgressTimer.h"

namespace vek {
namespace {

using factiontest::FactionWorld;
using factiontest::gb;
using factiontest::infoReply;
using testkit::EngineKit;
using testkit::json;

// The scripted replies differ in result: 0 accepts, 1 refuses. The text travels in desp as GB2312,
// and the tests compare the toast with the UTF-8 literal, so the conversion on the way is checked
// too.
Value refused(const std::string& desp) { return json(R"({"result": 1})").set("desp", gb(desp)); }
// With no text the reply has no desp member at all, rather than an empty one.
Value ok(const std::string& desp = "") {
    Value reply = json(R"({"result": 0})");
    if (!desp.empty()) reply.set("desp", gb(desp));
    return reply;
}

// Row i gets level 2 + i and 10 + i members, so the columns differ and a swapped label shows: row
// 2 reads 帮派2, 4 and 12.
Value rivals(size_t n) {
    Value groups = Value::array();
    for (size_t i = 1; i <= n; ++i) {
        groups.append(Value::object()
                          .set("groupname", gb("帮派") + std::to_string(i))
                          .set("level", 2 + static_cast<int>(i))
                          .set("members", 10 + static_cast<int>(i)));
    }
    return ok().set("groups", groups);
}

// The faction window of a member whose faction is at `level`, hints as given.
struct ActivityTab {
    // The order matters: the openers are registered before any button needs them, and the info is
    // answered before the activities tab opens, so the tab starts with the level and hints given
    // here. The default level 2 is the lowest that may challenge.
    explicit ActivityTab(int level = 2, int jinxiang = 0, int baishanmen = 0) : w(true) {
        registerFactionActivitiesOpeners();
        shell = w.open();
        Value info = infoReply(9, "天剑盟", jinxiang, baishanmen);
        // infoReply is given no level here, so it is written into the reply's group afterwards.
        info.update("group", [&](Value& g) { g.set("level", level); });
        w.answerInfo(info);
        EXPECT_TRUE(w.kit().press(*shell, "onActivity"));
        tab = std::dynamic_pointer_cast<FactionActivityLayer>(shell->page(3));
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and gtest does
        // not allow that in a constructor. A failed cast leaves tab null.
        EXPECT_TRUE(tab);
    }
    template <class T>
    Ref<T> onScene() {
        return EngineKit::findFirst<T>(w.kit().scene());
    }
    // Opening the list sends request 230, so the reply is scripted only once the list is there.
    // The result is null if it did not open, and callers must assert it before use.
    Ref<FactionBaishanmen> openRivals(size_t n) {
        EXPECT_TRUE(w.kit().press(*tab->row(2), "onJoin"));
        Ref<FactionBaishanmen> list = onScene<FactionBaishanmen>();
        if (list) w.net().replyToLast(230, rivals(n));
        return list;
    }
    // Declared first so that it is built before the shell and the tab and destroyed after them;
    // the references below are released while the world still exists.
    FactionWorld w;
    Ref<FactionMainLayer> shell;
    Ref<FactionActivityLayer> tab;
};

TEST(FactionActivities, TheTabListsBothActivitiesWithTheHintsItWasGiven) {
    ActivityTab t(2, 1, 0);
    ASSERT_TRUE(t.tab->row(1) && t.tab->row(2));
    EXPECT_EQ(t.tab->factionLevel(), 2);
    // The first row stands higher, as y grows upwards.
    EXPECT_DOUBLE_EQ(t.tab->row(1)->getPositionY() - t.tab->row(2)->getPositionY(), FactionActivityLayer::kRowGap);
    EXPECT_FALSE(t.tab->view()->isTouchEnabled());
    EXPECT_TRUE(t.tab->row(1)->warnShown());
    EXPECT_FALSE(t.tab->row(2)->warnShown());
    EXPECT_FALSE(t.shell->hintNode()->isVisible());  // the shell's own hint goes when the tab opens
    const auto* desc = dynamic_cast<Label*>(t.tab->row(2)->description().get());
    ASSERT_TRUE(desc);
    EXPECT_EQ(desc->getString(), "2级或以上的帮派，可以参与拜山门活动。踢馆获胜，可以得到帮派声望，以及金钱");
    EXPECT_DOUBLE_EQ(desc->getFontSize(), 15);

    // Incense opens at z-order 15 and takes its row's hint away.
    ASSERT_TRUE(t.w.kit().press(*t.tab->row(1), "onJoin"));
    const Ref<FactionJinxiang> incense = t.onScene<FactionJinxiang>();
    ASSERT_TRUE(incense);
    EXPECT_EQ(incense->getZOrder(), 15);
    // Nothing has been answered since the tab opened, so opening the dialog is enough to clear the
    // hint.
    EXPECT_FALSE(t.tab->row(1)->warnShown());
}

TEST(FactionActivities, ALevelOneFactionIsRefusedTheChallengeAndKeepsItsHint) {
    ActivityTab t(1, 0, 1);
    ASSERT_TRUE(t.tab->row(2)->warnShown());
    ASSERT_TRUE(t.w.kit().press(*t.tab->row(2), "onJoin"));
    EXPECT_EQ(t.w.kit().lastToast(), "帮派等级不足");
    // The level is checked before the hint is cleared; the other way round, a refused member would
    // lose the hint without having taken part.
    EXPECT_TRUE(t.tab->row(2)->warnShown());
    EXPECT_FALSE(t.onScene<FactionBaishanmen>());
    // The refusal is made locally, so no request for the rival list goes out.
    EXPECT_EQ(t.w.count(230), 0);
    // Incense opens at any level.
    ASSERT_TRUE(t.w.kit().press(*t.tab->row(1), "onJoin"));
    EXPECT_TRUE(t.onScene<FactionJinxiang>());
}

TEST(FactionActivities, EachOfferingSendsItsTypeAndShowsTheServersTextWhateverTheResult) {
    ActivityTab t;
    ASSERT_TRUE(t.w.kit().press(*t.tab->row(1), "onJoin"));
    Ref<FactionJinxiang> incense = t.onScene<FactionJinxiang>();
    ASSERT_TRUE(incense);
    // All three buttons share one handler, so what tells the offerings apart is the type each one
    // sends.
    std::vector<Ref<Node>> buttons = incense->connectedControls("onSure");
    ASSERT_EQ(buttons.size(), 3u);
    std::vector<int> types;
    for (const Ref<Node>& button : buttons) {
        ASSERT_TRUE(activateControl(*button));
        // The -1 default makes a request without a type fail below instead of passing for offering
        // 0.
        types.push_back(t.w.net().lastRequest(15)["type"].asInt(-1));
    }
    // Sorted because the order in which the controls are listed does not matter, only that each
    // type is sent once.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<int>{0, 1, 2}));

    t.w.net().replyToLast(15, refused("今日已进香"));
    EXPECT_EQ(t.w.kit().lastToast(), "今日已进香");
    // Neither a refusal nor a success closes the dialog, so another offering can follow at once.
    EXPECT_TRUE(incense->getParent());
    ASSERT_TRUE(activateControl(*buttons[0]));
    t.w.net().replyToLast(15, ok("进香成功，帮派声望+10"));
    EXPECT_EQ(t.w.kit().lastToast(), "进香成功，帮派声望+10");
    EXPECT_TRUE(incense->getParent());

    // A reply after the dialog closed (and went) leaves it alone.
    ASSERT_TRUE(activateControl(*buttons[1]));
    ASSERT_TRUE(t.w.kit().press(*incense, "onExit"));
    EXPECT_FALSE(incense->getParent());
    // The buttons and the test's own reference would keep nodes alive, so both are dropped first.
    // If the weak reference has then expired, the request still waiting for its reply does not own
    // the dialog.
    const WeakRef<FactionJinxiang> gone = incense;
    buttons.clear();
    incense.reset();
    EXPECT_TRUE(gone.expired());
    // Counted before the late reply, so an unchanged count shows that the reply brought up no
    // toast.
    const size_t toasts = t.w.kit().toasts().size();
    t.w.net().replyToLast(15, ok("进香成功"));
    EXPECT_EQ(t.w.kit().toasts().size(), toasts);
}

TEST(FactionActivities, TheRivalListIsAskedAtEveryOpeningAndPlacesItsRows) {
    // Three rows fit the view and keep its height of 265; eight need 8 × 53 = 424 and have to
    // scroll.
    const struct {
        size_t rows;
        double height;
    } cases[] = {{3, 265}, {8, 424}};
    for (const auto& c : cases) {
        ActivityTab t;
        const Ref<FactionBaishanmen> list = t.openRivals(c.rows);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->getZOrder(), 15);
        EXPECT_FALSE(t.tab->row(2)->warnShown());
        ASSERT_EQ(list->cells().size(), c.rows);
        EXPECT_DOUBLE_EQ(list->view()->getContentSize().height, c.height);
        EXPECT_DOUBLE_EQ(list->view()->getViewSize().height, 265);
        // The first row is 20 below the content's top and the third two rows of 53 lower. With
        // eight rows that is 404 and 298, with three rows 245 and 139.
        EXPECT_DOUBLE_EQ(list->cells()[0]->getPositionY(), c.height - 20);
        EXPECT_DOUBLE_EQ(list->cells()[2]->getPositionY(), c.height - 20 - 2 * 53);
        const Ref<FactionBaishanmenCell> second = list->cells()[1];
        EXPECT_EQ(labelText(second->getNode("name")), "2");
        EXPECT_EQ(labelText(second->getNode("faction")), "帮派2");
        EXPECT_EQ(labelText(second->getNode("level")), "4");
        EXPECT_EQ(labelText(second->getNode("count")), "12");
        // The first row's top shows.
        EXPECT_DOUBLE_EQ(list->view()->getContentOffset().y, 265 - c.height);

        ASSERT_TRUE(t.w.kit().press(*list, "onExit"));
        ASSERT_TRUE(t.w.kit().press(*t.tab->row(2), "onJoin"));
        // One request for each opening: the rows of the first list are not reused for the second.
        EXPECT_EQ(t.w.count(230), 2);
    }
}

TEST(FactionActivities, ARefusedListStaysEmptyAndFightDoesNothing) {
    ActivityTab t;
    ASSERT_TRUE(t.w.kit().press(*t.tab->row(2), "onJoin"));
    const Ref<FactionBaishanmen> list = t.onScene<FactionBaishanmen>();
    ASSERT_TRUE(list);
    t.w.net().replyToLast(230, refused("今日拜山门次数已用完"));
    EXPECT_EQ(t.w.kit().lastToast(), "今日拜山门次数已用完");
    EXPECT_TRUE(list->cells().empty());
    // The press itself must succeed, so the button is still connected; nothing follows because no
    // row can be marked in an empty list.
    ASSERT_TRUE(t.w.kit().press(*list, "onFight"));
    EXPECT_FALSE(EngineKit::findFirst<BronzeReadyFightLayer>(list));
}

// Touches on a rival row, in world points from a point of the row's own coordinates.
struct RowTouch {
    // Both members are references, so the caller has to keep the row alive while it uses this
    // helper.
    EngineKit& kit;
    const FactionBaishanmenCell& row;
    // Converted anew at each call, so the point follows a row that has moved between two touches.
    Point world(double x, double y) const { return row.convertToWorldSpace({x, y}); }
    void began(double x, double y) { const Point p = world(x, y); kit.touchBegan(p.x, p.y); }
    void moved(double x, double y) { const Point p = world(x, y); kit.touchMoved(p.x, p.y); }
    void ended(double x, double y) { const Point p = world(x, y); kit.touchEnded(p.x, p.y); }
};

TEST(FactionActivities, ATapMarksARowADragMarksNothingAndTheLastMarkFights) {
    ActivityTab t;
    const Ref<FactionBaishanmen> list = t.openRivals(3);
    ASSERT_TRUE(list && list->cells().size() == 3);
    const Ref<FactionBaishanmenCell> first = list->cells()[0];
    const Ref<FactionBaishanmenCell> second = list->cells()[1];
    ASSERT_TRUE(first->onBar({10, 0}));
    // Just left of the bar no longer counts. The touches below therefore keep x well inside, so
    // that only their vertical distance decides.
    EXPECT_FALSE(first->onBar({-1, 0}));

    // Fight with no row marked: nothing.
    ASSERT_TRUE(t.w.kit().press(*list, "onFight"));
    EXPECT_FALSE(EngineKit::findFirst<BronzeReadyFightLayer>(list));

    // A 16-point drag marks nothing; a 15-point one still taps.
    RowTouch onFirst{t.w.kit(), *first};
    onFirst.began(100, -10);
    // From -10 to 6 is 16 points, one more than a tap allows.
    onFirst.moved(100, 6);
    onFirst.ended(100, 6);
    // marked() is 0 while no row is chosen and otherwise the row's number counted from 1.
    EXPECT_EQ(list->marked(), 0);
    onFirst.began(100, -10);
    // From -10 to 5 is exactly 15 points, so the limit itself still belongs to a tap.
    onFirst.moved(100, 5);
    onFirst.ended(100, 5);
    EXPECT_EQ(list->marked(), 1);
    // The bar fills over time and is full after 1.1 seconds; the check of the second row at 0.5
    // seconds catches it on the way.
    t.w.kit().stepFor(1.1);
    EXPECT_DOUBLE_EQ(first->bar()->getPercentage(), 100);

    // Marking the second row empties the first row's bar; the fight goes to the last mark.
    RowTouch onSecond{t.w.kit(), *second};
    onSecond.began(50, 0);
    onSecond.ended(50, 0);
    EXPECT_EQ(list->marked(), 2);
    // No time has been stepped since the touch, so the old mark is emptied at once and not run
    // back.
    EXPECT_DOUBLE_EQ(first->bar()->getPercentage(), 0);
    t.w.kit().stepFor(0.5);
    EXPECT_GT(second->bar()->getPercentage(), 0);
    EXPECT_LT(second->bar()->getPercentage(), 100);

    ASSERT_TRUE(t.w.kit().press(*list, "onFight"));
    const Ref<BronzeReadyFightLayer> prep = EngineKit::findFirst<BronzeReadyFightLayer>(list);
    ASSERT_TRUE(prep);
    // The preparation must carry both the fight's kind and the rival's name. The name stays in its
    // received GB2312 bytes; the converted display form would not compare equal.
    EXPECT_EQ(prep->getFIGHT(), 231);
    EXPECT_EQ(prep->getFactionName(), gb("帮派2"));  // as received
}

TEST(FactionActivities, ATouchBegunOffTheBarOrReleasedOffItSelectsNothing) {
    ActivityTab t;
    const Ref<FactionBaishanmen> list = t.openRivals(3);
    ASSERT_TRUE(list && list->cells().size() == 3);
    RowTouch onFirst{t.w.kit(), *list->cells()[0]};
    // Taking the bar's own height as the distance puts the point off the bar in either direction
    // without fixing the picture's size here.
    const double below = list->cells()[0]->bar()->getSprite()->getContentSize().height;
    // The first touch starts off the bar and ends on it, the second does the reverse. Each has one
    // valid end, so a tap needs both.
    onFirst.began(100, -below);
    onFirst.ended(100, 0);
    EXPECT_EQ(list->marked(), 0);
    onFirst.began(100, 0);
    onFirst.ended(100, below);
    EXPECT_EQ(list->marked(), 0);
}

// The result dialog as the fight result road makes it, over a scene of its own.
struct ResultWorld {
    ResultWorld() : w(true) {
        registerFactionActivitiesOpeners();
        // The effects log belongs to a singleton shared by the tests. Clearing it lets a test
        // compare the whole list with the single sound of its own dialog.
        MusicFactory::getInstance().clearEffects();
    }
    Ref<FactionFightResult> show(const std::string& record) {
        // The dialog is made through the opener for its entry, which works only after the
        // registration in the constructor.
        EXPECT_TRUE(openScreen(entryopen::FactionFightResult, 0, kNoTag, json(record)));
        return EngineKit::findFirst<FactionFightResult>(w.kit().scene());
    }
    // A missing node counts as not shown, so a true result proves both that the node exists and
    // that it is visible.
    static bool shown(const FactionFightResult& d, const char* member) {
        const Ref<Node> node = d.getNode(member);
        return node && node->isVisible();
    }
    FactionWorld w;
};

// The three loot amounts differ, so a value on the wrong label shows. Health 450 of 600 gives the
// bar its 75 percent.
constexpr const char* kWon =
    R"({"fType": 2, "win": 1, "health": 450, "maxHealth": 600, "star": 3,
        "totalLoot": {"exploit": 12, "money": 3000, "prestige": 25}})";
// The loot matches the won record, so what the dialog hides here follows from the loss and not
// from empty amounts.
constexpr const char* kLost =
    R"({"fType": 2, "win": 0, "health": 0, "maxHealth": 600, "star": 0,
        "totalLoot": {"exploit": 12, "money": 3000, "prestige": 25}})";

TEST(FactionFightResults, AWonFightShowsTheRunSoFarAndGoOnWaitsForTheServer) {
    ResultWorld r;
    const Ref<FactionFightResult> dialog = r.show(kWon);
    ASSERT_TRUE(dialog);
    // Showing a result raises the run's count by one, here from 0 to 1, and the dialog's counter
    // shows the raised value.
    EXPECT_EQ(GlobalData::getInstance().getBaiShanMenCount(), 1);
    EXPECT_EQ(labelText(dialog->getNode("gongxian")), "12");
    EXPECT_EQ(labelText(dialog->getNode("shengwang")), "25");
    EXPECT_EQ(labelText(dialog->getNode("money")), "3000");
    EXPECT_EQ(labelText(dialog->getNode("level")), "LV.20");
    for (const char* member : {"goOnBtn", "infoTxt", "hpPic", "headSp"}) EXPECT_TRUE(r.shown(*dialog, member)) << member;
    ASSERT_TRUE(dialog->counter());
    EXPECT_EQ(dialog->counter()->getString(), "1");
    EXPECT_EQ(dialog->counter()->getCharMapFile(), "common/txt_num8.png");
    EXPECT_DOUBLE_EQ(dialog->counter()->getItemWidth(), 47);
    EXPECT_DOUBLE_EQ(dialog->counter()->getItemHeight(), 68);
    // The picture's cells start at '0', so a digit picks its cell by its distance from '0': '3' is
    // the fourth cell.
    EXPECT_EQ(dialog->counter()->getStartCharMap(), '0');
    EXPECT_EQ(MusicFactory::getInstance().effects(), std::vector<std::string>{"win"});
    // The health bar runs up to its value, so time is stepped past the end before it is read.
    r.w.kit().stepFor(1.1);
    // The bar is found as the child with tag 1 of hpPic; the lost fight uses the same lookup to
    // show that none was made.
    const auto bar = std::dynamic_pointer_cast<ProgressTimer>(dialog->getNode("hpPic")->getChildByTag(1));
    ASSERT_TRUE(bar);
    EXPECT_DOUBLE_EQ(bar->getPercentage(), 75);

    // A refused go on keeps the dialog, shows the server's text and leaves stop there.
    ASSERT_TRUE(r.w.kit().press(*dialog, "onGo"));
    // The request has gone out and the dialog waits: it is the reply's result, not the press, that
    // decides whether it closes.
    EXPECT_EQ(r.w.count(232), 1);
    r.w.net().replyToLast(232, refused("今日拜山门次数已用完"));
    EXPECT_EQ(r.w.kit().lastToast(), "今日拜山门次数已用完");
    EXPECT_TRUE(dialog->getParent());
    EXPECT_TRUE(r.w.kit().isConnected(*dialog, "onOver"));
    // An accepted one removes it; the next fight comes as fight records.
    ASSERT_TRUE(r.w.kit().press(*dialog, "onGo"));
    r.w.net().replyToLast(232, ok());
    EXPECT_FALSE(dialog->getParent());
    // Going on does not touch the count; it rises only when the next result is shown.
    EXPECT_EQ(GlobalData::getInstance().getBaiShanMenCount(), 1);
}

TEST(FactionFightResults, ALostSecondFightKeepsOnlyContributionPrestigeStarsAndStop) {
    ResultWorld r;
    // Set before the dialog opens, because opening adds one: 1 becomes the 2 that the counter
    // shows.
    GlobalData::getInstance().setBaiShanMenCount(1);
    const Ref<FactionFightResult> dialog = r.show(kLost);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->counter()->getString(), "2");
    for (const char* member : {"goOnBtn", "headBg", "moneyPic", "money", "level", "headSp", "hpTxt", "hpPic",
                               "expPic", "infoTxt"}) {
        EXPECT_FALSE(r.shown(*dialog, member)) << member;
    }
    for (const char* member : {"gongxian", "shengwang", "star1"}) EXPECT_TRUE(r.shown(*dialog, member)) << member;
    EXPECT_FALSE(dialog->getNode("hpPic")->getChildByTag(1)) << "no health bar after a loss";
    EXPECT_FALSE(EngineKit::findFirst<FightDefeatBtn>(dialog)) << "no defeat advice";
    EXPECT_EQ(MusicFactory::getInstance().effects(), std::vector<std::string>{"fail"});

    // Stop ends the run even on a failing reply and returns with the record's kind.
    ASSERT_TRUE(r.w.kit().press(*dialog, "onOver"));
    EXPECT_EQ(r.w.count(233), 1);
    EXPECT_TRUE(dialog->getParent()) << "stop waits for its reply";
    r.w.net().replyToLast(233, refused("x"));
    // Unlike going on, stopping does not depend on the result: the count is reset and the dialog
    // removed even on a refusal. A count left over would carry into the next run.
    EXPECT_EQ(GlobalData::getInstance().getBaiShanMenCount(), 0);
    EXPECT_FALSE(dialog->getParent());
    // The 2 is the record's fType. Comparing the whole list also shows that the return happens
    // exactly once.
    EXPECT_EQ(CityScene::getCityScene().returnCodes(), std::vector<int>{2});
}

TEST(FactionFightResults, TheFifthResultOrLaterOffersNoGoOnEvenAfterAWin) {
    // A count of 3 shows the fourth result, which may go on; 4 shows the fifth, which may not. The
    // 6 shows the seventh and proves that the limit holds beyond five, not just at it.
    const struct {
        int before;
        bool goOn;
    } cases[] = {{3, true}, {4, false}, {6, false}};
    for (const auto& c : cases) {
        ResultWorld r;
        GlobalData::getInstance().setBaiShanMenCount(c.before);
        const Ref<FactionFightResult> dialog = r.show(kWon);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->counter()->getString(), std::to_string(c.before + 1));
        EXPECT_EQ(r.shown(*dialog, "goOnBtn"), c.goOn) << c.before;
        EXPECT_EQ(r.shown(*dialog, "infoTxt"), c.goOn) << c.before;
        // A run that is over after a win loses only the button and its hint text; the health
        // picture goes only after a loss.
        EXPECT_TRUE(r.shown(*dialog, "hpPic"));
    }
}

TEST(FactionFightResults, BadNumbersKeepTheBarAndStarsInRange) {
    // A maximum of 0 gives 0 percent instead of a division by zero, and 900 of 600 would be 150
    // but stops at 100. Stars are held between 0 and 3, so 7 lights three and -2 none. Text for
    // health and an array for the loot read as 0.
    const struct {
        const char* record;
        double percent;
        int lit;
    } cases[] = {
        {R"({"fType": 2, "win": 1, "health": 300, "maxHealth": 0, "star": 7})", 0, 3},
        {R"({"fType": 2, "win": 1, "health": 900, "maxHealth": 600, "star": -2})", 100, 0},
        {R"({"fType": 2, "win": 1, "health": "a", "totalLoot": [1]})", 0, 0},
    };
    for (const auto& c : cases) {
        ResultWorld r;
        const Ref<FactionFightResult> dialog = r.show(c.record);
        ASSERT_TRUE(dialog);
        // Without this step the bar would be read before its run has ended, and the expected 100
        // could not be told from a partial fill.
        r.w.kit().stepFor(1.1);
        const auto bar = std::dynamic_pointer_cast<ProgressTimer>(dialog->getNode("hpPic")->getChildByTag(1));
        ASSERT_TRUE(bar) << c.record;
        EXPECT_DOUBLE_EQ(bar->getPercentage(), c.percent) << c.record;
        int lit = 0;
        for (int i = 1; i <= dialog->starSpriteCount(); ++i) {
            // A star is lit when it displays the star2.png frame; the bool adds 1 or 0 to the sum.
            lit += dialog->getNodeAs<Sprite>("star" + std::to_string(i))->isFrameDisplayed("star2.png");
        }
        EXPECT_EQ(lit, c.lit) << c.record;
        EXPECT_EQ(labelText(dialog->getNode("gongxian")), "0");
    }
}

// The events tab of a member's window.
struct EventTab {
    // Pressing the events tab sends request 215, which is left unanswered so that each test can
    // script its own log. The press comes after the info reply, as with the activities tab.
    EventTab() : w(true) {
        registerFactionActivitiesOpeners();
        shell = w.open();
        w.answerInfo(infoReply(9));
        EXPECT_TRUE(w.kit().press(*shell, "onEvent"));
        tab = std::dynamic_pointer_cast<FactionEventLayer>(shell->page(4));
        EXPECT_TRUE(tab);
    }
    FactionWorld w;
    Ref<FactionMainLayer> shell;
    Ref<FactionEventLayer> tab;
};

// Dates and texts are encoded as the server sends them, and the entries keep the order given,
// which is also the order of the rows.
Value events(const std::vector<std::pair<std::string, std::string>>& entries) {
    Value list = Value::array();
    for (const auto& [date, text] : entries) list.append(Value::object().set("strDate", gb(date)).set("cont", gb(text)));
    return ok().set("events", list);
}

TEST(FactionEvents, OneShortEntryStandsAtTheTopOfTheInsetView) {
    EventTab t;
    // Opening the tab is enough to ask for the log; no reply has been given yet.
    EXPECT_EQ(t.w.count(215), 1);
    const Size view = t.tab->view()->getViewSize();
    const Size area = t.tab->getNode("viewBg")->getContentSize();
    // The view is 40 smaller than its background in each direction.
    EXPECT_DOUBLE_EQ(view.width, area.width - 40);
    EXPECT_DOUBLE_EQ(view.height, area.height - 40);
    t.w.net().replyToLast(215, events({{"12-26 10:00", "逍遥子进香一次"}}));
    ASSERT_EQ(t.tab->entries().size(), 1u);
    const FactionEventLayer::Entry& entry = t.tab->entries()[0];
    EXPECT_EQ(entry.date->getString(), "12-26 10:00:");
    EXPECT_EQ(entry.text->getString(), "逍遥子进香一次");
    // One line needs far less than the view, but the content never shrinks below it; otherwise the
    // entry would not stand at the view's top.
    EXPECT_DOUBLE_EQ(t.tab->view()->getContentSize().height, view.height);
    EXPECT_DOUBLE_EQ(entry.text->getPositionY(), view.height);
    // The date is placed 21 lower than its text although both belong to one entry, so the two y
    // values must not be expected to match.
    EXPECT_DOUBLE_EQ(entry.date->getPositionY(), view.height - 21);
    // The text starts where the date ends, so its x depends on the measured width of the date,
    // colon included.
    EXPECT_DOUBLE_EQ(entry.text->getPositionX(), entry.date->getContentSize().width);
    EXPECT_DOUBLE_EQ(entry.text->getDimensions().width, view.width - 120);

    // The tab is asked once per window.
    ASSERT_TRUE(t.w.kit().press(*t.shell, "onFirstPaper"));
    ASSERT_TRUE(t.w.kit().press(*t.shell, "onEvent"));
    // Going to another tab and back keeps the page and its entries, so the count stays at one.
    EXPECT_EQ(t.w.count(215), 1);
}

TEST(FactionEvents, ALongLogGrowsTheContentAndShowsItsTopAnEmptyOrRefusedOneStaysEmpty) {
    {
        // Each case has its own block, so its window and connection are gone before the next case
        // builds new ones.
        EventTab t;
        std::vector<std::pair<std::string, std::string>> many;
        for (int i = 0; i < 30; ++i) many.push_back({"12-26", std::string(120, 'x')});
        t.w.net().replyToLast(215, events(many));
        ASSERT_EQ(t.tab->entries().size(), 30u);
        double total = 0;
        // The heights are measured from the labels, since how the text wraps depends on the font
        // and the view's width.
        for (const auto& entry : t.tab->entries()) total += entry.text->getHeight();
        // Thirty entries have 29 gaps of 10 between them, with none after the last.
        total += 29 * 10;
        const double content = t.tab->view()->getContentSize().height;
        // Checked first, because with a log shorter than the view the content would equal the
        // view's height and the comparison below would not test growth.
        ASSERT_GT(total, t.tab->view()->getViewSize().height);
        EXPECT_DOUBLE_EQ(content, total);
        EXPECT_DOUBLE_EQ(t.tab->entries()[0].text->getPositionY(), content);
        EXPECT_GT(t.tab->entries()[0].text->getPositionY(), t.tab->entries()[1].text->getPositionY());
        // The offset is negative by the part that does not fit, which lines up the content's top
        // with the view's top so that the first entry is seen first.
        EXPECT_DOUBLE_EQ(t.tab->view()->getContentOffset().y, t.tab->view()->getViewSize().height - content);
    }
    {
        EventTab t;
        // An accepted reply with an empty list, unlike the refusal below, which has no events
        // member at all; both leave the tab without entries.
        t.w.net().replyToLast(215, events({}));
        EXPECT_TRUE(t.tab->entries().empty());
    }
    {
        EventTab t;
        t.w.net().replyToLast(215, refused("你还没有加入帮会"));
        EXPECT_EQ(t.w.kit().lastToast(), "你还没有加入帮会");
        EXPECT_TRUE(t.tab->entries().empty());
    }
}

}  // namespace
}  // namespace vek
