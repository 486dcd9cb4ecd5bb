// The daily helper opened by the real hub's daily-helper button on a scripted game connection:
// its tabs, the events grid and join, the task list with its claims, slide-outs and go-tos.
// The screens the joins and go-tos lead to are recorded; the hub is the real one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/TaskTrace.h"
#include "core/host/UtilTools.h"
#include "host/engine/ControlButton.h"
#include "host/engine/Label.h"
#include "host/engine/MenuItem.h"
#include "host/engine/ScrollView.h"
#include "host/engine/Sprite.h"
#include "huodong/DailyActivity.h"
#include "huodong/DailyModule.h"
#include "huodong/EatCell.h"
#include "huodong/MeiriCell.h"
#include "huodong/MeiriLayer.h"
#include "huodong/RichangLayer.h"
#include "huodong/SelectAnimation.h"
#include "huodong/TimeLimitsLayer.h"
#include "hub/HubWorld.h"

namespace vek {
namespace {

using testkit::EngineKit;

// The hub hides its buttons by moving their container 640 down, so the tests compare its position
// instead of a visibility flag.
const Point kShown{0, 0};
const Point kHidden{0, -640};

// The scripted server sends its texts in GB2312, while the expectations are UTF-8 literals, so a
// label matches only if the client converted the text.
Value gbText(const std::string& utf8) { return Value(UtilTools::UTF8ToGB2312(utf8)); }

Value event(int type, const std::string& name = "事件") {
    return Value::object()
        .set("icon", "hd_" + std::to_string(type))
        .set("name", gbText(name))
        .set("desp", gbText("说明"))
        .set("present", gbText("奖励"))
        .set("type", type);
}

// The two counts decide what the row's button does: 3 of 3 offers a claim, 1 of 2 offers a go-to.
Value task(int type, int got, int need, int exp = 500, int money = 2000) {
    return Value::object()
        .set("icon", "rw")
        .set("name", gbText("任务"))
        .set("desp", gbText("说明"))
        .set("got", got)
        .set("need", need)
        .set("exp", exp)
        .set("money", money)
        .set("type", type);
}

// With the defaults the task list holds just a claimable meal row; no sweep tickets and no month
// card are added.
struct Reply {
    std::vector<Value> events;
    std::vector<Value> tasks;
    int mealState = 1;
    int sweepNum = 0;
    int sweepState = 0;
    bool monthCard = false;

