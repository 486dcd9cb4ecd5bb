// The faction activities' rules as tables: offerings by tag, the challenge gate, the rival
// list's rows, heights and places, the challenge result's record and hidden nodes, and the
// event log's reading and layout.

#include "faction/FactionActivityRules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/host/UtilTools.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// Replies carry their text in GB2312 while the literals here are UTF-8, so a test encodes what it
// puts into a reply and then compares converted fields with the plain literal. Comparing a field
// with gb(...) instead checks that it was left as received.
std::string gb(const std::string& utf8) { return UtilTools::UTF8ToGB2312(utf8); }

TEST(FactionActivityRules, AnOfferingTypeComesFromItsButtonsTag) {
    // Tags 11 to 13 become types 0 to 2 and everything else falls back to 0. The neighbours 10 and
    // 14 are the edges worth keeping: a bare tag - 11 would give -1 and 3 there.
    const std::pair<int, int> cases[] = {{11, 0}, {12, 1}, {13, 2}, {10, 0}, {14, 0}, {0, 0}, {-12, 0}};
    for (const auto& [tag, type] : cases) EXPECT_EQ(offeringTypeOfTag(tag), type) << tag;
}

TEST(FactionActivityRules, TheChallengeOpensAboveLevelOne) {
    // nullopt stands for a level that is not known and must be refused like level 1; 2 is the
    // first level that opens.
    const std::pair<std::optional<int>, bool> cases[] = {
        {std::nullopt, false}, {-3, false}, {0, false}, {1, false}, {2, true}, {9, true}};
    // The -99 only labels the nullopt case in a failure message, as no level in the table has that
    // value.
    for (const auto& [level, opens] : cases) EXPECT_EQ(challengeOpens(level), opens) << level.value_or(-99);
}

TEST(FactionActivityRules, TheRivalListIsAtLeastFiveRowsHighWithItsRowsFromTheTop) {
    // Five rows of 53 make the 265 that the content may never fall below.
    const double view = kRivalRowHeight * kRivalRowsShown;
    EXPECT_DOUBLE_EQ(view, 265);
    // The content is the larger of the view and rows × 53: three rows need 159 and stay at 265,
    // five fit exactly, six give 318.
    const std::pair<size_t, double> heights[] = {{0, 265}, {3, 265}, {5, 265}, {6, 318}, {8, 424}};
    for (const auto& [rows, height] : heights) EXPECT_DOUBLE_EQ(rivalContentHeight(rows, view), height) << rows;
    // Rows count from 1 and the first stands 20 below the top, so row i drops 20 + (i - 1) × 53:
    // row 8 gives 20 + 371 = 391.
    const std::pair<int, double> drops[] = {{1, 20}, {2, 73}, {8, 391}};
    for (const auto& [i, drop] : drops) EXPECT_DOUBLE_EQ(rivalRowDrop(i), drop) << i;
}

TEST(FactionActivityRules, RivalRowsKeepTheNameAsReceivedBesideItsDisplayForm) {
    Value groups = Value::array();
    // The name is set apart from the JSON literal because it has to be GB2312 bytes, which the
    // UTF-8 source text could not supply.
    groups.append(json(R"({"level": 3, "members": 12})").set("groupname", gb("铁剑门")));
    groups.append(json(R"({"level": "2", "groupname": 7})"));
    const Value reply = json(R"({"result": 0})").set("groups", groups);
    const std::vector<RivalFaction> rows = readRivalFactions(reply);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].orgiGroupname, gb("铁剑门"));
    EXPECT_EQ(rows[0].groupname, "铁剑门");
    EXPECT_EQ(rows[0].level, 3);
    EXPECT_EQ(rows[0].members, 12);
    // Mistyped members read 0 or empty.
    EXPECT_EQ(rows[1].orgiGroupname, "");
    EXPECT_EQ(rows[1].level, 0);
    EXPECT_EQ(rows[1].members, 0);
    // A missing list, an object, a string and a reply that is itself an array all give no rows
    // rather than a failure.
    for (const char* bad : {R"({"result": 0})", R"({"groups": {"a": 1}})", R"({"groups": "x"})", "[]"}) {
        EXPECT_TRUE(readRivalFactions(json(bad)).empty()) << bad;
    }
}

