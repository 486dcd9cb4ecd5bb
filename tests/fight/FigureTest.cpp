/*
 * Plays actions on a real fighter figure in a running scene and reads the outcome from its
 * position, status, children and recorded sounds. The kit sets the fight clock to five seconds, so
 * a pushed action with an earlier time plays inside the push itself, while a later one waits until
 * enough frames have been stepped. Data actions take their own path: they move the attached bars
 * and may raise a floating number. Time passes only when a test runs frames, so results are the
 * same on every run.
 */
#include <gtest/gtest.h>

#include "core/host/DataMap.h"
#include "core/host/MusicFactory.h"
#include "core/host/VekMgr.h"
#include "fight/VEKFightPlayer.h"
#include "fight/VekProgressTimer.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/LabelAtlas.h"
#include "host/engine/Scene.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// Each test makes its own kit, so the tables, sounds and clock that a test sets go with that kit's
// runtime.
struct FigureKit {
    FigureKit() {
        rt().get<Director>().runWithScene(scene);
        figure = VEKFightPlayer::create("rival.s2", 8, 2, 0, 0, 0, -1, 1);
        figure->initQul("rival.s2", 8, 2, 0, 0, 0, -1, 1);
        scene->addChild(figure);
        // The gap is in milliseconds and puts the fight clock at about 5 s. Action times from 0 to
        // 3 are therefore overdue, while 5.5 and 6.0 still lie ahead.
        shareVekMgr().initPKClockGap(5000);
    }
    void run(double seconds) {
        // The small margin keeps rounding in the summed steps from adding a frame, so half a
        // second is 30 steps.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) rt().get<Director>().step(1.0 / 60);
    }
    VEKFightDesp move(double time, double x, const std::string& animation = "gj001") {
        VEKFightDesp d;
        d.animation = animation;
        d.time = time;
        d.x = x;
        return d;
    }
    // Only labels directly on the scene are counted. A number attached to the figure itself is
    // not, so that one has to be looked for among the figure's children.
    size_t floatingNumbers(const std::string& text) const {
        size_t n = 0;
        for (const Ref<Node>& child : scene->getChildren()) {
            if (auto label = std::dynamic_pointer_cast<LabelAtlas>(child)) n += label->getString() == text ? 1 : 0;
        }
        return n;
    }

    // Being declared first, the runtime exists before the scene is created and outlives both the
    // scene and the figure.
    Runtime runtime;
    Ref<Scene> scene = Scene::create();
    Ref<VEKFightPlayer> figure;
};

// Each push plays at once, so the last one decides: x ends at 30 with gj002 running. The dj003 in
// the middle would leave the figure waiting if it played out of turn.
TEST(FighterFigure, OverdueActionsPlayInPushOrderAtOnce) {
    FigureKit kit;
    kit.figure->pushFightAction(kit.move(1.0, 10));
    kit.figure->pushFightAction(kit.move(2.0, 20, "dj003"));
    kit.figure->pushFightAction(kit.move(3.0, 30, "gj002"));
    EXPECT_EQ(kit.figure->pendingFightActions(), 0u);
    EXPECT_DOUBLE_EQ(kit.figure->getPositionX(), 30);
    EXPECT_EQ(kit.figure->getAnimationName(), "gj002");
    EXPECT_FALSE(kit.figure->getIsFighting());
    EXPECT_EQ(kit.figure->getRoleStatus(), vek_status_role_fight);
}

