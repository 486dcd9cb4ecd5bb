// The world map the client ships, over the real hub, on the virtual clock: the city buttons
// by quest, the grid conversions, the walk along the roads (its times, its turns, a re-route, a
// one-point path), the arrivals (command 106, or the chapter map at the traced stage), the
// closes, and a map without roads.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "host/base/Runtime.h"
#include "host/engine/MenuItem.h"
#include "host/tilemap/TileMapCache.h"
#include "map/TravelWorld.h"

namespace vek {
namespace {

using maptest::TravelWorld;

// Sorted, so that the expected lists can be written in ascending order whatever order the buttons
// were added in.
std::vector<int> buttonTags(const WorldMap& map) {
    std::vector<int> tags;
    for (const Ref<Node>& child : map.cityMenu()->getChildren()) tags.push_back(child->getTag());
    std::sort(tags.begin(), tags.end());
    return tags;
}

TEST(WorldMapButtons, ShowByTheMainQuestAndTheTableHoldsEveryCity) {
    struct Case {
        int quest;
        std::vector<int> shown;
    };
    // The quests come in pairs around each threshold: 6602 appears at 1017, 6000 at 1051 and 10002
    // at 1081, and the quest just before each still lacks it.
    for (const Case& c : {Case{1016, {6601, 6603}}, Case{1017, {6601, 6602, 6603}}, Case{1050, {6601, 6602, 6603}},
                          Case{1051, {6000, 6601, 6602, 6603}}, Case{1080, {6000, 6601, 6602, 6603}},
                          Case{1081, {6000, 6601, 6602, 6603, 10002}}}) {
        TravelWorld travel(c.quest);
        travel.hub->onMap();
        Ref<WorldMap> map = travel.worldMap();
        ASSERT_TRUE(map) << c.quest;
        EXPECT_EQ(buttonTags(*map), c.shown) << "quest " << c.quest;
        EXPECT_EQ(map->cityTable().size(), 5u) << "hidden cities stay in the table";
    }
    // City 6603 does not follow the folder-and-id pattern of the other two.
    EXPECT_EQ(worldmap::cityButtonImage(6602), "6700/6602.png");
    EXPECT_EQ(worldmap::cityButtonImage(10002), "6700/10002.png");
    EXPECT_EQ(worldmap::cityButtonImage(6603), "face_001.png");
}

TEST(WorldMapOpening, StandsOverTheHubModalWithTheMarkerOnThePlayersCity) {
    TravelWorld travel;
    travel.hub->onMap();
    Ref<WorldMap> map = travel.worldMap();
    ASSERT_TRUE(map);
    // The map hangs on the running scene, not on the hub, so the hub's buttons have to be moved
    // away separately: they go down by 640 while it is open.
    EXPECT_EQ(map->getParent(), travel.kit().scene().get());
    EXPECT_EQ(map->getZOrder(), 11);
    EXPECT_EQ(map->getTouchPriority(), WorldMap::kTouchPriority);
    EXPECT_EQ(travel.buttonsAt(), (Point{0, -640}));
    ASSERT_TRUE(map->tileMap());
    EXPECT_EQ(map->tileMap()->getPosition(), (Point{0, 0}));
    EXPECT_FALSE(map->tileMap()->layerNamed("path")->isVisible());
    // This is the centre of cell (5, 15): x is 5 * 32 + 16 = 176 and y is (19 - 15) * 32 + 16 =
    // 144, as rows count from the top and y from the bottom.
    EXPECT_EQ(map->marker()->getPosition(), (Point{176, 144}));
    EXPECT_EQ(map->marker()->getAnchorPoint(), (Point{0.5, 0}));
    // In the path finder 0 is a cell that can be walked and 1 is blocked.
    EXPECT_EQ(map->pathFinder().getTile(5, 15), 0) << "6601's road cell";
    EXPECT_EQ(map->pathFinder().getTile(0, 0), 1) << "off the road";
}

TEST(WorldMapGrid, ConvertsPointsToCellsAndCellsToWalkPointsBothWays) {
    TravelWorld travel;
    travel.hub->onMap();
    Ref<WorldMap> map = travel.worldMap();
    const Ref<TileMapLayer> layer = map->tileMap()->layerNamed("path");
    struct Case {
        double x, y;
        int column, row;
    };
    // Cells are 32 wide and there are 20 rows, so 31.9 stays in column 0 and 32 begins column 1.
    // For (496, 432) the column is 15, and 13 full rows from the bottom give row 19 - 13 = 6.
    for (const Case& c : {Case{0, 0, 0, 19}, Case{31.9, 31.9, 0, 19}, Case{32, 32, 1, 18}, Case{959, 639, 29, 0},
                          Case{176, 144, 5, 15}, Case{496, 432, 15, 6}}) {
        const WorldMap::Cell cell = map->positionFrom(layer, c.x, c.y);
        EXPECT_EQ(cell, (WorldMap::Cell{c.column, c.row})) << c.x << "," << c.y;
    }
    // A cell converts to its centre, not its corner: column 29 gives 29 * 32 + 16 = 944.
    EXPECT_EQ(map->getPositionFromGrid(0, 19), (Point{16, 16}));
    EXPECT_EQ(map->getPositionFromGrid(29, 0), (Point{944, 624}));
    // Going from cell to point and back must return the same cell, at the edges and in the middle.
    // The reverse does not hold for arbitrary points, which snap to a centre.
    for (int column : {0, 7, 29}) {
        for (int row : {0, 11, 19}) {
            const Point p = map->getPositionFromGrid(column, row);
            EXPECT_EQ(map->positionFrom(layer, p.x, p.y), (WorldMap::Cell{column, row}));
        }
    }
}

// Opens the map with the player in 6601 and then forgets the requests sent so far, so that the
// tests count only what a walk causes.
class WorldMapWalk : public ::testing::Test {
protected:
    WorldMapWalk() {
        travel.hub->onMap();
        map = travel.worldMap();
        travel.net().clearRequests();
    }
    // A failed assertion here leaves only this helper, not the test that called it. The button
    // must be one the quest shows, as hidden cities have none in the menu.
    void tapCity(int city) {
        Ref<Node> button = testkit::EngineKit::findByTag(map->cityMenu(), city);
        ASSERT_TRUE(button) << city;
        travel.kit().tapNode(*button);
    }
    // Declared before the map so that it is destroyed after it: the map reference is released
    // while the world still stands.
    TravelWorld travel;
    Ref<WorldMap> map;
};

// Follows one whole walk leg by leg. The move is requested only on arrival, after which the map
// leaves the scene, the hub's field is cleared and its buttons return.
TEST_F(WorldMapWalk, ATappedCityIsWalkedToAtItsSpeedTurningRightOnlyThenTheMapClosesAndAsksTheMove) {
    tapCity(6602);
    ASSERT_TRUE(map->isWalking());
    EXPECT_EQ(map->arrivalKind(), WorldMap::city);
    EXPECT_EQ(map->purposeCity(), 6602);
    // Up from 6601's cell, right along the middle road, up to 6602.
    const std::vector<Point> expected{{176, 304}, {496, 304}, {496, 432}};
    // Only the bends and the end are listed, not the start or the cells passed between. The legs
    // are 160, 320 and 128 long.
    ASSERT_EQ(map->walkPoints(), expected);

    const Ref<Sprite> marker = map->marker();
    Point from = marker->getPosition();
    const bool mirrored[] = {false, true, false};
    for (size_t i = 0; i < expected.size(); ++i) {
        // Speed is constant, so a leg's time is its length over kSpeed and a longer leg takes
        // longer in proportion.
        const double seconds = std::hypot(expected[i].x - from.x, expected[i].y - from.y) / WorldMap::kSpeed;
        // Stepping half a leg at a time shows that the marker moves gradually and is already
        // mirrored for this leg, not only at its end.
        travel.kit().step(seconds * 0.5);
        EXPECT_EQ(marker->isFlipX(), mirrored[i]) << "leg " << i;
        EXPECT_NE(marker->getPosition(), expected[i]) << "half way along leg " << i;
        travel.kit().step(seconds * 0.5);
        EXPECT_NEAR(marker->getPosition().x, expected[i].x, 1e-6);
        EXPECT_NEAR(marker->getPosition().y, expected[i].y, 1e-6);
        from = expected[i];
        // The last leg is left out, because its end is the arrival and the request may already
        // have gone.
        if (i + 1 < expected.size()) {
            EXPECT_TRUE(travel.sent(106).empty());
        }
    }
    // One more frame lets the arrival run if rounding left the last leg a hair short.
    travel.kit().step(1.0 / 60);
    EXPECT_FALSE(map->getParent());
    EXPECT_FALSE(travel.hub->_map);
    EXPECT_EQ(travel.buttonsAt(), (Point{0, 0}));
    ASSERT_EQ(travel.sent(106).size(), 1u);
    EXPECT_EQ(travel.sent(106)[0]["sid"].asInt(), 6602);
    EXPECT_TRUE(travel.kit().logContains("showMainBts"));
}

// A new target in mid-walk must replace the first walk entirely, both its movement and its
// arrival.
TEST_F(WorldMapWalk, ASecondTapTurnsTheMarkerFromWhereItStandsAndOnlyTheLastCityIsAskedFor) {
    tapCity(6602);
    travel.kit().stepFor(0.5);
    const Point midway = map->marker()->getPosition();
    ASSERT_NE(midway, (Point{176, 144}));
    tapCity(6601);
    EXPECT_EQ(map->purposeCity(), 6601);
    ASSERT_FALSE(map->walkPoints().empty());
    // The way back ends at the centre of 6601's cell, where the marker first stood.
    EXPECT_EQ(map->walkPoints().back(), (Point{176, 144}));
    // A single frame is enough to show a leftover of the first walk, which would pull the marker
    // to its first bend.
    travel.kit().step(1.0 / 60);
    EXPECT_NE(map->marker()->getPosition(), (Point{176, 304})) << "no jump to the first walk's bend";
    travel.kit().stepFor(5);
    // Five seconds would let the first walk finish too, so exactly one request proves that its
    // arrival was dropped.
    ASSERT_EQ(travel.sent(106).size(), 1u);
    EXPECT_EQ(travel.sent(106)[0]["sid"].asInt(), 6601);
}

TEST_F(WorldMapWalk, BackDuringAWalkClosesTheMapAndSendsNothing) {
    tapCity(6602);
    travel.kit().stepFor(0.3);
    map->backCity();
    EXPECT_FALSE(map->getParent());
    EXPECT_FALSE(travel.hub->_map);
    EXPECT_EQ(travel.buttonsAt(), (Point{0, 0}));
    // Longer than the three seconds in which other tests see this walk arrive, so a walk that
    // survived the close would have sent its request by now.
    travel.kit().stepFor(5);
    EXPECT_TRUE(travel.sent(106).empty());

    travel.hub->onMap();  // the hub's gold prompt closes an open map through onExit
    Ref<WorldMap> second = travel.worldMap();
    ASSERT_TRUE(second);
    travel.hub->onDialog2Sure();
    EXPECT_FALSE(second->getParent());
    EXPECT_FALSE(travel.hub->_map);
}

// Start and goal are the same cell, so there is no leg to wait for: the map closes and asks for
// the move without the clock being stepped here. The move is requested even though the player is
// already there.
TEST_F(WorldMapWalk, ThePlayersOwnCityIsAOnePointPathArrivingAtOnce) {
    tapCity(6601);
    EXPECT_FALSE(map->getParent());
    ASSERT_EQ(travel.sent(106).size(), 1u);
    EXPECT_EQ(travel.sent(106)[0]["sid"].asInt(), 6601);
}

TEST_F(WorldMapWalk, AStageWalkOpensTheChapterMapAtTheTracedStageAndMovesNoOne) {
    // The trace is set first because arrival uses it up: the target is expected to be None at the
    // end.
    TaskTrace::getInstance().taskTraceFuben(10320);
    map->goToTranscript(6602, 10320);
    EXPECT_EQ(map->arrivalKind(), WorldMap::transcript);
    EXPECT_EQ(map->traceTranscriptId(), 10320);
    travel.kit().stepFor(3);
    EXPECT_FALSE(map->getParent());
    EXPECT_FALSE(travel.hub->_map);
    Ref<TranscriptMap> chapter = travel.chapterMap();
    ASSERT_TRUE(chapter);
    EXPECT_EQ(chapter->openingStage(), 10320);
    // The chapter map sits at order 0, whereas the world map stood at 11. The hub's buttons stay
    // down, since one map has directly replaced the other.
    EXPECT_EQ(chapter->getZOrder(), 0);
    EXPECT_EQ(travel.buttonsAt(), (Point{0, -640}));
    EXPECT_TRUE(travel.sent(106).empty());
    EXPECT_EQ(TaskTrace::getInstance().target().kind, TraceTarget::Kind::None);
    // Only the marker travelled to 6602. No move was requested, so the player's city is unchanged.
    EXPECT_EQ(CityScene::getCityScene().getSceneId(), 6601);
}

// An unknown city has to be refused before the purpose or arrival kind is touched. Otherwise the
// running walk to 6602 would arrive with the wrong target, or open the chapter map instead.
TEST_F(WorldMapWalk, ACityOffTheMapIsRefusedAndTheWalkUnderWayGoesOn) {
    tapCity(6602);
    map->goToCity(Args::of(7777));
    map->goToTranscript(7777, 10320);
    EXPECT_EQ(map->purposeCity(), 6602);
    EXPECT_EQ(map->arrivalKind(), WorldMap::city);
    EXPECT_TRUE(travel.kit().logContains("city 7777 is not on the map"));
    travel.kit().stepFor(3);
    ASSERT_EQ(travel.sent(106).size(), 1u);
    EXPECT_EQ(travel.sent(106)[0]["sid"].asInt(), 6602);
}

TEST_F(WorldMapWalk, ARefusedMoveLeavesTheCityAsItIs) {
    travel.kit().scene()->setName("city");  // a change of city would rebuild this scene
    const Ref<Scene> before = travel.kit().scene();
    tapCity(6602);
    travel.kit().stepFor(3);
    ASSERT_EQ(travel.sent(106).size(), 1u);
    // The assertion makes sure that the reply met a request; without it the checks below would
    // pass with nothing delivered.
    ASSERT_TRUE(travel.net().replyToLast(106, testkit::json(R"({"result": 1, "desp": "no"})")));
    travel.kit().step(1.0 / 60);
    EXPECT_EQ(CityScene::getCityScene().getSceneId(), 6601);
    EXPECT_EQ(CityScene::getCityScene().cityChanges(), 0);
    // Compares the scene objects themselves, so a rebuilt scene would fail even with the same name
    // and city.
    EXPECT_EQ(travel.kit().scene(), before);
    EXPECT_EQ(mainInstance(), travel.hub);
}

// Without a cell for the player's city there is no start for a path. The map still opens, but even
// a known goal such as 6602 starts no walk.
TEST(WorldMapRefusal, APlayerCityOffTheMapHidesTheMarkerAndRefusesEveryWalk) {
    TravelWorld travel(1031, 7777);
    travel.hub->onMap();
    Ref<WorldMap> map = travel.worldMap();
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->marker()->isVisible());
    map->goToCity(Args::of(6602));
    EXPECT_FALSE(map->isWalking());
    EXPECT_TRUE(map->getParent()) << "the map stays open";
    travel.kit().stepFor(3);
    EXPECT_TRUE(travel.sent(106).empty());
}

// A world map written to a search root of its own.
void writeMap(const std::filesystem::path& root, const std::string& layers) {
    // An output stream does not create folders, so this has to come first.
    std::filesystem::create_directories(root / "map");
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // map is loaded. Its two cities stand in columns 0 and 3 of a grid of 4 by 2.
    std::ofstream(root / "map" / "6700.tmx")
        << R"(<?xml version="1.0"?><map orientation="orthogonal" width="4" height="2" tilewidth="32" tileheight="32">)"
        << layers
        << R"(<objectgroup name="base"><object id="1" x="16" y="48"><properties><property name="open" type="int" value="6601"/></properties><point/></object>)"
        << R"(<object id="2" x="112" y="48"><properties><property name="open" type="int" value="6602"/></properties><point/></object></objectgroup></map>)";
}

TEST(WorldMapRoads, AMapWithoutRoadsStartsNoWalkAndStaysOpenAndClosable) {
    const std::filesystem::path base = std::filesystem::path(::testing::TempDir()) / "worldmap-roads";
    struct Case {
        const char* name;
        std::string layers;
    };
    // Two ways to have no roads: no layer called path at all, and such a layer with every cell 0,
    // which in this format means no tile.
    for (const Case& c : {Case{"none", ""},
                          Case{"empty", R"(<layer name="path" width="4" height="2"><data encoding="csv">0,0,0,0,0,0,0,0</data></layer>)"}}) {
        TravelWorld travel;
        writeMap(base / c.name, c.layers);
        // Has to come before the map is opened, so that the small file is found under this root.
        rt().get<TileMapCache>().addSearchPath((base / c.name).string());
        travel.hub->onMap();
        Ref<WorldMap> map = travel.worldMap();
        ASSERT_TRUE(map) << c.name;
        // Two cities instead of the shipped five show that the written map is the one in use.
        EXPECT_EQ(map->cityTable().size(), 2u);
        map->goToCity(Args::of(6602));
        EXPECT_FALSE(map->isWalking()) << c.name;
        travel.kit().stepFor(2);
        // A refused walk must not count as an arrival, which would close the map and request a
        // move. Closing by hand still has to work.
        EXPECT_TRUE(map->getParent()) << c.name;
        EXPECT_TRUE(travel.sent(106).empty());
        map->backCity();
        EXPECT_FALSE(travel.hub->_map);
        EXPECT_EQ(travel.buttonsAt(), (Point{0, 0}));
    }
}

}  // namespace
}  // namespace vek
