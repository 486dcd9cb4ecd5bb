// Routing over the real hub and the shipped maps: each branch of a trace to a stage or to an
// NPC (the door stages, the same city with and without a chapter map, another city with and
// without a world map, a hidden city), the chapter's city table, the maps closed on the way
// (the tracker back in place) and the refusals.

#include <gtest/gtest.h>

#include "core/host/TaskTrace.h"
#include "map/Trace.h"
#include "map/TravelWorld.h"
#include "task/NpcDialog.h"
#include "task/TaskLayer.h"

namespace vek {
namespace {

using maptest::TravelWorld;

// Sends traces to stages and NPCs through routing in a live travel world and checks which maps
// stay open, which walk starts and where it ends. Some tests call the router directly through two
// small helpers. Others go through TaskTrace, which needs one engine step before routing happens.
// Walks run on the engine's stepped clock, so a test steps past the walking time before it looks
// for the map or dialogue at the end. TaskTrace is one shared instance that carries the walk and
// the trace marks.
void traceStage(int stage) {
    auto trace = Trace::new_();
    trace->init();
    trace->traceTranscript(stage);
}

void traceNpc(int city, int npc) {
    auto trace = Trace::new_();
    trace->init();
    trace->traceNPC(city, npc);
}

TEST(Trace, TheChapterCitiesAgreeWithTheCoresFallbackAndAnswerTheDoorRoute) {
    auto trace = Trace::new_();
    trace->init();
    // The range runs one past chapters 1 to 10 on both sides, so the two sources must also agree
    // on numbers that are no chapter.
    for (int chapter = 0; chapter <= 11; ++chapter) EXPECT_EQ(trace->getCity(chapter), defaultChapterCity(chapter));
    EXPECT_EQ(trace->getCity(4), 6602);
    EXPECT_EQ(trace->chapterOfCity().size(), 10u);

    TravelWorld travel;
    // openScreen itself only tells whether the opener ran; the city comes back through this shared
    // object, which the opener fills in.
    auto answer = std::make_shared<OpenerAnswer>();
    ASSERT_TRUE(openScreen(entryopen::TraceGetCity, answer, 9));
    EXPECT_EQ(answer->number, 10002);
}

enum class Open { None, World, Chapter, Both };

// One row of the routing table: the stage traced and the maps open before it, then the maps, door
// walk and world map walk expected afterwards.
struct StageCase {
    const char* name;
    int stage;
    Open before;
    // After routing:
    bool worldMap;
    bool chapterMap;
    bool doorWalk;
    int walkingTo;  // the world map's stage walk, 0 for none
};

TEST(Trace, AStageIsRoutedByItsCityAndTheMapsOpen) {
    for (const StageCase& c : {
             StageCase{"door stage 10470", 10470, Open::None, false, false, true, 0},
             StageCase{"door stage 10480 with both maps", 10480, Open::Both, true, true, true, 0},
             StageCase{"same city, no map", 10010, Open::None, false, false, true, 0},
             StageCase{"same city, world map", 10010, Open::World, false, false, true, 0},
             StageCase{"same city, chapter map", 10010, Open::Chapter, false, true, false, 0},
             StageCase{"same city, both maps", 10010, Open::Both, false, true, false, 0},
             StageCase{"other city, no map", 10320, Open::None, true, false, false, 10320},
             StageCase{"other city, world map", 10320, Open::World, true, false, false, 10320},
             StageCase{"other city, chapter map", 10320, Open::Chapter, true, false, false, 10320},
             StageCase{"elite stage of another city", 20610, Open::None, true, false, false, 20610},
         }) {
        // A new world for each row, so maps opened for one row are not there for the next.
        TravelWorld travel;
        // For Both, the world map is opened first and the chapter map after it, so the two prompts
        // must work one on top of the other.
        if (c.before == Open::World || c.before == Open::Both) travel.hub->onMap();
        if (c.before == Open::Chapter || c.before == Open::Both) travel.hub->onDialog2Yue();
        // Null when the row starts without a world map; the check for the same window further down
        // is then skipped.
        const Ref<WorldMap> worldBefore = travel.worldMap();

        traceStage(c.stage);
        EXPECT_EQ(bool(travel.worldMap()), c.worldMap) << c.name;
        EXPECT_EQ(bool(travel.chapterMap()), c.chapterMap) << c.name;
        EXPECT_EQ(TaskTrace::getInstance().isWalking(), c.doorWalk) << c.name;
        // Rows with walkingTo 0 expect no walk on the world map. The others must show it walking
        // to exactly that stage, for example 20610 with the elite id kept as it is.
        if (c.walkingTo != 0) {
            ASSERT_TRUE(travel.worldMap()) << c.name;
            EXPECT_TRUE(travel.worldMap()->isWalking()) << c.name;
            EXPECT_EQ(travel.worldMap()->arrivalKind(), WorldMap::transcript) << c.name;
            EXPECT_EQ(travel.worldMap()->traceTranscriptId(), c.walkingTo) << c.name;
            EXPECT_EQ(travel.worldMap()->getZOrder(), 11) << c.name;
            if (worldBefore) {
                EXPECT_EQ(travel.worldMap(), worldBefore) << c.name << ": the same window re-routes";
            }
        }
        // The hub's buttons are back in place only once neither map is left, so rows that keep one
        // open are not checked here.
        if (!travel.worldMap() && !travel.chapterMap()) {
            EXPECT_EQ(travel.buttonsAt(), (Point{0, 0})) << c.name;
        }
    }
}

TEST(Trace, TheDoorWalkOpensTheChapterMapAtTheTracedStage) {
    TravelWorld travel;
    TaskTrace::getInstance().taskTraceFuben(10020);
    travel.kit().step(1.0 / 60);  // the host answers: routing starts the door walk
    EXPECT_TRUE(TaskTrace::getInstance().isWalking());
    EXPECT_FALSE(travel.chapterMap());
    // Steps 0.1 s beyond the walking time, so the arrival has surely been handled when the map is
    // looked up.
    travel.kit().stepFor(*TaskTrace::doorWalkTime(6601) + 0.1);
    Ref<TranscriptMap> chapter = travel.chapterMap();
    ASSERT_TRUE(chapter);
    EXPECT_EQ(chapter->openingStage(), 10020);
    EXPECT_TRUE(TaskTrace::getInstance().isTraceFuben);
}

TEST(Trace, AStageInAHiddenCityIsStillWalkedTo) {
    TravelWorld travel(1016);  // 6602's button is not shown yet
    traceStage(10320);
    Ref<WorldMap> map = travel.worldMap();
    ASSERT_TRUE(map);
    // The city has no button on the world map, yet the walk starts all the same: routing must not
    // depend on the button being there.
    EXPECT_FALSE(testkit::EngineKit::findByTag(map->cityMenu(), 6602));
    EXPECT_TRUE(map->isWalking());
    travel.kit().stepFor(3);
    ASSERT_TRUE(travel.chapterMap());
    EXPECT_EQ(travel.chapterMap()->openingStage(), 10320);
}

TEST(Trace, AStageOfNoKnownChapterIsRefusedAndNothingChanges) {
    TravelWorld travel;
    travel.hub->onDialog2Yue();
    const Ref<TranscriptMap> chapter = travel.chapterMap();
    // None of these numbers leads to a city. The open chapter map must be the very same object
    // afterwards, which shows that the refusal comes before any map is closed.
    for (int stage : {0, 99990, 12345}) {
        traceStage(stage);
        EXPECT_EQ(travel.chapterMap(), chapter) << stage;
        EXPECT_FALSE(travel.worldMap()) << stage;
        EXPECT_FALSE(TaskTrace::getInstance().isWalking()) << stage;
    }
    EXPECT_TRUE(travel.kit().logContains("which no city holds"));
}

TEST(Trace, AnNpcOfThisCityClosesBothMapsAndTheWalkOpensItsDialogue) {
    TravelWorld travel;
    travel.hub->onMap();
    travel.hub->onDialog2Yue();
    TaskTrace::getInstance().taskTraceNpc(6601, 1);
    travel.kit().step(1.0 / 60);
    EXPECT_FALSE(travel.worldMap());
    EXPECT_FALSE(travel.chapterMap());
    EXPECT_EQ(travel.buttonsAt(), (Point{0, 0}));
    EXPECT_TRUE(TaskTrace::getInstance().isWalking());
    // The walk goes on after both maps have closed; the dialogue is looked up by its tag once the
    // walking time and a small margin have passed.
    travel.kit().stepFor(*TaskTrace::npcWalkTime(6601, 1) + 0.1);
    Ref<NpcDialog> dialogue = std::dynamic_pointer_cast<NpcDialog>(travel.kit().scene()->getChildByTag(2000));
    ASSERT_TRUE(dialogue);
    bool questLine = false;  // quest 1031's first line at its giving NPC
    // Searches all texts of the dialogue, since the quest line may stand in any of its labels; one
    // match is enough.
    for (const std::string& text : travel.kit().texts(dialogue)) questLine |= text.find("铁剑门近来不太平") != std::string::npos;
    EXPECT_TRUE(questLine) << testing::PrintToString(travel.kit().texts(dialogue));
}

TEST(Trace, AnNpcOfAnotherCitySendsTheWorldMapThereKeepingAnOpenWindow) {
    for (bool worldOpen : {false, true}) {
        TravelWorld travel(1033);
        // The chapter map is opened in both rounds and must go in both. What differs is whether a
        // world map already stands, which then has to be reused.
        travel.hub->onDialog2Yue();
        if (worldOpen) travel.hub->onMap();
        const Ref<WorldMap> before = travel.worldMap();
        traceNpc(6602, 4);
        Ref<WorldMap> map = travel.worldMap();
        ASSERT_TRUE(map);
        if (worldOpen) {
            EXPECT_EQ(map, before);
        }
        EXPECT_FALSE(travel.chapterMap());
        EXPECT_EQ(map->arrivalKind(), WorldMap::city);
        EXPECT_EQ(map->purposeCity(), 6602);
        travel.kit().stepFor(3);
        // Exactly one 106 request may go out on arrival, carrying the target city as sid.
        ASSERT_EQ(travel.sent(106).size(), 1u);
        EXPECT_EQ(travel.sent(106)[0]["sid"].asInt(), 6602);
    }
}

TEST(Trace, ClosingAChapterMapForRoutingPutsTheTrackerBackAndKeepsTheTraceMarks) {
    TravelWorld travel;
    Ref<TaskLayer> tracker = getTaskUI();
    ASSERT_TRUE(tracker);
    const Point home = tracker->getPosition();
    travel.hub->onDialog2Yue();
    ASSERT_TRUE(travel.chapterMap());
    EXPECT_EQ(tracker->getPosition(), (Point{home.x + TranscriptMap::kTrackerShift, home.y}));
    TaskTrace& trace = TaskTrace::getInstance();
    // The marks are set after the map has opened and before routing closes it. Closing through the
    // map's own exit resets them, but a close for routing must not, or the trace in progress would
    // lose its target.
    trace.lastTranscriptId = 10240;
    trace.isTraceGoods = true;

    traceStage(10320);  // another city: the chapter map goes
    EXPECT_FALSE(travel.chapterMap());
    EXPECT_EQ(tracker->getPosition(), home);
    EXPECT_EQ(trace.lastTranscriptId, 10240);
    EXPECT_TRUE(trace.isTraceGoods);
}

}  // namespace
}  // namespace vek
