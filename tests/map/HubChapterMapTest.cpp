// The chapter map with the real hub: the hub's dungeon prompt, its gold prompt and the host's
// door route open and close the map the client ships, and every close gives the hub its
// buttons back and clears its field.

#include <gtest/gtest.h>

#include "core/EntryPoints.h"
#include "core/host/DataMap.h"
#include "fuben/FubenModule.h"
#include "host/base/DataTable.h"
#include "hub/MainUILayer.h"
#include "map/MapModule.h"
#include "map/TranscriptMap.h"
#include "hub/HubWorld.h"
#include "task/TaskLayer.h"
#include "task/TaskModule.h"

namespace vek {
namespace {

// Runs the chapter map inside the real hub and checks what opening and closing do to the hub: its
// map field, its button rows and the quest tracker. The fixture loads the stage tables and
// registers the modules, then enters the city. The tests open the map through the hub's dungeon
// prompt or the door opener and close it through the map's own exit or the hub's gold prompt. The
// hub's _transcriptMap field is the shared state: it holds the open map and is empty after a
// close.
class HubChapterMap : public ::testing::Test {
protected:
    HubChapterMap() {
        // The shipped stage tables beside the hub's fixture tables.
        for (const char* table : {"fuben.data", "fubenp.data", "fubenjy.data", "role.data"}) {
            // The tables and module openers are in place before enterCity below, so the hub is
            // built with them already there.
            shareMap().setTable(table, readDataTable(std::string(VEK_RESOURCE_DIR) + "/data", table).table);
        }
        registerEntryPointsModule();
        registerFubenModule();
        registerMapModule();
        registerTaskModule();
        requirequl();
        hub = world.enterCity();
    }

    // Gives null when the field is empty and also when it holds a node of another type.
    Ref<TranscriptMap> shownMap() { return std::dynamic_pointer_cast<TranscriptMap>(hub->_transcriptMap); }
    Point buttonsAt() { return hub->getNode("allBtnNd")->getPosition(); }

    hubtest::HubWorld world;
    Ref<MainUILayer> hub;
};

TEST_F(HubChapterMap, TheDungeonPromptOpensTheMapAtTheCurrentStageUnderTheHubAndItsCloseGivesTheButtonsBack) {
    hub->onDialog2Yue();
    Ref<TranscriptMap> map = shownMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getParent(), world.kit().scene().get());
    EXPECT_EQ(map->getZOrder(), 0);
    EXPECT_LT(map->getZOrder(), hub->getZOrder());
    EXPECT_EQ(map->openingStage(), 10230);
    EXPECT_EQ(map->currentChapter(), 3);
    // While the map stands the button rows are moved down by 640; closing brings them back to the
    // origin.
    EXPECT_EQ(buttonsAt(), (Point{0, -640}));

    hub->onDialog2Yue();  // one map at a time
    EXPECT_EQ(shownMap(), map);
    EXPECT_EQ(testkit::EngineKit::findAll<TranscriptMap>(world.kit().scene()).size(), 1u);

    ASSERT_TRUE(world.kit().press(*map, "onExit"));
    EXPECT_FALSE(hub->_transcriptMap);
    EXPECT_EQ(map->getParent(), nullptr);
    EXPECT_EQ(buttonsAt(), (Point{0, 0}));
}

TEST_F(HubChapterMap, TheGoldPromptClosesTheOpenMapAndTheDoorRouteOpensOneOnlyWhenNoneIsOpen) {
    openScreen("addQulOpenDoor", 0, 0, 0);
    Ref<TranscriptMap> map = shownMap();
    ASSERT_TRUE(map);
    openScreen("addQulOpenDoor", 0, 0, 0);
    EXPECT_EQ(shownMap(), map);

    // Forgets what was opened so far, so the last check sees just the window that the gold prompt
    // opens.
    world.clearOpened();
    hub->onDialog2Sure();
    EXPECT_EQ(map->getParent(), nullptr);
    EXPECT_FALSE(hub->_transcriptMap);
    EXPECT_FALSE(hubTranscriptMap());
    EXPECT_EQ(world.openedNames(), std::vector<std::string>{"ChongWindow"});
}

TEST_F(HubChapterMap, TheQuestTrackerStepsAsideWhileTheMapStandsAndComesBackWhenItCloses) {
    Ref<TaskLayer> tracker = testkit::EngineKit::findFirst<TaskLayer>(hub);
    ASSERT_TRUE(tracker);
    // The place is read before the map opens, because both later checks are relative to it:
    // shifted by kTrackerShift, then exactly back.
    const Point at = tracker->getPosition();

    hub->onDialog2Yue();
    Ref<TranscriptMap> map = shownMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(tracker->getPosition(), (Point{at.x + TranscriptMap::kTrackerShift, at.y}));

    ASSERT_TRUE(world.kit().press(*map, "onExit"));
    EXPECT_EQ(tracker->getPosition(), at);
}

}  // namespace
}  // namespace vek
