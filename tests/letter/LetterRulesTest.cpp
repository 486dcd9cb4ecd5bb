// The friends window's rules: records read from untrusted replies, the count label, the list's
// content height and row places, the stamina text, what a selection enables and where a touch
// on a row counts.

#include <gtest/gtest.h>

#include "letter/LetterRules.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

TEST(LetterRules, FriendRecordsReadFromAnyReply) {
    const FriendList list = readFriendList(json(R"({"maxCount": 50, "list": [
        {"head": 84, "lev": 15, "name": "a.s1", "vipLev": 3, "online": true, "energy": 5, "gift": true},
        {"head": "84", "lev": null, "name": 7, "online": 1, "energy": "5", "gift": "yes"},
        "row"]})"));
    EXPECT_EQ(list.maxCount, 50);
    ASSERT_EQ(list.rows.size(), 3u);
    const FriendRecord& a = list.rows[0];
    EXPECT_EQ(a.head, 84);
    EXPECT_EQ(a.lev, 15);
    EXPECT_EQ(a.name, "a.s1");
    EXPECT_EQ(a.vipLev, 3);
    EXPECT_TRUE(a.online);
    EXPECT_EQ(a.energy, 5);
    EXPECT_TRUE(a.gift);
    // Mistyped members read as their defaults.
    const FriendRecord& b = list.rows[1];
    EXPECT_EQ(b.head, 0);
    EXPECT_EQ(b.name, "");
    EXPECT_FALSE(b.online);
    EXPECT_EQ(b.energy, 0);
    EXPECT_FALSE(b.gift);
    for (const char* reply : {R"({})", R"({"list": {"a": 1}, "maxCount": "9"})", R"("x")"}) {
        const FriendList none = readFriendList(json(reply));
        EXPECT_TRUE(none.rows.empty()) << reply;
        EXPECT_EQ(none.maxCount, 0) << reply;
    }
    Value many = Value::object();
    Value rows = Value::array();
    for (int i = 0; i < 2000; ++i) rows.append(Value::object().set("name", std::string(500, 'n')));
    many.set("list", rows);
    const FriendList bounded = readFriendList(many);
    EXPECT_EQ(bounded.rows.size(), kMaxFriendRows);
    EXPECT_LE(bounded.rows[0].name.size(), kMaxFriendNameBytes);
}

TEST(LetterRules, CountsHeightsPlacesAndTexts) {
    EXPECT_EQ(friendCountText(7, 50), "好友人数:7/50");
    EXPECT_EQ(pushedFriendCount(json(R"(["a", "b", "c"])")), 3);
    EXPECT_EQ(pushedFriendCount(json(R"({"a": 1})")), 0);
    EXPECT_EQ(pushedFriendCount(Value()), 0);
    for (const auto& [rows, height] : std::vector<std::pair<size_t, double>>{{0, 310}, {4, 310}, {5, 310}, {7, 434}}) {
        EXPECT_DOUBLE_EQ(friendContentHeight(rows), height) << rows;
    }
    // Four rows stand from the top of 310; of seven, row 1 is at the top of 434.
    EXPECT_DOUBLE_EQ(friendRowY(1, 310), 279);
    EXPECT_DOUBLE_EQ(friendRowY(4, 310), 93);
    EXPECT_DOUBLE_EQ(friendRowY(1, 434), 403);
    EXPECT_DOUBLE_EQ(friendRowY(7, 434), 31);
    EXPECT_EQ(energyText(5), "送你5点体力");
    EXPECT_EQ(energyText(0), " ");
    FriendRecord waiting;
    waiting.energy = 5;
    EXPECT_EQ(friendButtonsFor(waiting), (FriendButtons{true, true}));
    FriendRecord given;
    given.gift = true;
    EXPECT_EQ(friendButtonsFor(given), (FriendButtons{false, false}));
}

TEST(LetterRules, WhereATouchOnARowCounts) {
    // Touch box: bottom 100, 310 high, 620 wide.
    struct Case {
        double screenY, x, y;
        RowTouch expected;
    };
    for (const Case& c : std::vector<Case>{
             {200, 10, 0, RowTouch::Select},
             {200, -19, 27, RowTouch::Select},
             {200, 579, -27, RowTouch::Select},
             {200, 580, 0, RowTouch::Ignore},   // the right margin: touchWidth - 40
             {200, 600, 0, RowTouch::Ignore},
             {200, -20, 0, RowTouch::Ignore},
             {200, 10, 28, RowTouch::Clear},    // another row's band
             {200, 10, -100, RowTouch::Clear},
             {100, 10, 0, RowTouch::Ignore},    // the box's edges do not count
             {410, 10, 0, RowTouch::Ignore},
             {409, 10, 0, RowTouch::Select}}) {
        EXPECT_EQ(rowTouchAt(c.screenY, c.x, c.y, 100, 620, 310), c.expected)
            << c.screenY << " " << c.x << " " << c.y;
    }
}

}  // namespace
}  // namespace vek