    // The lists are sent even when empty, and the sweep entry is sent even with num 0, which
    // yields no row. Members that are absent or of the wrong type are tried in the last test.
    Value build() const {
        Value daily1 = Value::array();
        for (const Value& e : events) daily1.append(e);
        Value daily2 = Value::array();
        for (const Value& t : tasks) daily2.append(t);
        return Value::object()
            .set("result", 0)
            .set("daily1", daily1)
            .set("daily2", daily2)
            .set("getEnergy", Value::object().set("name", gbText("午餐")).set("msg", gbText("体力")).set("energy", 50).set("state", mealState))
            .set("drawSaoDangJue", Value::object().set("num", sweepNum).set("state", sweepState).set("name", gbText("扫荡卷")))
            .set("monthCard", monthCard);
    }
};

Value ok() { return Value::object().set("result", 0); }

class DailyWorld : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"MineLayer", "BronzeMainLayer", "ArenaMainLayer", "TopListLayer"}) {
            const std::string opener = name;
            // The opener name is captured by value because the callback runs long after this loop
            // pass has ended.
            registerOpener(opener, [this, opener](const Args& args) { extra.push_back({opener, args}); });
        }
        registerDailyOpeners();
        hub = world.enterCity();
        ASSERT_TRUE(hub);
        // Tests count opened windows, so the record must start empty after the hub has been
        // entered.
        world.clearOpened();
    }

    // Opens the helper through the hub's button and answers its request. The ready count has to
    // arrive before the reply, because the reply is what builds the first tab and a nonzero count
    // selects the task list.
    Ref<DailyActivity> open(const Reply& reply, int ready = 0) {
        world.net().push("g.drawCanReceiveNum", Value(ready));
        hub->onSmallHelper();
        Ref<DailyActivity> window = EngineKit::findFirst<DailyActivity>(world.kit().scene());
        EXPECT_TRUE(window);
        EXPECT_TRUE(world.net().replyToLast(DailyActivity::CMD, reply.build()));
        return window;
    }
    Point buttons() { return hub->getNode("allBtnNd")->getPosition(); }
    // The screen a join or go-to opened, by name, from either recorder.
    std::vector<std::pair<std::string, Args>> openedScreens() {
        std::vector<std::pair<std::string, Args>> out;
        for (const hubtest::OpenedWindow& w : world.opened()) out.push_back({w.name, w.args});
        for (const auto& e : extra) out.push_back(e);
        return out;
    }
    // Counts over the whole connection, not since the last clearOpened, so a test that opens three
    // helpers sees three requests.
    int sent(int cmd) {
        int n = 0;
        for (const Value& r : world.net().requests()) n += r["cmd"].asInt() == cmd;
        return n;
    }
    static Ref<MeiriLayer> tasksTab(DailyActivity& window) { return window.mrLayer(); }
    // Gives null both for an empty slot and for a row of the other cell class, so one check covers
    // presence and type.
    template <class Cell>
    static Ref<Cell> rowAt(MeiriLayer& tab, int slot) {
        return std::dynamic_pointer_cast<Cell>(tab.row(slot));
    }
    // A missing cell or button gives a marker text, so the comparison fails readably instead of
    // following a null pointer.
    static std::string title(const Ref<Node>& cell) {
        auto screen = std::dynamic_pointer_cast<LayoutScreen>(cell);
        auto button = screen ? screen->getNodeAs<ControlButton>("btnTitle") : nullptr;
        return button ? button->getTitle() : "<none>";
    }

    // Being declared first, the world is destroyed last, after the hub reference and the recorded
    // screens are gone.
    hubtest::HubWorld world;
    Ref<MainUILayer> hub;
    std::vector<std::pair<std::string, Args>> extra;
};

TEST_F(DailyWorld, TheFirstTabFollowsTheReadyRewardsAndTheGuide) {
    Reply reply;
    reply.events = {event(11)};
    reply.tasks = {task(13, 5, 5)};
    // One ready reward brings up the task list; the events layer is not created until its tab is
    // wanted.
    Ref<DailyActivity> first = open(reply, 1);
    EXPECT_EQ(buttons(), kHidden);
    EXPECT_TRUE(first->mrLayer());
    EXPECT_FALSE(first->rcLayer());
    EXPECT_FALSE(first->getNodeAs<MenuItem>("meiriBtn")->isEnabled());
    // The reply has no timeLimits member, so the button for that tab stays out of sight.
    EXPECT_FALSE(first->getNodeAs<MenuItem>("timeBtn")->isVisible());
    first->onExit();
    EXPECT_EQ(buttons(), kShown);

    // An active guide outweighs the ready reward: the count is still 1, but the events tab comes
    // first.
    shareVekMgr().setGuideState(true, 1);
    Ref<DailyActivity> guided = open(reply, 1);
    EXPECT_TRUE(guided->rcLayer());
    EXPECT_FALSE(guided->mrLayer());
    guided->onExit();
    // This state is shared beyond the window. Left on, it could be the reason for the next events
    // tab, which is meant to follow from the count of 0.
    shareVekMgr().setGuideState(false, 0);

    Ref<DailyActivity> none = open(reply, 0);
    EXPECT_TRUE(none->rcLayer());
    // Switching keeps both layers: the hidden one is parked out of view.
    none->onMeiri();
    ASSERT_TRUE(none->mrLayer());
    EXPECT_FALSE(none->rcLayer()->isVisible());
    EXPECT_EQ(none->rcLayer()->getPosition(), DailyActivity::kParked);
    // Holding the layer lets the test prove by identity that switching back reuses it instead of
    // building another.
    const Ref<RichangLayer> events = none->rcLayer();
    none->onRichang();
    EXPECT_EQ(none->rcLayer(), events);
    EXPECT_EQ(none->rcLayer()->getPosition(), kShown);
    EXPECT_FALSE(none->mrLayer()->isVisible());
    EXPECT_EQ(sent(DailyActivity::CMD), 3) << "switching tabs asks nothing";
}

