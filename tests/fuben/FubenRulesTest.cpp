/*
 * Checks the stage rules as plain functions: numbers and parsed JSON go in, and counts, texts, ids
 * or positions come out, with no window or connection set up. Several tests walk a table of cases
 * and stream the inputs into the failure message, so a broken row can be told from its neighbours.
 * The malformed JSON rows pin how the readers fail: a bad value gives zero or an empty list, not
 * an error. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "fuben/FubenRules.h"
#include "testkit/NetKit.h"

namespace vek::fuben {
namespace {

using testkit::json;

// A normal count is the tickets held, capped at ten, so 25 tickets give 10. An elite count is also
// bounded by the tries left: 5 tickets with 2 tries give 2.
TEST(FubenRules, SweepCountTitleAndTheCountAsked) {
    struct Case {
        bool elite;
        int tickets, triesLeft;
        int count;
        const char* title;
        int asked;
    } cases[] = {
        {false, 0, 3, 0, "扫荡0次", 1},   // no tickets: the request still asks for one
        {false, 25, 3, 10, "扫荡10次", 10},
        {false, 7, 0, 7, "扫荡7次", 7},   // tries do not bound a normal stage
        {true, 5, 2, 2, "扫荡2次", 2},
        {true, 5, 3, 3, "扫荡3次", 3},
        {true, 1, 3, 1, "扫荡1次", 1},
        {true, 5, 0, 0, "扫荡0次", 1},
        {true, 5, -1, 0, "扫荡0次", 1},   // more fights than tries never counts below 0
    };
    for (const Case& c : cases) {
        const int count = sweepCount(c.elite, c.tickets, c.triesLeft);
        EXPECT_EQ(count, c.count) << c.elite << " " << c.tickets << " " << c.triesLeft;
        EXPECT_EQ(sweepTitle(count), c.title);
        EXPECT_EQ(sweepRequestCount(count), c.asked);
    }
}

// Enemies fill the slots from the right, so enemy i of n stands in slot 3 - n + i: the first of
// two is in slot 2. The place counts the drawn slots from the left, so that same slot 2 has place
// 1.
TEST(FubenRules, EnemySlotsPlacesAndTheCardEachSlotOpens) {
    struct Case {
        int count;
        std::vector<int> slots;                // of enemies 1..n
        std::vector<std::optional<int>> card;  // of slots 1..3
        std::vector<int> places;               // of the drawn slots, in slot order
    } cases[] = {
        {1, {3}, {std::nullopt, std::nullopt, 1}, {1}},
        {2, {2, 3}, {std::nullopt, 1, 2}, {1, 2}},
        {3, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= c.count; ++i) EXPECT_EQ(enemySlot(i, c.count), c.slots[static_cast<size_t>(i - 1)]);
        // A slot's card button opens the enemy drawn in that slot, wherever the slot moved.
        for (int slot = 1; slot <= 3; ++slot) {
            const std::optional<int> drawn = enemyInSlot(slot, c.count);
            EXPECT_EQ(drawn, c.card[static_cast<size_t>(slot - 1)]) << c.count << " enemies, slot " << slot;
        }
        for (size_t k = 0; k < c.slots.size(); ++k) EXPECT_EQ(placeOfSlot(c.slots[k], c.count), c.places[k]);
    }
    // Slots 0 and 4 lie outside 1..3. Slot 3 is a real slot, but with no enemies there is nobody
    // in it.
    EXPECT_EQ(enemyInSlot(0, 3), std::nullopt);
    EXPECT_EQ(enemyInSlot(4, 3), std::nullopt);
    EXPECT_EQ(enemyInSlot(3, 0), std::nullopt);
}

TEST(FubenRules, EnemyIdsAreAtMostThreeAndABadListShowsNone) {
    EXPECT_EQ(stageEnemyIds(json("[109, 110]")), (std::vector<int>{109, 110}));
    EXPECT_EQ(stageEnemyIds(json("[1, 2, 3, 4]")), (std::vector<int>{1, 2, 3}));
    // One bad element voids the whole list: "[109, {}]" gives no ids, not the 109 before it.
    for (const char* bad : {"{}", "7", "\"109\"", "[109, {}]", "[109, \"110\"]", "null"}) {
        EXPECT_TRUE(stageEnemyIds(json(bad)).empty()) << bad;
    }
}

TEST(FubenRules, EnemyEntryReadsTheRoleAndItsArtsInOrder) {
    const Value arts = json(R"({"301": {"_id": 301, "_kfName": "一"}, "302": {"_id": 302, "_kfName": "二"}})");
    const auto lookup = [&](int id) { return arts[std::to_string(id)]; };
    const EnemyEntry e = enemyEntryOf(json(R"({"head": 6, "lev": 15, "player": "头目", "kf": [302, "x", 301, 999]})"), lookup);
    EXPECT_EQ(e.head, 6);
    EXPECT_EQ(e.level, 15);
    EXPECT_EQ(e.name, "头目");
    ASSERT_EQ(e.arts.size(), 3u);  // the mistyped id is skipped, an unknown art reads empty
    EXPECT_EQ(e.arts[0].id, 302);
    EXPECT_EQ(e.arts[1].name, "一");
    EXPECT_EQ(e.arts[2].id, 0);
    // A level of the wrong type reads as 0, and a "kf" that is not an array gives no arts.
    const EnemyEntry empty = enemyEntryOf(json(R"({"lev": "high", "kf": {}})"), lookup);
    EXPECT_EQ(empty.level, 0);
    EXPECT_TRUE(empty.arts.empty());
}

// Professions 0 and 1 both read key "20", and 2 reads "21". The first two goods are kept, so 6002
// in third place drops out.
TEST(FubenRules, RewardsFollowTheProfession) {
    const Value falls = json(R"({"20": [{"prop": 6001}, {"prop": 7311}, {"prop": 6002}], "21": []})");
    struct Case {
        int profession;
        std::vector<int> goods;
    } cases[] = {{0, {6001, 7311}}, {1, {6001, 7311}}, {2, {}}};
    for (const Case& c : cases) EXPECT_EQ(rewardGoods(falls, c.profession), c.goods) << c.profession;
    EXPECT_EQ(rewardGoods(json(R"({"21": [{"prop": 6002}]})"), 2), std::vector<int>{6002});
    for (const char* bad : {R"({"20": {"prop": 1}})", R"({"20": [{"prop": 1}, 5]})", "[]", "null"}) {
        EXPECT_TRUE(rewardGoods(json(bad), 1).empty()) << bad;
    }
}

// A stage has three tries, and the price is looked up under the number already bought plus one:
// after one purchase key "2" gives 40.
TEST(FubenRules, TriesAndTheirPrice) {
    EXPECT_EQ(triesLeft(0), 3);
    EXPECT_EQ(triesLeft(3), 0);
    EXPECT_EQ(triesText(triesLeft(3)), "0/3");
    EXPECT_TRUE(buyButtonShows(0));
    EXPECT_TRUE(buyButtonShows(-1));
    EXPECT_FALSE(buyButtonShows(1));
    const Value cost = json(R"({"1": 20, "2": 40, "3": "sixty"})");
    EXPECT_EQ(tryPrice(cost, 0), 20);
    EXPECT_EQ(tryPrice(cost, 1), 40);
    EXPECT_EQ(tryPrice(cost, 2), 0);  // mistyped
    EXPECT_EQ(tryPrice(cost, 9), 0);  // missing
}

TEST(FubenRules, SweepReplyAndGoodsLists) {
    const std::vector<SweepGain> sweeps = sweepsOf(json(R"({"get": [
        {"money": 120, "exp": 30, "yue": 2, "props": [{"i": 6001, "c": 2}, {"i": 7311}]},
        {"money": "lots", "props": {"i": 1}},
        {"exp": 5, "props": [{"i": 6001, "c": 1}, 3]}]})"));
    ASSERT_EQ(sweeps.size(), 3u);
    EXPECT_EQ(sweeps[0].money, 120);
    EXPECT_EQ(sweeps[0].exp, 30);
    ASSERT_EQ(sweeps[0].goods.size(), 2u);
    EXPECT_EQ(sweeps[0].goods[1].i, 7311);
    EXPECT_EQ(sweeps[0].goods[1].c, 0);
    EXPECT_EQ(sweeps[1].money, 0);
    EXPECT_TRUE(sweeps[1].goods.empty());
    EXPECT_TRUE(sweeps[2].goods.empty());  // a list holding a non-object shows nothing
    // A non-object inside "get" voids the whole reply, while a mistyped field above costs just its
    // own value.
    for (const char* bad : {R"({"get": {}})", R"({"get": [1, {"exp": 1}]})", "{}", "[]"}) {
        EXPECT_TRUE(sweepsOf(json(bad)).empty()) << bad;
    }
}

TEST(FubenRules, WhereSweepGoodsAndResultRowsStand) {
    // Seven goods stand 80 apart around the centre, x = (k - 4) * 80, so the fourth is at 0.
    const double xs[] = {-240, -160, -80, 0, 80, 160, 240};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(sweepGoodsPosition(k).x, xs[k - 1]);
        EXPECT_EQ(sweepGoodsPosition(k).y, 40);
    }
    const Point frame{560, 360};
    // The x is half the frame width plus 10. Rows are 60 apart around y = 360 - 190 = 170, so two
    // rows stand at 200 and 140.
    EXPECT_EQ(resultRowPosition(frame, 1, 1), (Point{290, 170}));
    EXPECT_EQ(resultRowPosition(frame, 1, 2), (Point{290, 200}));  // the block centred 190 below
    EXPECT_EQ(resultRowPosition(frame, 2, 2), (Point{290, 140}));
    EXPECT_EQ(giftFrame(6001, 61), "61.png");
    EXPECT_EQ(giftFrame(7311, 73), "ico_73.png");
    EXPECT_EQ(giftFrame(2029, 11), "11.png");
}

}  // namespace
}  // namespace vek::fuben
