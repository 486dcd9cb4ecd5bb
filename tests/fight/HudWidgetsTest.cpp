/*
 * Runs the fight HUD's value bar, skill button and buff row inside a live scene and checks what
 * they show as time passes. HudKit puts a scene on the director and advances it in steps of 1/60
 * s; a test adds a widget to that scene, feeds it data, runs some time and reads it back. The buff
 * tests set the "buff.data" table before pushing buffs. The one test that needs touches uses
 * EngineKit in place of HudKit.
 */
#include <gtest/gtest.h>

#include "core/host/DataMap.h"
#include "core/host/VekMgr.h"
#include "fight/BuffRowRules.h"
#include "fight/BuffsControl.h"
#include "fight/SkillBtnQul.h"
#include "fight/VEKFightPlayer.h"
#include "fight/VekProgressTimer.h"
#include "core/host/LeftNum.h"
#include "core/host/SpriteButton.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// The runtime is declared before the scene, so it is built first and destroyed last. The
// constructor body runs once both members exist.
struct HudKit {
    HudKit() { rt().get<Director>().runWithScene(scene); }
    void run(double seconds) {
        // Subtracting 1e-9 stops rounding in the summed t from adding a frame: run(0.5) makes 30
        // steps, not 31. A time between two frames is rounded up to the next one.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) rt().get<Director>().step(1.0 / 60);
    }
    Runtime runtime;
    Ref<Scene> scene = Scene::create();
};

TEST(ProgressBar, RisesOnTheFightClockToTheWorkedExample) {
    HudKit kit;
    Ref<VekProgressTimer> bar = VekProgressTimer::create(nullptr);
    bar->setValueLabel(LabelAtlas::create("", "common/txt_num3.png", 18, 24, 33));
    kit.scene->addChild(bar);
    // Base 50, speed 4 per second, maximum 200, share 1. After 10 s the value is 50 + 4 * 10 = 90,
    // and 90/200 of the full 99.99 percent gives 44.9955.
    bar->initWithData(50, 4, 200, 1);
    bar->startAutoAdd();
    kit.run(10);
    EXPECT_NEAR(bar->getNowValue(), 90, 1e-6);
    EXPECT_NEAR(bar->getPercentage(), 44.9955, 1e-6);
    EXPECT_EQ(bar->valueLabel()->getString(), "90/200");
}

TEST(ProgressBar, StopsAtItsMaximumAndRisesAgainFromAShownValue) {
    HudKit kit;
    Ref<VekProgressTimer> bar = VekProgressTimer::create(nullptr);
    kit.scene->addChild(bar);
    std::vector<double> heard;
    // Argument 1 of the callback carries the value the bar reports.
    bar->setBackControl(Callback([&heard](const Args& args) { heard.push_back(args.number(1)); }));
    bar->initWithData(95, 10, 100, 1);
    bar->startAutoAdd();
    // 95 + 10 * 0.5 reaches the maximum of 100 exactly at the end of this run.
    kit.run(0.5);
    EXPECT_DOUBLE_EQ(bar->getNowValue(), 100);
    const size_t heardAtFull = heard.size();
    kit.run(1.0);
    EXPECT_EQ(heard.size(), heardAtFull);  // a full bar changes nothing
    bar->showNowValueWithBackControl(40);
    EXPECT_DOUBLE_EQ(heard.back(), 40);
    kit.run(1.0);
    // The rise restarts from the shown 40 and adds 10 in one second. A single frame adds about
    // 0.17, so the tolerance of 0.2 allows for one frame more or less.
    EXPECT_NEAR(bar->getNowValue(), 50, 0.2);
    bar->showNowValue(20, 0.2);  // the value changes at once, the percentage over 0.2 s
    // No frame has run since the call, so this reads the value before the percentage has had time
    // to move.
    EXPECT_DOUBLE_EQ(bar->getUseValue(), 20);
}

