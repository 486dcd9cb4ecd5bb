/*
 * Checks the calculations for meridians, point countdowns and realms on plain values, with no
 * screen, clock or connection involved. Three builders make tables whose numbers follow from the
 * row index, so an expected bonus, cost or rate can be worked out by hand and a read from the
 * wrong row or element shows up as a wrong number. The rules take the table, the levels and the
 * current time as arguments, so the tests share no state and can run in any order. Most tests walk
 * a list of cases and stream the inputs into the failure message, which tells the failing row
 * apart.
 */
#include <gtest/gtest.h>

#include "meridian/MeridianRules.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// Rows 0 to 3 of a meridian table: qi 0, 60, 120, 180; attr p at level L is (p + 1) * L.
Value meridianTable() {
    // Four rows are enough to read a level and the one after it, and few enough that level 4
    // already runs off the end. Meridian 1 at level 2 has bonus (1 + 1) * 2 = 4 and cost 60 * 2 =
    // 120.
    Value table = Value::array();
    for (int level = 0; level <= 3; ++level) {
        Value attr = Value::array();
        for (int p = 0; p < kPositions; ++p) attr.append((p + 1) * level);
        table.append(Value::object().set("qi", 60 * level).set("attr", attr));
    }
    return table;
}

// The shipped table's 101 rows, row L: qi 60 L, attr 0 12 L.
Value fullMeridianTable() {
    Value table = Value::array();
    // The bound is inclusive: the row at the cap itself must exist, because a capped meridian
    // reads both its current and its next bonus from it.
    for (int level = 0; level <= kMeridianCap; ++level) {
        Value attr = Value::array();
        for (int p = 0; p < kPositions; ++p) attr.append(12 * level + p);
        table.append(Value::object().set("qi", 60 * level).set("attr", attr));
    }
    return table;
}