TEST_F(DailyWorld, TabPressesBeforeTheReplyDoNothing) {
    hub->onSmallHelper();
    Ref<DailyActivity> window = EngineKit::findFirst<DailyActivity>(world.kit().scene());
    ASSERT_TRUE(window);
    // The default of -1 separates a request without isMust from one that sends 0.
    EXPECT_EQ(world.net().lastRequest(DailyActivity::CMD)["isMust"].asInt(-1), 0);
    // Both tabs are built from the reply's data, so a press before it arrives must create neither
    // layer.
    window->onMeiri();
    window->onRichang();
    EXPECT_FALSE(window->mrLayer());
    EXPECT_FALSE(window->rcLayer());
}

TEST_F(DailyWorld, TheEventsGridPlacesNineIconsAndSelectsTheFirst) {
    Reply reply;
    for (int i = 0; i < 9; ++i) reply.events.push_back(event(11, "事件" + std::to_string(i + 1)));
    Ref<DailyActivity> window = open(reply);
    Ref<RichangLayer> tab = window->rcLayer();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->selected(), 1);
    EXPECT_EQ(tab->mark()->getPosition(), (Point{170, 420}));
    EXPECT_EQ(tab->getNodeAs<Label>("huodongName")->getString(), "事件1");
    auto grid = tab->getChildByTag(RichangLayer::kGridTag);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->getChildren().size(), 9u);
    // The ninth icon starts a row of its own: the same x as the first, and 420 - 240 = 180 lower.
    EXPECT_EQ(grid->getChildByTag(9)->getPosition(), (Point{170, 240}));
    // A real tap on the ninth icon selects it.
    world.kit().tapNode(*grid->getChildByTag(9));
    EXPECT_EQ(tab->selected(), 9);
    EXPECT_EQ(tab->mark()->getPosition(), (Point{170, 240}));
    EXPECT_EQ(tab->getNodeAs<Label>("huodongName")->getString(), "事件9");
    const Ref<Node> reward = tab->getNode("jiangli");
    // Selecting another event must replace the reward text; one child left shows the old one was
    // removed.
    ASSERT_EQ(reward->getChildren().size(), 1u) << "the old reward text is gone";
    // One description box at a time, centred on the layout's description label.
    int boxes = 0;
    for (const Ref<Node>& child : tab->getChildren()) boxes += child->getTag() == RichangLayer::kDescTag;
    EXPECT_EQ(boxes, 1);
    const Point label = tab->getNode("miaoshu")->getPosition();
    // Taking off 145 and 90 centres a box of 290 by 180 that is placed by its corner.
    EXPECT_EQ(tab->descriptionBox()->getPosition(), (Point{label.x - 145, label.y - 90}));
    EXPECT_FALSE(tab->descriptionBox()->isTouchEnabled());
}

TEST_F(DailyWorld, AnEmptyGridParksTheMarkAndTheJoinDoesNothing) {
    Ref<DailyActivity> window = open(Reply{});
    Ref<RichangLayer> tab = window->rcLayer();
    ASSERT_TRUE(tab);
    // Selection counts from 1, which leaves 0 to mean that nothing is selected.
    EXPECT_EQ(tab->selected(), 0);
    EXPECT_EQ(tab->mark()->getPosition(), RichangLayer::kMarkParked);
    EXPECT_EQ(tab->getNodeAs<Label>("huodongName")->getString(), "日常活动");
    tab->onCanjia();
    // With no event selected the join leaves the helper open, unlike a selected event of an
    // unknown type, which closes it.
    EXPECT_TRUE(window->getParent());
    EXPECT_TRUE(openedScreens().empty());
}

