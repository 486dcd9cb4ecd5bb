/*
 * Checks the quest window and the row used in its list. The window is opened through the tracker's
 * button, fills its row, description, amounts and goods from the quest table, and leaves by the
 * find or the exit button, both of which bring the hub's buttons back. Table changes are made
 * before the city is entered. The row is tested alone on a scene, with raw touches that tell a tap
 * from a drag.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "task/TaskListCell.h"
#include "task/TaskMainLayer.h"
#include "TaskWorld.h"

namespace vek::tasktest {
namespace {

// Goes through the tracker's button as a player would, so the hub's buttons are moved away too;
// the tests that close the window depend on that. The result is null if no window came up.
Ref<TaskMainLayer> openWindow(TaskWorld& world) {
    Ref<TaskLayer> tracker = world.tracker();
    EXPECT_TRUE(world.kit.press(*tracker, "onTask"));
    return testkit::EngineKit::findFirst<TaskMainLayer>(world.kit.scene());
}

std::string labelText(const Ref<Node>& node) {
    auto label = std::dynamic_pointer_cast<Label>(node);
    return label ? label->getString() : std::string("<none>");
}

// Quest 1001 has three goods and the window two slots. Within a slot the children are found by
// tag: 1 is the icon, 2 the name and 3 the amount.
TEST(TaskWindow, ShowsTheQuestRowItsDescriptionAmountsAndTheFirstTwoGoods) {
    TaskWorld world(1001, 0);
    world.enterCity();
    Ref<TaskMainLayer> window = openWindow(world);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->rows().size(), 1u);
    EXPECT_EQ(window->selected(), 1);
    EXPECT_EQ(testkit::EngineKit::texts(window->rows()[0]), std::vector<std::string>{"初入江湖"});
    EXPECT_EQ(window->descLabel()->getString(), "去见村长");

    EXPECT_EQ(labelText(window->getNode("value1")), "+100");
    EXPECT_EQ(labelText(window->getNode("value2")), "+200");
    EXPECT_EQ(labelText(window->getNode("value3")), "+5");

    // Three goods: the first two in the slots, fragments with their "ico_" frame.
    Ref<Node> first = window->getNode("zlp1");
    Ref<Node> second = window->getNode("zlp2");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(std::dynamic_pointer_cast<Sprite>(first->getChildByTag(1))->getDisplayFrameName(), "61.png");
    EXPECT_EQ(labelText(first->getChildByTag(2)), "玄铁");
    EXPECT_EQ(labelText(first->getChildByTag(3)), "x2");
    EXPECT_EQ(labelText(second->getChildByTag(2)), "精钢");
    EXPECT_EQ(labelText(second->getChildByTag(3)), "x1");
    // Gathers the texts of the entire window, so the third goods would be noticed wherever it was
    // drawn, not only in the two slots.
    const std::vector<std::string> shown = testkit::EngineKit::texts(window);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "残页"), shown.end()) << "the third goods is not shown";
}

// Amounts that the quest lacks are written as "+0" and not left blank, whereas goods slots without
// goods are hidden.
TEST(TaskWindow, WithoutGoodsHidesBothSlotsAndShowsPlusZero) {
    TaskWorld world(1002, 0);
    world.enterCity();
    Ref<TaskMainLayer> window = openWindow(world);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->getNode("zlp1")->isVisible());
    EXPECT_FALSE(window->getNode("zlp2")->isVisible());
    EXPECT_EQ(labelText(window->getNode("value1")), "+0");
    EXPECT_EQ(labelText(window->getNode("value2")), "+0");
    EXPECT_EQ(labelText(window->getNode("value3")), "+10");
}

// The content is as high as the label but at least 170, the height of the view. The label hangs
// from the top of the content, and the offset 170 - content brings that top into view: a short
// text gives 0, a label 400 high would give -230.
TEST(TaskWindow, DescriptionSitsAtTheTopAndATallOneScrollsOverItsHeight) {
    for (const auto& [text, tall] : {std::pair{std::string("短"), false}, std::pair{std::string(400, 'a'), true}}) {
        TaskWorld world(1001, 0);
        Value table = json(kTasks);
        table.update("1001", [&](Value& r) { r.set("taskDesc", text); });
        shareMap().setTable("task.data", table);
        world.enterCity();
        Ref<TaskMainLayer> window = openWindow(world);
        ASSERT_TRUE(window);
        const Ref<ScrollView>& area = window->descView();
        const double labelHeight = window->descLabel()->getContentSize().height;
        const double content = area->getContentSize().height;
        EXPECT_EQ(content, tall ? labelHeight : 170.0) << tall;
        // Guards the test data itself: the long text must really be higher than 170 and the short
        // one lower, or the two cases would not cover both branches.
        EXPECT_GT(tall ? labelHeight : 170.0, tall ? 170.0 : labelHeight);
        // The label's top at the content's top, and the view shows that top.
        EXPECT_DOUBLE_EQ(window->descLabel()->getPositionY(), content);
        EXPECT_EQ(window->descLabel()->getAnchorPoint(), (Point{0, 1}));
        EXPECT_DOUBLE_EQ(area->getContentOffset().y, 170.0 - content);
    }
}

// No time passes between the tap on the title and the find button, so the tracker's guard would
// drop a second tap; the count rising to 2 shows that the window routes past it.
TEST(TaskWindow, FindRoutesWithoutTheGuardShowsTheButtonsAndClosesAlsoAfterTheLevelToast) {
    TaskWorld world(1001, 0);
    Ref<MainUILayer> hub = world.enterCity();
    world.tapTitle();  // the tracker's guard now holds this quest
    ASSERT_EQ(world.trace().requests(), 1);
    Ref<TaskMainLayer> window = openWindow(world);
    ASSERT_TRUE(window);
    ASSERT_TRUE(world.kit.press(*window, "onFind"));
    EXPECT_EQ(world.trace().requests(), 2);
    EXPECT_EQ(world.trace().target(), (TraceTarget{TraceTarget::Kind::Npc, 0, 6601, 1}));
    EXPECT_FALSE(window->getParent());
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));

    // Level 0 is below the 1 that quest 1001 asks for, so the find button shows the toast and the
    // count stays at 2, yet the window closes just as it does after routing.
    world.player().gRole.set("lev", 0);
    window = openWindow(world);
    ASSERT_TRUE(world.kit.press(*window, "onFind"));
    EXPECT_EQ(world.trace().requests(), 2);
    EXPECT_EQ(world.kit.lastToast(), "需要1等级才能接取该任务");
    EXPECT_FALSE(window->getParent());

    window = openWindow(world);
    ASSERT_TRUE(world.kit.press(*window, "onExit"));
    EXPECT_FALSE(window->getParent());
    EXPECT_EQ(world.trace().requests(), 2);
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, 0}));
}

// The limit itself still counts as a tap: 15 points up or down selects, 16 does not. The row
// reports the number given to init, here 3, as an argument of its callback.
TEST(TaskRow, ATapSelectsButADragOfMoreThanFifteenPointsDoesNot) {
    TaskWorld world(1001, 0);
    Ref<TaskListCell> row = TaskListCell::create();
    row->init(3);
    row->setPosition(100, 100);
    world.kit.scene()->addChild(row);
    std::vector<int> tapped;
    auto owner = Node::create();
    row->setCallback(register_(owner, [&tapped](Node&, const Args& a) { tapped.push_back(a.integer(1)); }));

    const struct {
        double moved;
        bool selects;
    } cases[] = {{0, true}, {15, true}, {-15, true}, {16, false}, {-16, false}};
    // Began, moved and ended are sent separately because the distance must build up within a
    // single gesture. Clearing the list first means that each case sees only its own result, and a
    // double report would fail as well.
    for (const auto& c : cases) {
        tapped.clear();
        world.kit.touchBegan(150, 130);
        world.kit.touchMoved(150, 130 + c.moved);
        world.kit.touchEnded(150, 130 + c.moved);
        EXPECT_EQ(tapped, c.selects ? std::vector<int>{3} : std::vector<int>{}) << c.moved;
    }
    // A touch outside the background's rectangle counts for nothing; its edge is outside.
    tapped.clear();
    world.kit.touch(100, 130);
    world.kit.touch(450, 130);
    EXPECT_TRUE(tapped.empty());
}

}  // namespace
}  // namespace vek::tasktest