// The queue keeps push order and never sorts by time. After 0.6 s the clock stands at 5.6, past
// the second action's 5.5, but it is still stuck behind the head due at 6.0. At about 6.05 the
// head plays, and the second, long overdue, follows in the same go, leaving x at 20.
TEST(FighterFigure, ALaterPushWaitsBehindTheHeadEvenWhenItIsEarlier) {
    FigureKit kit;
    kit.figure->pushFightAction(kit.move(6.0, 10, "dj003"));
    kit.figure->pushFightAction(kit.move(5.5, 20));
    EXPECT_TRUE(kit.figure->getIsFighting());
    kit.run(0.6);
    EXPECT_DOUBLE_EQ(kit.figure->getPositionX(), 0);  // neither has played
    kit.run(0.45);
    EXPECT_DOUBLE_EQ(kit.figure->getPositionX(), 20);  // both, the later one right after the head
    EXPECT_FALSE(kit.figure->getIsFighting());
}

// The action without a name carries x 5 but no animation, so neither the status nor the running
// animation may be touched by it.
TEST(FighterFigure, WaitingAnimationsLeaveTheFigureWaitingAndAnEmptyNameChangesNothing) {
    FigureKit kit;
    kit.figure->pushFightAction(kit.move(0, 0, "dj003"));
    EXPECT_EQ(kit.figure->getRoleStatus(), vek_status_role_wait);
    kit.figure->pushFightAction(kit.move(0, 0, "gj001"));
    EXPECT_EQ(kit.figure->getRoleStatus(), vek_status_role_fight);
    kit.figure->pushFightAction(kit.move(0, 5, ""));
    EXPECT_EQ(kit.figure->getRoleStatus(), vek_status_role_fight);
    EXPECT_EQ(kit.figure->getAnimationName(), "gj001");
}

// The first move may play only the sound with delay 0, although half a second is enough for the
// ones at 100 and 200 ms. The same move without the flag then plays three. The sounds are cleared
// in between so the two runs are counted apart.
TEST(FighterFigure, NoScreenEffectPlaysOnlyTheFirstSound) {
    FigureKit kit;
    shareMap().setTable("gongfu.data", testkit::json(R"({"gj001": {"type": 1, "delay": [0, 100, 200],
        "name": ["a", "b", "c"], "sDelay": [50, 60], "sName": [1, 2]}})"));
    VEKFightDesp quiet = kit.move(0, 0);
    quiet.noScreenEffect = 1;
    kit.figure->pushFightAction(quiet);
    kit.run(0.5);
    EXPECT_EQ(rt().get<MusicFactory>().effects(), std::vector<std::string>{"music/a.wav"});
    EXPECT_EQ(kit.figure->getZOrder(), 1);
    rt().get<MusicFactory>().clearEffects();
    kit.figure->pushFightAction(kit.move(0, 0));
    kit.run(0.5);
    EXPECT_EQ(rt().get<MusicFactory>().effects().size(), 3u);
}

// There are three delays, but the second name is a number and the third is missing. Both are
// skipped without a sound, and the move itself still plays and sets the fighting status.
TEST(FighterFigure, DelaysWithoutTheirSoundNamesPlayNothing) {
    FigureKit kit;
    shareMap().setTable("gongfu.data", testkit::json(R"({"gj001": {"type": 0, "delay": [0, 100, 200],
        "name": ["a", 7]}})"));
    kit.figure->pushFightAction(kit.move(0, 0));
    kit.run(0.5);
    EXPECT_EQ(rt().get<MusicFactory>().effects(), std::vector<std::string>{"music/a.wav"});
    EXPECT_EQ(kit.figure->getRoleStatus(), vek_status_role_fight);
}