TEST(FactionActivityRules, TheResultReadsItsRunLootAndMissingMembersAsZero) {
    const ChallengeResult full = readChallengeResult(json(
        R"({"fType": 2, "win": 1, "health": 300, "maxHealth": 600, "star": 2,
            "totalLoot": {"exploit": 15, "money": 2000, "prestige": 30}})"));
    EXPECT_EQ(full.summary.fType, 2);
    EXPECT_TRUE(full.summary.won());
    EXPECT_EQ(full.summary.health, 300);
    EXPECT_EQ(full.summary.star, 2);
    EXPECT_EQ(full.exploit, 15);
    EXPECT_EQ(full.money, 2000);
    EXPECT_EQ(full.prestige, 30);
    // The loot may be absent, a plain number, or an object with mistyped members. Numbers in
    // strings are not parsed: "15" reads 0, not 15.
    for (const char* loot : {R"({"fType": 2})", R"({"fType": 2, "totalLoot": 5})",
                             R"({"fType": 2, "totalLoot": {"exploit": "15", "money": [1], "prestige": null}})"}) {
        const ChallengeResult r = readChallengeResult(json(loot));
        EXPECT_EQ(r.exploit + r.money + r.prestige, 0) << loot;
    }
}

TEST(FactionActivityRules, TheResultHidesGoOnAfterALossOrTheFifthFight) {
    const std::vector<std::string> none;
    const std::vector<std::string> runOver = {"goOnBtn", "infoTxt"};
    const std::vector<std::string> lost = {"goOnBtn", "headBg", "exp",   "moneyPic", "money", "level",
                                           "headSp",  "hpTxt",  "hpPic", "expPic",   "infoTxt"};
    const struct {
        bool won;
        int counter;
        // A reference member, so the vectors it names must outlive the table; that is why none,
        // runOver and lost are locals declared before it.
        const std::vector<std::string>& hidden;
    } cases[] = {{true, 1, none},  {true, 4, none},   {true, 5, runOver}, {true, 6, runOver},
                 {false, 1, lost}, {false, 2, lost}, {false, 5, lost}};
    for (const auto& c : cases) {
        std::vector<std::string> hidden = challengeResultHiddenNodes(c.won, c.counter);
        // Vectors compare element by element, so the order of the hidden names counts as well as
        // their set.
        EXPECT_EQ(hidden, c.hidden) << c.won << " " << c.counter;
        // Contribution and prestige are never hidden.
        for (const char* kept : {"gongxian", "shengwang"}) {
            EXPECT_EQ(std::find(hidden.begin(), hidden.end(), kept), hidden.end());
        }
    }
}

TEST(FactionActivityRules, EventsReadTheirDateAndTextConverted) {
    Value entries = Value::array();
    entries.append(Value::object().set("strDate", gb("12月26日")).set("cont", gb("逍遥子进香一次")));
    entries.append(json(R"({"strDate": 5, "cont": ["x"]})"));
    const Value reply = json(R"({"result": 0})").set("events", entries);
    const std::vector<FactionEvent> events = readFactionEvents(reply);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].date, "12月26日:");
    EXPECT_EQ(events[0].text, "逍遥子进香一次");
    // The colon is added after the conversion even when the date is mistyped and reads empty.
    EXPECT_EQ(events[1].date, ":");
    EXPECT_EQ(events[1].text, "");
    EXPECT_TRUE(readFactionEvents(json(R"({"result": 0, "events": {}})")).empty());
    EXPECT_TRUE(readFactionEvents(json(R"({"result": 0})")).empty());
}

TEST(FactionActivityRules, TheLogStacksFromTheTopAndGrowsPastTheView) {
    // Tops are measured up from the content's bottom. The first equals the content height, and
    // each next one is the previous top less that entry's height and a gap of 10: 470, then 470 -
    // 100 - 10 = 360, then 360 - 150 - 10 = 200.
    const struct {
        std::vector<double> heights;
        double view;
        double content;
        std::vector<double> tops;
    } cases[] = {
        {{}, 400, 400, {}},
        {{22}, 400, 400, {400}},                      // one short entry at the view's top
        {{100, 150}, 400, 400, {400, 290}},           // 260 fits: moved up to the top
        {{100, 150, 200}, 300, 470, {470, 360, 200}},  // 100 + 150 + 200 + 2 × 10
    };
    for (const auto& c : cases) {
        const EventLogLayout layout = eventLogLayout(c.heights, c.view);
        EXPECT_DOUBLE_EQ(layout.contentHeight, c.content) << c.heights.size();
        // This compares doubles exactly, which holds because the heights and gaps are whole
        // numbers; fractional cases would need a tolerance.
        EXPECT_EQ(layout.tops, c.tops) << c.heights.size();
    }
}

}  // namespace
}  // namespace vek
