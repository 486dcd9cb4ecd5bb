/*
 * Checks the quest tracker on the city's hub: its title, its routing taps, its fold toggle, its
 * effects for early quests and the window it opens. A quest set in the player data reaches the
 * title through updateData, and a tap on the title turns it into a trace request, whose count and
 * target the tests read. A guard drops a repeated tap on the same quest for a while, so time is
 * stepped by hand between taps that are meant to count.
 */
#include <gtest/gtest.h>

#include "core/host/GuideLayer.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "host/engine/Director.h"
#include "task/TaskMainLayer.h"
#include "task/TaskOpeners.h"
#include "TaskWorld.h"

namespace vek::tasktest {
namespace {

// Fetches the tracker on each call, so the text is that of the tracker in use now; "<no title>"
// marks a missing tracker or label, as an empty string could be a real title.
std::string titleOf(TaskWorld& world) {
    Ref<TaskLayer> tracker = world.tracker();
    return tracker && tracker->title ? tracker->title->getString() : std::string("<no title>");
}

// The unfolded tracker is the starting state: isOpened is true and ndOpen is mirrored to scale -1.
TEST(TaskTracker, StandsOnTheHubWithTheQuestTitleAndIsTheOneGetTaskUIGives) {
    TaskWorld world(1001, 0);
    Ref<MainUILayer> hub = world.enterCity();
    Ref<TaskLayer> tracker = testkit::EngineKit::findFirst<TaskLayer>(hub);
    ASSERT_TRUE(tracker);
    EXPECT_EQ(tracker->getParent(), hub.get());
    EXPECT_EQ(getTaskUI(), tracker);
    EXPECT_EQ(tracker->getPosition(), TaskLayer::kStandAt);
    EXPECT_TRUE(tracker->isOpened);
    EXPECT_EQ(titleOf(world), "初入江湖 (未领取)");
    ASSERT_TRUE(tracker->getNode("ndOpen"));
    EXPECT_EQ(tracker->getNode("ndOpen")->getScaleX(), -1);
    // The tracker takes no touch of its own: a touch beside its title leaves it on the hub.
    world.kit.touch(700, 405);
    EXPECT_EQ(tracker->getParent(), hub.get());
}

// getTaskUI builds what is missing: on a bare scene it puts up a hub together with its tracker, on
// a hub without a tracker only the tracker. The references to the earlier trackers keep those
// objects alive, so a new one cannot get the same address and the inequality checks mean
// something.
TEST(TaskTracker, GetTaskUIGivesTheTrackerOfTheStandingHubNeverOneOfAGoneHub) {
    TaskWorld world(1001, 0);
    Ref<MainUILayer> first = world.enterCity();
    Ref<TaskLayer> old = getTaskUI();
    ASSERT_TRUE(old);

    // The city is built anew: the old hub is gone with its tracker.
    Ref<Scene> city = Scene::create();
    world.kit.director().replaceScene(city);
    Ref<TaskLayer> fresh = getTaskUI();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, old);
    Ref<MainUILayer> hub = testkit::EngineKit::findFirst<MainUILayer>(city);
    ASSERT_TRUE(hub);
    EXPECT_EQ(fresh->getParent(), hub.get());
    EXPECT_EQ(testkit::EngineKit::findAll<TaskLayer>(city).size(), 1u);