TEST_F(DailyWorld, EveryJoinOpensItsModeClosesTheHelperAndLeavesTheButtonsHidden) {
    const std::vector<std::pair<int, std::string>> joins = {
        {23, "MineLayer"}, {25, "BronzeMainLayer"}, {18, "TopListLayer"}, {11, "ArenaMainLayer"}, {14, "WudouLayer"}};
    for (const auto& [type, opener] : joins) {
        SCOPED_TRACE(type);
        // Both recorders are emptied for each type, otherwise the previous pass's screen would
        // break the count of one.
        world.clearOpened();
        extra.clear();
        Reply reply;
        reply.events = {event(type)};
        Ref<DailyActivity> window = open(reply);
        window->rcLayer()->onCanjia();
        EXPECT_FALSE(window->getParent());
        const auto screens = openedScreens();
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(screens[0].first, opener);
        EXPECT_EQ(screens[0].second.integer(1), 11);
        // The default of -7 would show up if the second argument were missing, so the test proves
        // kNoTag was really passed.
        EXPECT_EQ(screens[0].second.integer(2, -7), kNoTag);
        EXPECT_EQ(buttons(), kHidden);
    }
}

TEST_F(DailyWorld, AJoinOfAnUnknownTypeClosesWithTheButtonsShown) {
    Reply reply;
    reply.events = {event(99)};
    Ref<DailyActivity> window = open(reply);
    window->rcLayer()->onCanjia();
    EXPECT_FALSE(window->getParent());
    EXPECT_TRUE(openedScreens().empty());
    // No screen took the helper's place, so the hub buttons have to come back.
    EXPECT_EQ(buttons(), kShown);
}

TEST_F(DailyWorld, TheTimeLimitedTabJoinsOnlyTheContestWithoutHidingFirst) {
    Reply reply;
    Value built = reply.build();
    // The time-limited events are added to the built reply by hand, which is why this test
    // delivers it itself instead of calling open. Both helpers below get the same reply.
    built.set("timeLimits", Value::array().append(event(14, "限时")).append(event(11)));
    hub->onSmallHelper();
    Ref<DailyActivity> window = EngineKit::findFirst<DailyActivity>(world.kit().scene());
    ASSERT_TRUE(world.net().replyToLast(DailyActivity::CMD, built));
    ASSERT_EQ(window->timeLimit()->getSize(), 2);
    Ref<TimeLimitsLayer> tab = TimeLimitsLayer::create();
    // The layer takes its events from the window, whose reply must therefore have arrived before
    // this call.
    tab->initLayer(*window);
    window->addChild(tab);
    EXPECT_STREQ(tab->mark()->kind(), "SelectAnimation2");
    const Ref<Node> firstIcon = tab->getChildByTag(RichangLayer::kGridTag)->getChildByTag(1);
    const std::vector<std::string> texts = EngineKit::texts(firstIcon);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "限时"), texts.end()) << "the name under the icon";
    // Type 11 is no join of this tab: nothing opens and the helper closes.
    tab->updataRight(2);
    hub->showAllBtn();
    tab->onCanjia();
    EXPECT_TRUE(openedScreens().empty());
    EXPECT_FALSE(window->getParent());

    Ref<DailyActivity> second = EngineKit::findFirst<DailyActivity>(world.kit().scene());
    hub->onSmallHelper();
    // The first helper has left the scene, so the search now finds the newly opened one.
    second = EngineKit::findFirst<DailyActivity>(world.kit().scene());
    ASSERT_TRUE(world.net().replyToLast(DailyActivity::CMD, built));
    Ref<TimeLimitsLayer> contest = TimeLimitsLayer::create();
    contest->initLayer(*second);
    second->addChild(contest);
    // Nothing is selected by hand here: the first event, type 14, is the initial choice and leads
    // to the contest.
    contest->onCanjia();
    ASSERT_EQ(world.openedNames(), (std::vector<std::string>{"WudouLayer"}));
    EXPECT_EQ(buttons(), kHidden);
}

