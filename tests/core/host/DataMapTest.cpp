/*
 * Reads game tables through the shared DataMap, from JSON files in a test directory or from values
 * installed by the test. The typed getters look up one record in a fixed table, and
 * getDataFormFile returns a whole table by file name. Failed lookups give a null value, and failed
 * loads also leave a warning in the runtime's log.
 */
#include "core/host/DataMap.h"

#include <gtest/gtest.h>

#include "host/base/Log.h"
#include "host/base/Runtime.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own runtime, and SetUp
// points the map at the test tables before the body runs.
class DataMapTest : public ::testing::Test {
protected:
    void SetUp() override { shareMap().setDataDir(testkit::dataPath("core/tables")); }
    Runtime runtime_;
};

TEST_F(DataMapTest, TypedGettersReadRecordsByIdText) {
    DataMap& map = shareMap();
    EXPECT_EQ(map.getPropFromId(7001)["n"].asString(), "残页");
    EXPECT_EQ(map.getPropFromId(7001)["attr"][11].asInt(), 12);
    EXPECT_EQ(map.getOutFromId(150)["assemble"][1].asInt(), 102);
    EXPECT_EQ(map.getExpFromLv(1).asInt(), 250);
    EXPECT_TRUE(map.getExpFromLv(3).isNull());
    EXPECT_TRUE(map.getPropFromId(1).isNull());
}

TEST_F(DataMapTest, TablesAreParsedOnceAndKept) {
    DataMap& map = shareMap();
    const ValueRef first = map.getDataFormFile("out.data");
    const ValueRef again = map.getDataFormFile("out.data");
    // Equal addresses prove that the second call returns the same parsed table and not an equal
    // copy.
    EXPECT_EQ(&first.json(), &again.json());
    map.getDataFormFile("prop.data");  // adding a table leaves earlier views valid
    EXPECT_EQ(first["101"]["_kfName"].asString(), "太极拳");
}

TEST_F(DataMapTest, MissingOrMalformedTablesReadAsNullWithOneWarning) {
    DataMap& map = shareMap();
    const struct {
        const char* name;
        const char* warning;
    } cases[] = {
        {"nothere.data", "not found"},
        {"bad.data", "is not JSON"},
        {"../string.data", "refused"},
        {"", "refused"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(map.getDataFormFile(c.name).isNull()) << c.name;
        EXPECT_TRUE(rt().get<Log>().contains(c.warning)) << c.name;
    }
    // With the log emptied, a second warning would show, so this proves that a failed load is not
    // reported again.
    rt().get<Log>().clear();
    EXPECT_TRUE(map.getDataFormFile("nothere.data").isNull());
    EXPECT_FALSE(rt().get<Log>().contains("nothere.data"));
    EXPECT_TRUE(map.getOutFromId(101).isNull() == false);
}

TEST_F(DataMapTest, TestsInstallTablesInPlaceOfFiles) {
    DataMap& map = shareMap();
    map.setTable("fuben.data", testkit::json(R"({"10010": {"fset": 1, "times": 1}})"));
    map.setTable("yidong.data", testkit::json(R"([{"_id": 1}, {"_id": 2}])"));
    EXPECT_EQ(map.getNormalFubenFromKey("10010")["fset"].asInt(), 1);
    EXPECT_EQ(map.getYiDongZhaoShiList().size(), 2u);
    // Installing a table replaces it whole: id 7 is found, and id 101 from the file is gone.
    map.setTable("out.data", testkit::json(R"({"7": {"_kfName": "x"}})"));
    EXPECT_EQ(map.getOutFromId(7)["_kfName"].asString(), "x");
    EXPECT_TRUE(map.getOutFromId(101).isNull());
}

}  // namespace
}  // namespace vek