// Only the highest level counts, not the order among the lower ones: with 3, 2, 2, 1 and so on the
// current meridian is 1, the first one below 3, although others are lower still. When all nine are
// equal none is below the highest, so the position returns to 0 and no meridian is marked.
TEST(MeridianRules, TheCurrentMeridianIsTheFirstBelowTheHighestLevel) {
    struct Case {
        Levels mai;
        int curLv, curPos;
        // Marks the meridians ahead of the current one that have reached the highest level.
        // Entries left out of an initializer are false, so {true} marks meridian 0 alone and {}
        // marks none.
        std::array<bool, kPositions> marked;
    };
    const Case cases[] = {
        {{5, 5, 5, 5, 5, 5, 5, 5, 5}, 5, 0, {}},
        {{6, 6, 6, 5, 5, 5, 5, 5, 5}, 6, 3, {true, true, true}},
        {{100, 100, 100, 100, 100, 100, 100, 100, 100}, 100, 0, {}},
        {{3, 2, 2, 1, 1, 1, 0, 0, 0}, 3, 1, {true}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, {}},
        {{6, 6, 6, 6, 6, 6, 6, 6, 5}, 6, 8, {true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        const MeridianOrder order = meridianOrder(c.mai);
        EXPECT_EQ(order.curLv, c.curLv) << c.mai[0] << "," << c.mai[8];
        EXPECT_EQ(order.curPos, c.curPos) << c.mai[0] << "," << c.mai[8];
        EXPECT_EQ(order.marked, c.marked) << c.mai[0] << "," << c.mai[8];
    }
}

TEST(MeridianRules, TheSelectedMeridianShowsItsBonusesAndCostAndRaisesOnlyWhenCurrent) {
    const Value table = meridianTable();
    // The highest level is 2 and the first meridian below it is 1, which is why 1 is passed as the
    // current position in the calls below.
    const Levels mai{2, 1, 1, 0, 0, 0, 0, 0, 0};
    // Meridian 1 at 1, current: bonus row 1 element 1, next row 2, cost row 2's qi.
    MeridianView view = meridianView(table, mai, 1, 1);
    EXPECT_EQ(view.level, 1);
    EXPECT_EQ(view.next, 2);
    EXPECT_EQ(view.bonus, 2);
    EXPECT_EQ(view.nextBonus, 4);
    EXPECT_EQ(view.cost, 120);
    EXPECT_TRUE(view.canRaise);
    // Meridian 3 at level 0: no bonus yet; not current, so no raise.
    view = meridianView(table, mai, 3, 1);
    EXPECT_EQ(view.bonus, 0);
    EXPECT_EQ(view.nextBonus, 4);
    EXPECT_EQ(view.cost, 60);
    EXPECT_FALSE(view.canRaise);

    // All nine at 100: both bonuses from row 100, raising stays enabled.
    const Value full = fullMeridianTable();
    Levels top;
    top.fill(100);
    // The next level is held at 100, so the bonus is 12 * 100 + 0 = 1200 on both sides and the
    // cost is 60 * 100 = 6000.
    view = meridianView(full, top, 0, meridianOrder(top).curPos);
    EXPECT_EQ(view.next, 100);
    EXPECT_EQ(view.bonus, 1200);
    EXPECT_EQ(view.nextBonus, 1200);
    EXPECT_EQ(view.cost, 6000);
    EXPECT_TRUE(view.canRaise);
}

TEST(MeridianRules, LevelsAndRowsOutsideTheTableReadAsZero) {
    // A list shorter than nine and mistyped or far-out positions read 0.
    const Levels levels = levelsOf(json(R"([4, "7", 3.5, 2000000])"));
    EXPECT_EQ(levels, (Levels{4, 0, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(levelsOf(json("{}")), Levels{});
    const Value table = meridianTable();
    // Levels past the table (and below 0) read absent rows.
    for (const int level : {4, 150, -1}) {
        const MeridianView view = meridianView(table, Levels{level}, 0, 0);
        EXPECT_EQ(view.bonus, 0) << level;
        EXPECT_EQ(view.nextBonus, 0) << level;
        EXPECT_EQ(view.cost, 0) << level;
    }
    EXPECT_TRUE(rowOf(json("{}"), 0).isNull());
}

TEST(MeridianRules, TheCountdownShowsMinutesAndSecondsWithoutLeadingZeros) {
    struct Case {
        long long left;
        const char* text;
    };
    // Seconds are not padded, so 65 gives "1:5" and not "1:05". The two negative cases guard
    // different halves: -7 / 60 is 0 with remainder -7, and -120 / 60 is -2 with remainder 0, so
    // both minutes and seconds need the floor at zero.
    for (const Case& c : {Case{65, "1:5"}, Case{245, "4:5"}, Case{300, "5:0"}, Case{0, "0:0"}, Case{-7, "0:0"},
                          Case{-120, "0:0"}}) {
        EXPECT_EQ(countdownText(c.left), c.text) << c.left;
    }
}

TEST(MeridianRules, PointsShowTheCountdownOnlyWhileAPointIsAwaited) {
    const long long now = 1'000'000;
    struct Case {
        int points;
        long long cdTime;
        bool raise, countdown;
        const char* text;
        // In each case below this is the opposite of countdown: a stored time survives just as
        // long as it is being shown, even after it has passed.
        bool clears;
    };
    const Case cases[] = {
        {3, now + 65, true, true, "1:5", false},
        {10, now + 65, true, false, "", true},   // full: no countdown even with a time set
        {12, now + 65, true, false, "", true},
        {3, 0, true, false, "", true},           // no time known
        {0, now + 65, false, true, "1:5", false},  // no points: the purchase instead of the raise
        {-2, 0, false, false, "", true},
        {3, now - 10, true, true, "0:0", false},  // passed, no newer push yet
    };
    for (const Case& c : cases) {
        const PointsView view = pointsView(c.points, c.cdTime, now);
        EXPECT_EQ(view.raiseShown, c.raise) << c.points << " " << c.cdTime;
        EXPECT_EQ(view.countdownShown, c.countdown) << c.points << " " << c.cdTime;
        EXPECT_EQ(view.countdown, c.text) << c.points << " " << c.cdTime;
        EXPECT_EQ(view.clearsCdTime, c.clears) << c.points << " " << c.cdTime;
    }
}

TEST(MeridianRules, TheNextPointTimeIsKeptUntilItPassesThenReadAgain) {
    const long long now = 1'700'000'000;
    // The text has to be read as UTC: 1,700,000,000 is 22:13:20 UTC on that day, and a local
    // reading would shift the result by the zone's offset.
    const std::string later = "2023-11-14 22:15:00";  // now + 100 s
    EXPECT_EQ(refreshCdTime(0, now, later), now + 100);
    // A stored time still ahead wins over the text, even when the text names a different moment.
    // One second past, as in the next lines, the text is read again, and an empty or absent one
    // yields 0.
    EXPECT_EQ(refreshCdTime(now + 5, now, std::string("2030-01-01 00:00:00")), now + 5);  // kept
    EXPECT_EQ(refreshCdTime(now - 1, now, std::string("")), 0);
    EXPECT_EQ(refreshCdTime(now - 1, now, std::nullopt), 0);
    EXPECT_EQ(refreshCdTime(0, now, std::string("soon")), 0);  // unreadable: no countdown
}

TEST(MeridianRules, PercentsDropTrailingZeros) {
    struct Case {
        long long value;
        const char* text;
    };
    // Values are hundredths of a percent. 5 needs a zero filled in to give 0.05, 10 loses its last
    // zero to give 0.1, and the zeros of 100 must stay because they stand before the decimal
    // point.
    for (const Case& c : {Case{150, "1.5%"}, Case{200, "2%"}, Case{855, "8.55%"}, Case{0, "0%"}, Case{5, "0.05%"},
                          Case{10, "0.1%"}, Case{10000, "100%"}, Case{-150, "-1.5%"}}) {
        EXPECT_EQ(percentText(c.value), c.text) << c.value;
    }
}

// Rows 0 to 20; row 5 and above fall ("isDown"), row 4 does not; row L: raise 500 L,
// probability 10000 - 400 L, goods 6100 × (L + 1), protection 10 L gold.
Value realmTable() {
    Value table = Value::array();
    for (int level = 0; level <= kRealmCap; ++level) {
        table.append(Value::object()
                         .set("raise", 500 * level)
                         .set("probability", 10000 - 400 * level)
                         .set("propId", 6100)
                         .set("count", level + 1)
                         .set("isDown", level >= 5)
                         .set("gold", 10 * level));
    }
    return table;
}

TEST(MeridianRules, ProtectionIsAvailableBetweenTheEndsWhereTheNextRowFalls) {
    const Value table = realmTable();
    struct Case {
        int level;
        bool available;
    };
    // The flag is read from the row after the level: 3 looks at row 4, which does not fall, and 4
    // looks at row 5, which does. 19 is the last level with a row after it.
    for (const Case& c : {Case{0, false}, Case{3, false}, Case{4, true}, Case{19, true}, Case{20, false}, Case{25, false},
                          Case{-1, false}}) {
        EXPECT_EQ(protectionAvailable(table, c.level), c.available) << c.level;
    }
    // A flag that is not a boolean does not count.
    EXPECT_FALSE(protectionAvailable(json(R"([{}, {}, {"isDown": "true"}])"), 1));
    EXPECT_FALSE(protectionAvailable(json(R"([{}, {}, {"isDown": 1}])"), 1));
}

TEST(MeridianRules, TheSelectedRealmShowsItsRowsAndStopsAtTheCap) {
    const Value table = realmTable();
    RealmView view = realmView(table, 0);
    EXPECT_EQ(view.bonus, 0);
    EXPECT_EQ(view.nextBonus, 500);
    // Rate, need and protection price belong to the attempt, so they come from the next row: 10000
    // - 400 * 1 = 9600 and 1 + 1 = 2 here, and 10 * 5 = 50 gold from level 4.
    EXPECT_EQ(view.rate, 9600);
    EXPECT_EQ(view.need, 2);
    EXPECT_EQ(view.goods, 6100);
    EXPECT_TRUE(view.canRaise);
    view = realmView(table, 4);
    EXPECT_EQ(view.protectGold, 50);
    EXPECT_TRUE(view.protectable);
    view = realmView(table, 20);
    // At the cap the next row is row 20 itself, giving 10000 - 8000 = 2000 and 20 + 1 = 21. Unlike
    // a meridian at its cap, a realm can no longer be raised.
    EXPECT_EQ(view.next, 20);
    EXPECT_EQ(view.bonus, 10000);
    EXPECT_EQ(view.nextBonus, 10000);
    EXPECT_EQ(view.rate, 2000);
    EXPECT_EQ(view.need, 21);
    EXPECT_FALSE(view.protectable);
    EXPECT_FALSE(view.canRaise);
}

// Missing goods are decided first, before the switch or the reminder matter. With enough goods, a
// protectable raise goes to the price dialog when the switch is on, and to the reminder when it is
// off and reminders are on; the rest go straight ahead.
TEST(MeridianRules, TheRaiseRoadAsksWhatTheSwitchAndTheReminderCallFor) {
    struct Case {
        int need, own;
        bool protectable, reminder, switchOn;
        RaiseRoad road;
        // Depends on protectable and the switch alone, so it is 1 even on the road that stops for
        // lack of goods.
        int baohu;
    };
    const Case cases[] = {
        {3, 2, true, true, true, RaiseRoad::ShortOfGoods, 1},
        {3, 3, false, true, false, RaiseRoad::Straight, 0},       // owned equal to needed goes ahead
        {3, 5, true, true, false, RaiseRoad::Reminder, 0},
        {3, 5, true, false, false, RaiseRoad::Straight, 0},
        {3, 5, true, true, true, RaiseRoad::PriceDialog, 1},
        {3, 5, true, false, true, RaiseRoad::PriceDialog, 1},     // the price also with the reminder off
        {3, 5, false, true, true, RaiseRoad::Straight, 0},        // a raise that cannot fall is not paid for
    };
    for (const Case& c : cases) {
        EXPECT_EQ(raiseRoad(c.need, c.own, c.protectable, c.reminder, c.switchOn), c.road)
            << c.need << "/" << c.own << " " << c.protectable << c.reminder << c.switchOn;
        EXPECT_EQ(protectFlag(c.protectable, c.switchOn), c.baohu);
    }
}

TEST(MeridianRules, TheOutcomeTextFollowsSuccessAndTheFallFlag) {
    struct Case {
        const char* reply;
        const char* key;
    };
    // Success outranks the fall flag. The fall is also accepted under the key with a trailing
    // space, but only when the plain key is absent: a plain false beats a spaced true. Neither 1
    // nor "yes" passes for true.
    const Case cases[] = {
        {R"({"success": true, "isDown": true})", "jj_lv_up"},
        {R"({"success": false, "isDown": true})", "jj_lv_down"},
        {R"({"success": false, "isDown ": true})", "jj_lv_down"},
        {R"({"success": false, "isDown": false, "isDown ": true})", "jj_lv_fail"},
        {R"({"success": false})", "jj_lv_fail"},
        {R"({"success": 1, "isDown": "yes"})", "jj_lv_fail"},
        {R"({})", "jj_lv_fail"},
    };
    for (const Case& c : cases) EXPECT_STREQ(outcomeKey(json(c.reply)), c.key) << c.reply;
}

}  // namespace
}  // namespace vek
