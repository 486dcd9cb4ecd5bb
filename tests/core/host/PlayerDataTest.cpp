/*
 * Builds PlayerData from JSON and reads it through its fields and lookup methods. Some parts stay
 * JSON values and others, such as gOutKF, become typed lists. Missing or wrongly typed parts read
 * as null, empty or zero, so callers need no check before a lookup. One test writes the data out
 * and reads it in again.
 */
#include "core/host/PlayerData.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/VekDefine.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

PlayerData fixture() {
    std::ifstream in(testkit::dataPath("core/player.json"));
    std::stringstream text;
    text << in.rdbuf();
    return PlayerData(testkit::json(text.str()));
}

TEST(PlayerData, ReadsTheRoleRecord) {
    const PlayerData data = fixture();
    EXPECT_TRUE(data.isLoaded());
    EXPECT_EQ(data.gBase["task"].asInt(), 1020);
    EXPECT_EQ(data.gRole["mai"][0].asInt(), 1);
    // The record has no usable gPlayer, which leaves a null value and does not stop loading.
    EXPECT_TRUE(data.gPlayer.isNull());
    ASSERT_EQ(data.gOutKF.size(), 1u);
    EXPECT_EQ(data.gOutKF[0]._id, 101);
    EXPECT_EQ(data.gOutKF[0]._bigLev, 1);
    EXPECT_EQ(data.gOutKF[0]._kj[2], 2);
    EXPECT_EQ(data.nowFightFubenId, 10050);
    EXPECT_EQ(data.xinfaLev, 2);
}

TEST(PlayerData, EquipmentBagBeltAndStages) {
    const PlayerData data = fixture();
    ASSERT_TRUE(data.getPropBase(s_type_wuQi).has_value());
    EXPECT_EQ(data.getPropBase(s_type_wuQi)->q, 5);
    // A slot that holds a record with id 0 has a value, while an absent slot or a slot number such
    // as 0 or 9 has none.
    EXPECT_EQ(data.getPropBase(s_type_maoZi)->i, 0);  // an empty slot given as a record
    EXPECT_FALSE(data.getPropBase(s_type_huWan).has_value());
    EXPECT_FALSE(data.getPropBase(0).has_value());
    EXPECT_FALSE(data.getPropBase(9).has_value());

    EXPECT_EQ(data.getBagSize(), 3);
    EXPECT_EQ(data.getGoodsIdFromBagPos(1), 7001);
    // Positions count from 0, so in a bag of three, position 3 is one past the end and gives 0.
    EXPECT_EQ(data.getGoodsIdFromBagPos(3), 0);
    EXPECT_EQ(data.getGoodsNumFromBag(2111), 5);
    EXPECT_EQ(data.getGoodsNumFromBag(9999), 0);
    EXPECT_TRUE(data.checkInBag(7001));

    EXPECT_EQ(data.getBeltIdByIndex(0), 2111);
    EXPECT_EQ(data.getBeltIdByIndex(1), 0);
    EXPECT_EQ(data.getBeltIdByIndex(4), 0);  // missing in the record
    EXPECT_EQ(data.getBeltIdByIndex(5), 0);

    EXPECT_EQ(data.getPuTongFuben(10010), 3);
    EXPECT_EQ(data.getFubenStar(20010), 1);
    EXPECT_EQ(data.getFubenFightCount(10010), 2);
    EXPECT_EQ(data.getFubenBuyCount(10010), 1);
    // A stage that is not in the record reads as 0.
    EXPECT_EQ(data.getPuTongFuben(10020), 0);
}

TEST(PlayerData, WritesTheGuideMarkAndRoundTrips) {
    PlayerData data = fixture();
    data.setSign(1020);
    // Building a second object from the output proves that the writer and the reader agree on the
    // format.
    const PlayerData again(data.toJson());
    EXPECT_EQ(again.gBase["sign"].asInt(), 1020);
    EXPECT_EQ(again.getPropBase(s_type_wuQi)->i, 1001);
    EXPECT_EQ(again.getGoodsNumFromBag(2111), 5);
    // Belt index 2 keeps its item although index 1 is empty, so positions survive the trip.
    EXPECT_EQ(again.getBeltIdByIndex(2), 2112);
    EXPECT_EQ(again.getPuTongFuben(10010), 3);
    EXPECT_EQ(again.gOutKF[0]._kj[0], 1);
}

TEST(PlayerData, AnythingMissingReadsAsNothing) {
    // Each part has the wrong type here: a number, an object and a string.
    const PlayerData empty(testkit::json(R"({"gBase": 5, "bag": {"i": 1}, "gOutKF": "x"})"));
    EXPECT_FALSE(empty.isLoaded());
    EXPECT_EQ(empty.gBase["task"].asInt(), 0);
    EXPECT_EQ(empty.getBagSize(), 0);
    EXPECT_TRUE(empty.gOutKF.empty());
    EXPECT_FALSE(empty.getPropBase(1).has_value());
}

TEST(PlayerData, BagCountsFromTheServerNeverOverflow) {
    // Two stacks of 2147483647 would pass the int limit, so the total stays at that limit. The
    // stack of -5 counts as nothing, which makes -5 and 3 give 3, not -2.
    const PlayerData data(testkit::json(R"({"bag": [{"i": 2111, "c": 2147483647}, {"i": 2111, "c": 2147483647},
                                                    {"i": 2112, "c": -5}, {"i": 2112, "c": 3}]})"));
    EXPECT_EQ(data.getGoodsNumFromBag(2111), 2147483647);
    EXPECT_EQ(data.getGoodsNumFromBag(2112), 3);
}

}  // namespace
}  // namespace vek
