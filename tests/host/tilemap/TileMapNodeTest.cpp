// The tile-map node and the map cache: files found under the map roots and read once, a map
// that cannot be read logged once with no node, layers as child nodes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "host/tilemap/TileMap.h"
#include "host/tilemap/TileMapCache.h"

namespace vek {
namespace {

// A map of 4 x 2 tiles of 32 px, so 128 x 64 px in all. The layer "path" is hidden, and its cells
// are listed row by row from the top. The object lies 16 px below the top edge.
constexpr const char* kMap = R"(<map orientation="orthogonal" width="4" height="2" tilewidth="32" tileheight="32">
 <layer name="bg" width="4" height="2"><data encoding="csv">1,1,1,1,2,2,2,2</data></layer>
 <layer name="path" width="4" height="2" visible="0"><data encoding="csv">0,3,3,0,0,0,3,0</data></layer>
 <objectgroup name="base"><object id="1" x="16" y="16"><properties><property name="open" type="int" value="6601"/></properties></object></objectgroup>
</map>)";

// Gives each test a runtime and a map root of its own. The runtime member is built before the
// constructor body runs, which is what lets the body reach the map cache through rt().
class TileMapNodeTest : public ::testing::Test {
protected:
    TileMapNodeTest() {
        // The process id and the test name keep runs that go on side by side, and the tests of one
        // run, out of each other's files.
        root = std::filesystem::temp_directory_path() / ("vek_tilemap_" + std::to_string(::getpid()) + "_" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "map");
        rt().get<TileMapCache>().addSearchPath(root.string());
    }
    ~TileMapNodeTest() override { std::filesystem::remove_all(root); }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it. An existing file is replaced. The folder must be there already, and the
    // constructor makes just "map".
    void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
    int errorsAbout(const std::string& name) const {
        int n = 0;
        // The comparison and the search are joined first, and their bool adds 1 or 0 to the count.
        for (const LogLine& line : rt().get<Log>().lines()) n += line.level == LogLevel::Error && line.text.find(name) != std::string::npos;
        return n;
    }

    Runtime runtime;
    std::filesystem::path root;
};

TEST_F(TileMapNodeTest, TheNodeKeepsLayersAsChildrenAndTheGroups) {
    write("map/small.tmx", kMap);
    Ref<TileMap> map = TileMap::create("map/small.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getMapSize(), (Size{4, 2}));
    EXPECT_EQ(map->getTileSize(), (Size{32, 32}));
    EXPECT_EQ(map->getContentSize(), (Size{128, 64}));
    EXPECT_EQ(map->getAnchorPoint(), (Point{0, 0}));
    // The two layers are children; the object group is reached by name and adds no child.
    EXPECT_EQ(map->getChildrenCount(), 2u);

    Ref<TileMapLayer> path = map->layerNamed("path");
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->isVisible());
    EXPECT_TRUE(map->layerNamed("bg")->isVisible());
    EXPECT_EQ(path->getLayerSize(), (Size{4, 2}));
    // Arguments are column, then row from the top. With four columns, (1, 0) is cell 1 of the list
    // and holds 3, (0, 1) is cell 4 and holds 0, and (2, 1) is cell 6 and holds 3.
    EXPECT_EQ(path->tileGIDAt(1, 0), 3u);
    EXPECT_EQ(path->tileGIDAt(0, 1), 0u);
    EXPECT_EQ(path->tileGIDAt(2, 1), 3u);
    EXPECT_EQ(map->layerNamed("roads"), nullptr);

    const tilemap::ObjectGroup* base = map->getObjectGroup("base");
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->objects.size(), 1u);
    EXPECT_EQ(base->objects[0].record()["open"].asInt(), 6601);
    // The file measures y down from the top, the record up from the bottom: 2 rows x 32 px - 16 =
    // 48.
    EXPECT_DOUBLE_EQ(base->objects[0].record()["y"].asDouble(), 48);
    EXPECT_EQ(map->getObjectGroup("scene"), nullptr);
}

TEST_F(TileMapNodeTest, AMapIsReadOnceAndTwoNodesShareIt) {
    write("map/small.tmx", kMap);
    Ref<TileMap> first = TileMap::create("map/small.tmx");
    // The new text is no map at all, so a second read of the file would give no node.
    write("map/small.tmx", "changed after the first read");
    Ref<TileMap> second = TileMap::create("map/small.tmx");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(&first->data(), &second->data());
    EXPECT_NE(first, second);
}

TEST_F(TileMapNodeTest, AMapThatCannotBeReadGivesNoNodeAndOneLoggedError) {
    // One tile id where a map of 2 x 1 needs two.
    write("map/bad.tmx", R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">
 <layer name="bg"><data encoding="csv">1</data></layer></map>)");
    // Three tries but one log line: the cache must remember a failed read as well as a good one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TileMap::create("map/bad.tmx"), nullptr);
    EXPECT_EQ(errorsAbout("map/bad.tmx"), 1);
    EXPECT_NE(rt().get<TileMapCache>().errorOf("map/bad.tmx").find("holds 1 tiles"), std::string::npos);

    // A missing file, a path that climbs out of the root, an absolute path and an empty name get
    // the same answer, even where such a file exists on the machine.
    for (const char* name : {"map/missing.tmx", "../escape.tmx", "/etc/passwd", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TileMap::create(name), nullptr);
        EXPECT_EQ(rt().get<TileMapCache>().errorOf(name), "not found");
    }
    EXPECT_EQ(TileMap::createWithData(nullptr), nullptr);
}

TEST_F(TileMapNodeTest, TheShippedChapterMapsAreFoundUnderTheResources) {
    // A cache of its own, without the temporary root that the fixture added to the shared one, so
    // the maps must be found by the search paths a new cache starts with.
    TileMapCache plain;
    for (int chapter = 1; chapter <= 10; ++chapter) {
        const std::string name = "map/fuben" + std::to_string(chapter) + ".tmx";
        EXPECT_TRUE(plain.map(name)) << name << ": " << plain.errorOf(name);
    }
}

}  // namespace
}  // namespace vek
