/*
 * Pins the rules behind the arena screen with tables of plain values and small JSON replies, so no
 * screen is opened. The seconds from remainingCooldown go into turnRoleFor, and the role then
 * decides the button title and whether opponents can be challenged. The reply readers turn JSON
 * into typed values with defaults, and cardOf brings opponents and fight records into one shape
 * for display.
 */
#include "arena/ArenaRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// The first row has no tries and 300 seconds left at once, which fixes the order: the tries are
// tested before the cooldown.
TEST(ArenaRules, TheTurnButtonTakesTheFirstRoleThatHolds) {
    const struct {
        const char* what;
        int count, remaining;
        TurnRole role;
        const char* title;
    } cases[] = {
        {"no tries with a cooldown", 0, 300, TurnRole::Buy, "购 买"},
        {"no tries", 0, 0, TurnRole::Buy, "购 买"},
        {"a cooldown", 2, 300, TurnRole::ClearCd, "清除CD时间"},
        {"neither", 5, 0, TurnRole::Batch, "换一批"},
    };
    for (const auto& c : cases) {
        const TurnRole role = turnRoleFor(c.count, c.remaining);
        EXPECT_EQ(role, c.role) << c.what;
        EXPECT_STREQ(turnTitle(role), c.title) << c.what;
        EXPECT_EQ(opponentsChallengeable(role), c.role == TurnRole::Batch) << c.what;
    }
}

// An end of 900 at 1000 would give -100 and must read 0. The last row exceeds an int, so the
// result has to stop at the int maximum instead of wrapping when narrowed.
TEST(ArenaRules, TheCooldownLeftIsNeverNegativeAndAnOverCooldownIsNone) {
    const struct {
        std::optional<long long> end;
        long long now;
        int left;
    } cases[] = {
        {std::nullopt, 1000, 0}, {1600, 1000, 600}, {1000, 1000, 0}, {900, 1000, 0},
        {0, 1000, 0},  // an unreadable text reads 0
        {std::numeric_limits<long long>::max() / 2, 0, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(remainingCooldown(c.end, c.now), c.left) << c.now;
    // A cooldown already over gives the batch role.
    EXPECT_EQ(turnRoleFor(3, remainingCooldown(900, 1000)), TurnRole::Batch);
}

// No tries wins over both cooldown and VIP level. With tries left, the cooldown can be cleared
// from VIP 3 on, and an unset count is not treated as zero.
TEST(ArenaRules, TheTurnTapBuysClearsOrChangesByTriesCooldownAndVip) {
    const struct {
        std::optional<int> count;
        bool cd;
        int vip;
        TurnAction action;
    } cases[] = {
        {0, true, 5, TurnAction::BuyDialog},      {0, false, 0, TurnAction::BuyDialog},
        {2, true, 2, TurnAction::VipToast},       {2, true, 3, TurnAction::ClearCdDialog},
        {2, false, 0, TurnAction::ChangeEnemies}, {std::nullopt, false, 0, TurnAction::ChangeEnemies},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(turnActionFor(c.count, c.cd, c.vip), c.action) << c.count.value_or(-1) << " " << c.cd << " " << c.vip;
    }
}

// Flooring makes -30 s (-0.5 min) read -1 and -61 s read -2, where truncation would give 0 and -1.
// Negative intervals stay in minutes, and the lower bound of 525600000 minutes equals the upper
// one of 365000 days.
TEST(ArenaRules, TimeAgoFloorsTowardMinusInfinityInItsUnit) {
    const struct {
        double interval;
        const char* text;
    } cases[] = {
        {0, "0分钟前"},        {59, "0分钟前"},       {59.9, "0分钟前"},     {60, "1分钟前"},
        {3599, "59分钟前"},    {3600, "1小时前"},     {86399, "23小时前"},   {86400, "1天前"},
        {3 * 86400 + 5, "3天前"}, {-30, "-1分钟前"}, {-60, "-1分钟前"},     {-61, "-2分钟前"},
        {-1e30, "-525600000分钟前"}, {1e30, "365000天前"},
        {std::numeric_limits<double>::infinity(), "365000天前"},
        {-std::numeric_limits<double>::infinity(), "-525600000分钟前"},
        {std::nan(""), "0分钟前"},
    };
    for (const auto& c : cases) EXPECT_EQ(timeAgoText(c.interval), c.text) << c.interval;
}

TEST(ArenaRules, RepliesReadMissingMembersAsTheirDefaults) {
    EXPECT_FALSE(arenaInfoRefused(json(R"({"count": 3})")));
    EXPECT_FALSE(arenaInfoRefused(json(R"({"result": 0})")));
    EXPECT_TRUE(arenaInfoRefused(json(R"({"result": 1, "desp": "x"})")));
    // A result that is no number counts as a refusal, while a missing one does not.
    EXPECT_TRUE(arenaInfoRefused(json(R"({"result": "busy"})")));

    const ArenaInfo empty = arenaInfoOf(json(R"({"cd": null, "enemys": {"1": {}}})"));
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.buyGold, 0);
    EXPECT_FALSE(empty.cd);
    EXPECT_TRUE(empty.enemys.empty());
    // The cooldown end is taken only as text, so a number leaves it unset.
    EXPECT_FALSE(arenaInfoOf(json(R"({"cd": 1798286400})")).cd);

    const ArenaInfo info = arenaInfoOf(json(R"({"cd": "2026-12-26 12:10:00", "count": 2,
        "player": {"rank": 9, "player": "hero.s1.x"}, "enemys": [{"player": "a.s1", "rank": 3}, {}]})"));
    ASSERT_TRUE(info.cd);
    EXPECT_EQ(*info.cd, "2026-12-26 12:10:00");
    EXPECT_EQ(info.own.shortName, "hero");
    EXPECT_EQ(info.own.name, "hero.s1.x");
    ASSERT_EQ(info.enemys.size(), 2u);
    EXPECT_EQ(info.enemys[0].rank, 3);
    EXPECT_FALSE(info.enemys[0].power);
    // An empty entry keeps its place in the list, with its rank unset rather than 0.
    EXPECT_FALSE(info.enemys[1].rank);

    const std::vector<ArenaRecord> records =
        arenaRecordsOf(json(R"([{"w": 0, "u": -3, "p": "b.s2", "t": 1.5e9, "r": 4}, {"t": "soon"}])"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].shortName, "b");
    EXPECT_DOUBLE_EQ(records[0].time, 1.5e9);
    EXPECT_EQ(cardOf(records[0]).name, "b");
    EXPECT_EQ(cardOf(records[0]).rank, 4);
    EXPECT_FALSE(cardOf(records[0]).power);
    EXPECT_DOUBLE_EQ(records[1].time, 0);
    // An opponent's card carries the full name, while a record's card above carries the part
    // before the first dot.
    EXPECT_EQ(cardOf(info.enemys[0]).name, "a.s1");

    Value many = Value::array();
    for (size_t i = 0; i < kArenaListLimit + 10; ++i) many.append(Value::object());
    EXPECT_EQ(arenaPlayersOf(many).size(), kArenaListLimit);
}

}  // namespace
}  // namespace vek