TEST(FighterFigure, DataActionsMoveTheBarsAndShowFloatingNumbers) {
    FigureKit kit;
    Ref<VekProgressTimer> health = VekProgressTimer::create(nullptr);
    Ref<VekProgressTimer> blue = VekProgressTimer::create(nullptr);
    health->initWithData(1000, 0, 1000, 1);
    blue->initWithData(50, 0, 100, 1);
    health->setValueLabel(LabelAtlas::create("", "common/txt_num3.png", 18, 24, 33));
    blue->setValueLabel(LabelAtlas::create("", "common/txt_num3.png", 18, 24, 33));
    kit.scene->addChild(health);
    kit.scene->addChild(blue);
    kit.figure->setHealth(health);
    kit.figure->setBlue(blue);
    // The start value of -1 cannot come from the bar, so it would show that the callback was never
    // called.
    double heard = -1;
    blue->setBackControl(Callback([&heard](const Args& args) { heard = args.number(1); }));

    VEKDataDesp plain;
    plain.health = 900;
    plain.blue = 150;  // above the maximum: shown as the maximum
    plain.blueSpeed = 3;
    plain.time = 0;
    kit.figure->pushDataAction(plain);
    EXPECT_EQ(health->valueLabel()->getString(), "900/1000");
    EXPECT_EQ(blue->valueLabel()->getString(), "100/100");
    EXPECT_DOUBLE_EQ(blue->getSpeed(), 3);
    EXPECT_DOUBLE_EQ(heard, 100);
    // The three children are the figure and the two bars, so any floating number would raise the
    // count.
    EXPECT_EQ(kit.scene->getChildrenCount(), 3u);  // no floating number for an amount of 0

    // The copies differ from the plain action mainly in style. Style 1 shows its 0 where style 0
    // stayed silent, and style 5 shows -35 without the sign.
    VEKDataDesp special = plain;
    special.style = 1;
    kit.figure->pushDataAction(special);
    EXPECT_EQ(kit.floatingNumbers("0"), 1u);
    VEKDataDesp bleed = plain;
    bleed.style = 5;
    bleed.amount = -35;
    kit.figure->pushDataAction(bleed);
    EXPECT_EQ(kit.floatingNumbers("35"), 1u);
    VEKDataDesp drug = plain;
    drug.style = 4;
    drug.amount = 120;
    drug.amount2 = 80;
    kit.figure->pushDataAction(drug);
    EXPECT_EQ(kit.floatingNumbers("+120"), 1u);
    // The second amount of style 4 rides on the figure, so it is searched for there and not with
    // the scene count above.
    bool secondOnFigure = false;
    for (const Ref<Node>& child : kit.figure->getChildren()) {
        if (auto label = std::dynamic_pointer_cast<LabelAtlas>(child)) secondOnFigure |= label->getString() == "+80";
    }
    EXPECT_TRUE(secondOnFigure);
    kit.run(1.1);
    EXPECT_EQ(kit.floatingNumbers("+120"), 0u);  // removed after its rise

    // A fight action of kind 3 also ends the bar's automatic refill, which would otherwise go on
    // after the figure has left.
    blue->startAutoAdd();
    VEKFightDesp leave;
    leave.kind = 3;
    kit.figure->pushFightAction(leave);
    EXPECT_FALSE(blue->isAutoAdding());
}

// Comparing the node itself shows that the second call keeps the outfit already on and does not
// build an equal new one.
TEST(FighterFigure, FightOutfitChangesOnceAndTintsTheRightFigure) {
    FigureKit kit;
    kit.figure->updateFightCloth();
    Ref<Node> cloth = kit.figure->getChildByTag(vek_zorder_role_cloth);
    kit.figure->updateFightCloth();
    EXPECT_EQ(kit.figure->getChildByTag(vek_zorder_role_cloth), cloth);
    auto part = std::dynamic_pointer_cast<CCBINode>(cloth);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->getBaseColor(), (Color3B{180, 100, 180}));
    EXPECT_DOUBLE_EQ(part->getBaseScale(), 1.25);
}

// One run of gj001 lasts 0.8 s, so three in a row take 2.4 s, and zero runs take no time at all.
TEST(FighterFigure, RepeatedAnimationLastsItsRunsBackToBack) {
    FigureKit kit;
    EXPECT_DOUBLE_EQ(kit.figure->runAnimationsWithTimes("gj001", 0), 0.0);
    EXPECT_NEAR(kit.figure->runAnimationsWithTimes("gj001", 3), 2.4, 1e-9);
}

}  // namespace
}  // namespace vek