TEST(SkillButton, CostThenCoolDownThenSpent) {
    HudKit kit;
    Ref<SkillBtnQul> button = SkillBtnQul::create(nullptr, nullptr);
    kit.scene->addChild(button);
    int taps = 0;
    button->initSkill(nullptr, nullptr, Callback([&taps](const Args&) { ++taps; }));
    // Cost 50, cool-down 5000 ms, one use.
    button->initData(50, 5000, 1);
    button->updateBlue(20);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->costRing()->isVisible());
    // 20 of the 50 needed is 40 percent.
    EXPECT_DOUBLE_EQ(button->costRing()->getPercentage(), 40);
    button->updateBlue(60);
    EXPECT_FALSE(button->isEnabled());  // only the check enables
    button->checkSkill();
    EXPECT_TRUE(button->isEnabled());
    button->activate();
    EXPECT_EQ(taps, 1);
    // The test starts the cool-down itself, as a separate step after the tap.
    button->startCDCircle();
    EXPECT_FALSE(button->isEnabled());
    // The two runs end at 4.9 s and 5.1 s, one on each side of the 5 s cool-down.
    kit.run(4.9);
    EXPECT_FALSE(button->isEnabled());
    kit.run(0.2);
    EXPECT_TRUE(button->isEnabled());
    // With no uses left, inner force above the cost neither enables the button nor brings back a
    // ring.
    button->setNowCount(0);
    button->updateBlue(60);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->costRing()->isVisible());
    EXPECT_FALSE(button->coolDownRing()->isVisible());
}

TEST(SkillButton, LastUseEndsItsCoolDownSpentWithBothRingsHidden) {
    HudKit kit;
    Ref<SkillBtnQul> button = SkillBtnQul::create(nullptr, nullptr);
    kit.scene->addChild(button);
    button->initSkill(nullptr, nullptr, Callback());
    button->initData(50, 1000, 1);
    button->updateBlue(60);
    button->checkSkill();
    ASSERT_TRUE(button->isEnabled());
    // The count drops to 0 before the cool-down starts, so its end must find the button spent and
    // not enable it again.
    button->setNowCount(0);  // the pick paid its last use
    button->startCDCircle();
    EXPECT_TRUE(button->costRing()->isVisible());
    kit.run(1.2);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->costRing()->isVisible());
    EXPECT_FALSE(button->coolDownRing()->isVisible());
}

TEST(BuffRow, IconsTakeSlotsLeaveAndCloseUp) {
    HudKit kit;
    // Only buff 7 has a "_tx" entry, so the figure's effect must come and go with that buff.
    shareMap().setTable("buff.data", testkit::json(R"({"7": {"_icon": 70, "_desc": "a", "_tx": "aura7"},
        "9": {"_icon": 90, "_desc": "b"}, "12": {"_icon": 120, "_desc": "c"}})"));
    Ref<BuffsControl> row = BuffsControl::create();
    row->init(false);
    kit.scene->addChild(row);
    Ref<VEKFightPlayer> figure = VEKFightPlayer::create("x", 1, 1, 0, 0, 0, -1, 0);
    figure->initQul("x", 1, 1, 0, 0, 0, -1, 0);
    kit.scene->addChild(figure);
    row->setRoll(figure);

    row->pushBuffs(-1.0, {7, 9}, {4.5, 8.0});  // a negative delay is due at once
    kit.run(0.2);
    EXPECT_EQ(row->getCount(), 0);  // still entering
    kit.run(0.2);
    ASSERT_EQ(row->getCount(), 2);
    EXPECT_NE(figure->getBuffEffect(), nullptr);  // the aura of buff 7
    kit.run(0.4);
    EXPECT_DOUBLE_EQ(row->iconFor(7)->getPositionX(), 0);
    EXPECT_DOUBLE_EQ(row->iconFor(9)->getPositionX(), buff_weight);

    // Each push is the full list. Leaving out 7 removes its icon and its aura, and 9 closes up
    // from slot 1 to slot 0.
    row->pushBuffs(0, {9}, {6.0});
    kit.run(0.3);
    EXPECT_EQ(row->iconFor(7), nullptr);
    EXPECT_EQ(figure->getBuffEffect(), nullptr);
    ASSERT_EQ(row->getCount(), 1);
    EXPECT_DOUBLE_EQ(row->iconFor(9)->getPositionX(), 0);
    auto count = std::dynamic_pointer_cast<LeftNum>(row->iconFor(9)->getChildByTag(BuffsControl::kCountdownTag));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getNum(), 6);

    // 9 is already shown and keeps slot 0, so the new 12 takes slot 1.
    row->pushBuffs(0, {9, 12}, {6.0, 3.0});
    kit.run(0.7);
    EXPECT_DOUBLE_EQ(row->iconFor(12)->getPositionX(), buff_weight);
}