    // A tracker taken off a standing hub is not given either: the hub gets a new one.
    fresh->removeFromParentAndCleanup(true);
    Ref<TaskLayer> third = getTaskUI();
    EXPECT_NE(third, fresh);
    EXPECT_EQ(third->getParent(), hub.get());
}

// State 7 stands for a value beyond the known ones and reads like state 2.
TEST(TaskTracker, UpdateDataRedrawsTheTitleFromThePlayerData) {
    const struct {
        int state;
        const char* title;
    } cases[] = {{0, "初入江湖 (未领取)"}, {1, "初入江湖 (未完成)"}, {2, "初入江湖 (已完成)"}, {7, "初入江湖 (已完成)"}};
    TaskWorld world(1001, 0);
    world.enterCity();
    for (const auto& c : cases) {
        world.setQuest(1001, c.state);
        EXPECT_TRUE(openScreen(taskopen::TaskLayerUpdateData));
        EXPECT_EQ(titleOf(world), c.title) << c.state;
    }
    // A quest without a record: the suffix alone, and a tap traces nothing.
    world.setQuest(4242, 0);
    world.tracker()->updateData();
    EXPECT_EQ(titleOf(world), " (未领取)");
    // updateData leaves a record in the tap guard, so the wait lets it run out first. The tap then
    // traces nothing because the quest has no record, not because the guard dropped it.
    world.kit.stepFor(1.5);
    world.tapTitle();
    EXPECT_EQ(world.trace().requests(), 0);
}

// The dungeon traced is the smaller of the quest's own and the player's progress: 10500 against
// 10120 gives 10120, and 10110 against 10120 gives 10110. At level 19 the tap ends in the toast,
// so the count stays at 2. The 1.3 s steps take each tap past the guard.
TEST(TaskTracker, TapTracesTheQuestTargetOrShowsTheLevelToast) {
    TaskWorld world(1002, 1, 30);
    world.enterCity();
    world.player().nowFightFubenId = 10500;
    world.tapTitle();
    EXPECT_EQ(world.trace().target(), (TraceTarget{TraceTarget::Kind::Fuben, 10120, 0, 0}));

    world.kit.stepFor(1.3);
    world.player().nowFightFubenId = 10110;
    world.tapTitle();
    EXPECT_EQ(world.trace().target(), (TraceTarget{TraceTarget::Kind::Fuben, 10110, 0, 0}));

    world.kit.stepFor(1.3);
    world.player().gRole.set("lev", 19);
    world.tapTitle();
    EXPECT_EQ(world.trace().requests(), 2);
    EXPECT_EQ(world.kit.lastToast(), "需要20等级才能接取该任务");
}

// The guard holds a pair of quest and state and drops a tap that matches it. A tap writes its pair
// only into an empty record, and the record is emptied some time after being written: it still
// holds at 0.5 s and is gone at 1.3 s.
TEST(TaskTracker, TapGuardStopsARepeatedTapUntilItsRecordIsEmptied) {
    TaskWorld world(1001, 0);
    Ref<MainUILayer> hub = world.enterCity();
    Ref<TaskLayer> tracker = world.tracker();
    world.tapTitle();
    EXPECT_EQ(world.trace().requests(), 1);
    EXPECT_EQ(world.trace().target(), (TraceTarget{TraceTarget::Kind::Npc, 0, 6601, 1}));

    world.kit.stepFor(0.5);
    world.tapTitle();
    EXPECT_EQ(world.trace().requests(), 1) << "0.5 s later the same quest is ignored";

    // The fold toggle in between does not cancel the guard's reset.
    ASSERT_TRUE(world.kit.press(*tracker, "onOpen"));
    EXPECT_FALSE(tracker->isOpened);
    world.kit.stepFor(0.8);
    world.tapTitle();
    EXPECT_EQ(world.trace().requests(), 2) << "1.3 s after the first tap it routes again";

    // updateData records the pair it replaces: a tap right after a change passes.
    world.kit.stepFor(1.3);
    world.setQuest(1001, 2);
    // Records (1001, 0), the pair being replaced, while the taps now carry (1001, 2). Neither of
    // the next two taps matches, and neither overwrites the record, so both route and the count
    // goes from 2 to 4.
    tracker->updateData();
    world.tapTitle();
    EXPECT_EQ(world.trace().requests(), 3);
    EXPECT_EQ(world.trace().target(), (TraceTarget{TraceTarget::Kind::Npc, 0, 6601, 2}));
    world.tapTitle();
    EXPECT_EQ(world.trace().requests(), 4) << "the record still holds the pair before the change";
    world.kit.stepFor(1.3);
    world.tapTitle();
    EXPECT_EQ(world.trace().requests(), 5) << "emptied once: this tap records the pair";
    world.tapTitle();
    EXPECT_EQ(world.trace().requests(), 5);
    (void)hub;
}

// Folded goes with scale 1 and both buttons shown, unfolded with scale -1 and both hidden. Scale
// and buttons change at the press itself; only the position takes time.
TEST(TaskTracker, FoldToggleSlidesAndMirrorsAndStopsASlideUnderWay) {
    TaskWorld world(1001, 0);
    world.enterCity();
    Ref<TaskLayer> tracker = world.tracker();
    Ref<Node> open = tracker->getNode("ndOpen");
    Ref<Node> go = tracker->getNode("btnGo");
    Ref<Node> list = tracker->getNode("btnTask");
    ASSERT_TRUE(open && go && list);

    ASSERT_TRUE(world.kit.press(*tracker, "onOpen"));
    EXPECT_EQ(open->getScaleX(), 1);
    EXPECT_TRUE(go->isVisible());
    EXPECT_TRUE(list->isVisible());
    world.kit.stepFor(0.04);
    ASSERT_TRUE(world.kit.press(*tracker, "onOpen"));  // back before the slide ends
    EXPECT_EQ(open->getScaleX(), -1);
    EXPECT_FALSE(go->isVisible());
    EXPECT_FALSE(list->isVisible());
    // Long enough for either slide to finish. Had the first one gone on, the tracker could end
    // away from kUnfoldedAt while isOpened says it is unfolded.
    world.kit.stepFor(0.2);
    EXPECT_EQ(tracker->getPosition(), TaskLayer::kUnfoldedAt);
    EXPECT_TRUE(tracker->isOpened);

    tracker->onOpen();
    world.kit.stepFor(0.2);
    EXPECT_EQ(tracker->getPosition(), TaskLayer::kFoldedAt);
}

// 1027 and 1028 lie on either side of the limit, and above it neither node is created at all. The
// pointer is hidden for the length of a guide and not removed, so it comes back when the guide
// finishes.
TEST(TaskTracker, GlowAndPointerUpToQuest1027AndThePointerHidesDuringAGuide) {
    for (const auto& [quest, shown] : {std::pair{1027, true}, std::pair{1028, false}}) {
        TaskWorld world(quest, 0);
        world.enterCity();
        Ref<TaskLayer> tracker = world.tracker();
        EXPECT_EQ(tracker->finger != nullptr, shown) << quest;
        EXPECT_EQ(tracker->glow != nullptr, shown) << quest;
        if (!shown) continue;
        EXPECT_EQ(tracker->finger->getPosition(), TaskLayer::kPointerAt);
        EXPECT_EQ(tracker->glow->getPosition(), TaskLayer::kGlowAt);
        EXPECT_EQ(tracker->finger->getZOrder(), TaskLayer::kEffectZOrder);
        // Decided once: a later quest keeps them.
        world.setQuest(1028, 0);
        tracker->updateData();
        ASSERT_TRUE(tracker->finger);

        GuideLayer::getInstance().setGuideArray("70|71");
        EXPECT_FALSE(tracker->finger->isVisible());
        GuideLayer::getInstance().finishGuide();
        EXPECT_TRUE(tracker->finger->isVisible());
    }
}

// The window hangs on the scene and not on the hub, while the hub's buttons are moved down by 640,
// a full screen height, which takes them out of view without changing their visibility.
TEST(TaskTracker, OnTaskHidesTheHubButtonsAndOpensTheQuestWindow) {
    TaskWorld world(1001, 0);
    Ref<MainUILayer> hub = world.enterCity();
    Ref<TaskLayer> tracker = world.tracker();
    ASSERT_TRUE(world.kit.press(*tracker, "onTask"));
    Ref<TaskMainLayer> window = testkit::EngineKit::findFirst<TaskMainLayer>(world.kit.scene());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getParent(), world.kit.scene().get());
    EXPECT_EQ(window->getZOrder(), 11);
    ASSERT_TRUE(hub->getNode("allBtnNd"));
    EXPECT_EQ(hub->getNode("allBtnNd")->getPosition(), (Point{0, -640}));
}

}  // namespace
}  // namespace vek::tasktest