TEST_F(DailyWorld, EveryGoToClosesTheHelperThenLeadsWhereItsTypeSays) {
    struct Case {
        int type;
        std::string opener;
        int tag;
        int extraArg;  // -1: none
    };
    // Types 16 and 26 share one screen and tag. Type 24 alone passes a third argument, and since
    // its value is 0, the table marks the others with -1.
    const Case cases[] = {{17, "CanWuLayer", kNoTag, -1},     {16, "WuxueLayer", 100, -1},     {26, "WuxueLayer", 100, -1},
                          {24, "JmWindow", 600, 0},           {12, "QhWindow", 300, -1},       {23, "MineLayer", kNoTag, -1},
                          {25, "BronzeMainLayer", kNoTag, -1}, {11, "ArenaMainLayer", kNoTag, -1}, {14, "WudouLayer", kNoTag, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        world.clearOpened();
        extra.clear();
        Reply reply;
        // Progress of 0 out of 1 makes the row a go-to; a finished task would send a claim
        // instead.
        reply.tasks = {task(c.type, 0, 1)};
        Ref<DailyActivity> window = open(reply, 1);
        // The first task row is added 0.18 s after the tab, so without this step slot 1 would
        // still be empty.
        world.kit().step(0.2);
        Ref<MeiriCell> row = rowAt<MeiriCell>(*tasksTab(*window), 1);
        ASSERT_TRUE(row);
        EXPECT_EQ(title(row), "前 往");
        row->onMeiri();
        EXPECT_FALSE(window->getParent());
        const auto screens = openedScreens();
        ASSERT_EQ(screens.size(), 1u);
        EXPECT_EQ(screens[0].first, c.opener);
        EXPECT_EQ(screens[0].second.integer(1), 11);
        EXPECT_EQ(screens[0].second.integer(2, -7), c.tag);
        if (c.extraArg >= 0) {
            EXPECT_EQ(screens[0].second.integer(3, -7), c.extraArg);
        }
        EXPECT_EQ(buttons(), kHidden);
        // A go-to must not claim anything. The count spans the whole test, so 0 here also covers
        // the earlier passes.
        EXPECT_EQ(sent(MeiriCell::GET_CMD), 0);
    }
}

TEST_F(DailyWorld, GoingToAStageTracesItWithTheButtonsShown) {
    // The two stages differ, so the trace shows which of them a type uses: 22 follows nowJYFubenId
    // and 13 follows nowFightFubenId.
    world.player().nowJYFubenId = 10231;
    world.player().nowFightFubenId = 10230;
    for (const auto& [type, stage] : std::vector<std::pair<int, int>>{{22, 10231}, {13, 10230}}) {
        world.clearOpened();
        Reply reply;
        reply.tasks = {task(type, 1, 3)};
        Ref<DailyActivity> window = open(reply, 1);
        world.kit().step(0.2);
        rowAt<MeiriCell>(*tasksTab(*window), 1)->onMeiri();
        EXPECT_FALSE(window->getParent());
        // The target lives in a shared instance, so it can still be read after the helper has
        // closed.
        EXPECT_EQ(TaskTrace::getInstance().target(), (TraceTarget{TraceTarget::Kind::Fuben, stage, 0, 0}));
        EXPECT_EQ(buttons(), kShown);
        EXPECT_TRUE(world.openedNames().empty());
    }
}

TEST_F(DailyWorld, TheMoneyBowlGoToIsTheHubsCopperButton) {
    Reply reply;
    // Slots count from the bottom and the first task lies highest, so type 27 is in slot 2 and
    // type 99 in slot 1.
    reply.tasks = {task(27, 0, 1), task(99, 0, 1)};
    Ref<DailyActivity> window = open(reply, 1);
    world.kit().step(0.3);
    rowAt<MeiriCell>(*tasksTab(*window), 2)->onMeiri();
    EXPECT_EQ(world.kit().lastToast(), "此功能暂未开放") << "before quest 1013";
    EXPECT_EQ(buttons(), kShown);

    // With quest 1013 at state 1 the same go-to opens the window instead of showing the toast.
    world.setRole(1013, 1);
    world.clearOpened();
    window = open(reply, 1);
    world.kit().step(0.3);
    rowAt<MeiriCell>(*tasksTab(*window), 2)->onMeiri();
    EXPECT_EQ(world.openedNames(), (std::vector<std::string>{"ZhaoCaiJinBaoLayer"}));
    EXPECT_EQ(buttons(), kShown);

    // A task type outside the table closes the helper and opens nothing.
    world.clearOpened();
    window = open(reply, 1);
    world.kit().step(0.3);
    rowAt<MeiriCell>(*tasksTab(*window), 1)->onMeiri();
    EXPECT_FALSE(window->getParent());
    EXPECT_TRUE(world.openedNames().empty());
    EXPECT_EQ(buttons(), kShown);
}

TEST_F(DailyWorld, TheListStacksTheSpecialRowsAboveTheTasksAddedOneByOne) {
    Reply reply;
    // Three tasks fill slots 3, 2 and 1 in that order; the meal, the sweep tickets and the card
    // follow in slots 4, 5 and 6.
    reply.tasks = {task(11, 3, 3), task(12, 1, 2), task(13, 0, 5)};
    reply.sweepNum = 3;
    reply.monthCard = true;
    Ref<DailyActivity> window = open(reply, 1);
    Ref<MeiriLayer> tab = tasksTab(*window);
    ASSERT_TRUE(tab);
    // Tasks come 0.18, 0.26 and 0.34 s after the tab.
    EXPECT_FALSE(tab->row(3));
    // At 0.19 s the first task has been added and the second, due at 0.26 s, has not. The next
    // step reaches 0.39 s, past the last one.
    world.kit().step(0.19);
    EXPECT_TRUE(tab->row(3));
    EXPECT_FALSE(tab->row(2));
    world.kit().step(0.2);
    for (int slot = 1; slot <= 6; ++slot) {
        ASSERT_TRUE(tab->row(slot)) << slot;
        // Rows are 110 high and placed by their middle: slot 1 is at 55 and slot 6 at 605.
        EXPECT_EQ(tab->row(slot)->getPosition(), (Point{65, 110.0 * slot - 55})) << slot;
    }
    EXPECT_EQ(rowAt<EatCell>(*tab, 4)->rowKind(), 1);
    EXPECT_EQ(rowAt<EatCell>(*tab, 5)->rowKind(), 2);
    Ref<EatCell> card = rowAt<EatCell>(*tab, 6);
    EXPECT_EQ(card->rowKind(), 3);
    // The reply carries only a flag for the card, so the amount of 120 comes from the client.
    EXPECT_EQ(card->getNodeAs<Label>("energyValue")->getString(), "120");
    EXPECT_EQ(card->getNodeAs<Label>("eatName")->getString(), "月卡");
    EXPECT_EQ(card->getNodeAs<Label>("desLabel")->getString(), "点击领取120元宝");
    EXPECT_TRUE(card->hasGlow());
    EXPECT_EQ(title(tab->row(3)), "领 取");
    EXPECT_TRUE(rowAt<MeiriCell>(*tab, 3)->isClaimable());
    EXPECT_EQ(rowAt<MeiriCell>(*tab, 2)->getNodeAs<Label>("meiriNum")->getString(), "1/2");
    EXPECT_EQ(title(tab->row(1)), "前 往");
    // Six rows scroll and first show the top.
    EXPECT_TRUE(tab->list()->isTouchEnabled());
    // The view is 400 high and six rows take 660, so an offset of -260 lines up the top of the
    // content with the top of the view.
    EXPECT_EQ(tab->list()->getContentOffset().y, 400 - 660);
}

TEST_F(DailyWorld, TheMealRowsStates) {
    for (const auto& [state, titleText, enabled, glow] :
         std::vector<std::tuple<int, std::string, bool, bool>>{{0, "时间未到", false, false}, {2, "已 领 取", false, false}, {1, "领 取", true, true}}) {
        Reply reply;
        reply.mealState = state;
        Ref<DailyActivity> window = open(reply, 1);
        // The meal row is present without stepping the clock, since the delay applies to task
        // rows. With no tasks it sits in slot 1.
        Ref<EatCell> meal = rowAt<EatCell>(*tasksTab(*window), 1);
        ASSERT_TRUE(meal);
        EXPECT_EQ(title(meal), titleText);
        EXPECT_EQ(meal->getNodeAs<ControlButton>("btnTitle")->isEnabled(), enabled);
        EXPECT_EQ(meal->hasGlow(), glow);
        // One row of 110 fits the view of 400, so there is nothing to scroll.
        EXPECT_FALSE(tasksTab(*window)->list()->isTouchEnabled());
        window->onExit();
    }
}

TEST_F(DailyWorld, AClaimSlidesTheRowOutOnceAndTheRowsAboveCloseTheGap) {
    // Four rows: the task (slot 1), the meal (2), the sweep tickets (3) and the card (4).
    Reply reply;
    reply.tasks = {task(11, 3, 3, 500, 2000)};
    reply.sweepNum = 3;
    reply.monthCard = true;
    Ref<DailyActivity> window = open(reply, 1);
    world.kit().step(0.2);
    Ref<MeiriLayer> tab = tasksTab(*window);
    EXPECT_TRUE(tab->list()->isTouchEnabled());
    Ref<EatCell> meal = rowAt<EatCell>(*tab, 2);
    meal->onEat();
    // A second press before the answer sends a second request, so two successes will arrive for
    // one row.
    meal->onEat();
    EXPECT_EQ(world.net().lastRequest(EatCell::EAT_CMD).size(), 3u) << "cmd, id and cid only";
    // Request ids run consecutively, so the one before the last belongs to the first press.
    const int first = world.net().lastId(EatCell::EAT_CMD) - 1;
    world.net().reply(first, ok());
    EXPECT_EQ(world.kit().lastToast(), "获得 50 点体力");
    EXPECT_TRUE(tab->isLeaving(2));
    // This success arrives while the row is already sliding out; it must not start another removal
    // or move the rows above twice.
    world.net().replyToLast(EatCell::EAT_CMD, ok());
    EXPECT_EQ(world.kit().toasts().size(), 2u) << "the second success only toasts";
    // The slide-out lasts about 0.2 s, and the row leaves its slot only when it ends. The rows
    // above then need about 0.3 s more to come down.
    world.kit().step(0.21);
    EXPECT_FALSE(tab->row(2));
    EXPECT_EQ(tab->rowsInList(), 3);
    world.kit().step(0.31);
    // Rows keep their slot numbers after a removal and only their positions change: slot 3 now
    // stands at 110 * 2 - 55 = 165.
    EXPECT_EQ(tab->row(3)->getPosition(), (Point{65, 165}));
    EXPECT_EQ(tab->row(4)->getPosition(), (Point{65, 275}));
    EXPECT_EQ(tab->row(1)->getPosition(), (Point{65, 55}));
    // Three left: back to the top, no more scrolling.
    EXPECT_FALSE(tab->list()->isTouchEnabled());
    // Three rows take 330, less than the view of 400, so the offset turns positive and 70 keeps
    // them at the top.
    EXPECT_EQ(tab->list()->getContentOffset().y, 400 - 330);

    // The finished task: its toast names the row's rewards.
    rowAt<MeiriCell>(*tab, 1)->onMeiri();
    EXPECT_EQ(world.net().lastRequest(MeiriCell::GET_CMD)["type"].asInt(), 11);
    world.net().replyToLast(MeiriCell::GET_CMD, ok());
    EXPECT_EQ(world.kit().lastToast(), "获得经验 ： 500  获得铜钱：2000");
    // Long enough for both the slide-out and the closing of the gap.
    world.kit().stepFor(0.6);
    EXPECT_FALSE(tab->row(1));
    // Two rows below slot 3 are gone now, so it stands at 55, where slot 1 began.
    EXPECT_EQ(tab->row(3)->getPosition(), (Point{65, 55}));
    EXPECT_EQ(tab->row(4)->getPosition(), (Point{65, 165}));
}

TEST_F(DailyWorld, TwoOverlappingSlideOutsMoveEachRowOnceForEveryRemovedRowBelow) {
    Reply reply;
    reply.tasks = {task(11, 3, 3), task(12, 2, 2), task(13, 1, 5), task(16, 0, 1)};
    Ref<DailyActivity> window = open(reply, 1);
    world.kit().step(0.5);
    Ref<MeiriLayer> tab = tasksTab(*window);
    // Slots: tasks 4 (slot 1), 3 (2), 2 (3), 1 (4), the meal 5. Claim slots 1 and 3 at once.
    Ref<MeiriCell> low = rowAt<MeiriCell>(*tab, 3);
    Ref<MeiriCell> high = rowAt<MeiriCell>(*tab, 4);
    low->onMeiri();
    high->onMeiri();
    // The later request, from slot 4, is answered first. The answer for slot 3 follows 0.1 s
    // later, while the first slide-out is still running.
    world.net().replyToLast(MeiriCell::GET_CMD, ok());
    world.kit().stepFor(0.1);
    world.net().reply(world.net().lastId(MeiriCell::GET_CMD) - 1, ok());
    world.kit().stepFor(1.0);
    EXPECT_FALSE(tab->row(3));
    EXPECT_FALSE(tab->row(4));
    EXPECT_EQ(tab->row(1)->getPosition(), (Point{65, 55}));
    EXPECT_EQ(tab->row(2)->getPosition(), (Point{65, 165}));
    // Slot 5 began at 495 and drops 110 for each of the two removed rows, ending at 275. Slots 1
    // and 2 lie below both and must not move.
    EXPECT_EQ(tab->row(5)->getPosition(), (Point{65, 275})) << "moved down twice";
    EXPECT_EQ(tab->rowsInList(), 3);
}

TEST_F(DailyWorld, ARefusedClaimToastsTheServersTextAndTheRowStays) {
    Reply reply;
    Ref<DailyActivity> window = open(reply, 1);
    Ref<EatCell> meal = rowAt<EatCell>(*tasksTab(*window), 1);
    meal->onEat();
    world.net().replyToLast(EatCell::EAT_CMD, Value::object().set("result", 1).set("desp", gbText("今日已领取")));
    EXPECT_EQ(world.kit().lastToast(), "今日已领取");
    world.kit().step(0.5);
    // Comparing with the held cell shows that the row was neither removed nor rebuilt.
    EXPECT_EQ(tasksTab(*window)->row(1), meal);
    EXPECT_FALSE(tasksTab(*window)->isLeaving(1));
    // A refusal must leave the row usable, so another press sends a second request.
    meal->onEat();
    EXPECT_EQ(sent(EatCell::EAT_CMD), 2);
}

TEST_F(DailyWorld, AClaimAnsweredAfterTheWindowClosedOnlyToasts) {
    Reply reply;
    reply.monthCard = true;
    Ref<DailyActivity> window = open(reply, 1);
    // Without tasks or sweep tickets the meal is in slot 1 and the card directly above it.
    Ref<EatCell> card = rowAt<EatCell>(*tasksTab(*window), 2);
    card->onEat();
    EXPECT_EQ(world.net().lastRequest(EatCell::MONTHCARD_CMD)["cmd"].asInt(), 293);
    window->onExit();
    // The test gives up its own references before answering, so they cannot keep the window and
    // row alive for the reply handler.
    window.reset();
    card.reset();
    world.net().replyToLast(EatCell::MONTHCARD_CMD, ok());
    EXPECT_EQ(world.kit().lastToast(), "获得 120 元宝");
    world.kit().step(0.5);
    EXPECT_FALSE(EngineKit::findFirst<DailyActivity>(world.kit().scene()));
}

TEST_F(DailyWorld, MissingMembersGiveAnEmptyHelper) {
    hub->onSmallHelper();
    Ref<DailyActivity> window = EngineKit::findFirst<DailyActivity>(world.kit().scene());
    // The count is pushed after the window opened but before its reply, which is early enough to
    // select the task list.
    world.net().push("g.drawCanReceiveNum", Value(2));
    ASSERT_TRUE(world.net().replyToLast(
        DailyActivity::CMD, testkit::json(R"({"result": 3, "daily1": {"a": 1}, "daily2": 7, "getEnergy": [1], "monthCard": 1})")));
    Ref<MeiriLayer> tab = tasksTab(*window);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->slots().rows(), 1) << "the meal row only";
    Ref<EatCell> meal = rowAt<EatCell>(*tab, 1);
    // The meal entry is an array without a state, which gives the same title as state 0.
    EXPECT_EQ(title(meal), "时间未到");
    EXPECT_EQ(window->rcData()->getSize(), 0);
}

}  // namespace
}  // namespace vek