TEST(BuffRow, BuffIdsEqualToTheHoldersOwnTagsKeepTheirCountdownAndButton) {
    testkit::EngineKit kit;
    shareMap().setTable("buff.data", testkit::json(R"({"1": {"_icon": 10, "_desc": "one"}, "100": {"_icon": 11, "_desc": "hundred"}})"));
    Ref<BuffsControl> row = BuffsControl::create();
    row->init(false);
    row->setPosition(300, 300);
    kit.scene()->addChild(row);
    row->pushBuffs(0, {1, 100}, {5.0, 5.0});
    kit.stepFor(0.7);
    ASSERT_EQ(row->getCount(), 2);
    for (int id : {1, 100}) {
        SCOPED_TRACE(id);
        // The countdown is looked up by type, not by tag, so a clash between buff id and tag
        // cannot make the lookup itself return the wrong child.
        Ref<LeftNum> count;
        for (const Ref<Node>& child : row->iconFor(id)->getChildren()) {
            if (auto c = std::dynamic_pointer_cast<LeftNum>(child)) count = c;
        }
        ASSERT_TRUE(count);
        EXPECT_TRUE(count->isCounting());
    }
    // The same ids again update the icons already there; both countdowns must restart from 9.
    row->pushBuffs(0, {1, 100}, {9.0, 9.0});
    kit.stepFor(0.4);
    for (int id : {1, 100}) {
        for (const Ref<Node>& child : row->iconFor(id)->getChildren()) {
            if (auto c = std::dynamic_pointer_cast<LeftNum>(child)) {
                EXPECT_EQ(c->getNum(), 9) << id;
            }
        }
    }
    // A long press on buff 100 opens and closes its description; the button stays.
    Ref<Node> holder = row->iconFor(100);
    // Here 100 is the button's tag inside the holder, which happens to equal the buff id.
    Ref<Node> button = holder->getChildByTag(100);
    ASSERT_TRUE(std::dynamic_pointer_cast<SpriteButton>(button));
    const Point at = button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2});
    kit.touchBegan(at.x, at.y);
    kit.stepFor(0.5);
    EXPECT_EQ(holder->getChildrenCount(), 3u);  // button, countdown, description
    kit.touchEnded(at.x, at.y);
    EXPECT_EQ(holder->getChildrenCount(), 2u);
    // Closing the description must take away that node and not the button, whose tag equals the
    // buff id.
    EXPECT_EQ(holder->getChildByTag(100), button);
}

TEST(BuffRow, ClearingForANewFightAlsoDropsIconsStillEntering) {
    HudKit kit;
    shareMap().setTable("buff.data", testkit::json(R"({"7": {"_icon": 70, "_desc": "a"}, "9": {"_icon": 90, "_desc": "b"}})"));
    Ref<BuffsControl> row = BuffsControl::create();
    row->init(true);
    kit.scene->addChild(row);
    row->pushBuffs(0, {7}, {5.0});
    kit.run(0.4);
    ASSERT_EQ(row->getCount(), 1);
    row->pushBuffs(1.0, {7, 9}, {5.0, 5.0});  // 9 waits 1.3 s to enter
    row->removeAllBuffs();
    EXPECT_EQ(row->getCount(), 0);
    // Two seconds go past the 1.3 s entry time, so an entry that survived the clearing would show
    // up here.
    kit.run(2.0);
    EXPECT_EQ(row->getCount(), 0);
    EXPECT_EQ(row->iconFor(7), nullptr);
    EXPECT_EQ(row->iconFor(9), nullptr);
    EXPECT_EQ(row->getChildrenCount(), 0u);
    // The next fight's first buff takes slot 0.
    row->pushBuffs(0, {9}, {3.0});
    kit.run(0.7);
    ASSERT_EQ(row->getCount(), 1);
    EXPECT_DOUBLE_EQ(row->iconFor(9)->getPositionX(), 0);
}

}  // namespace
}  // namespace vek
