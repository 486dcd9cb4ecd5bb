// The ranking lists' rules as tables: when a page asks, the own place by position, the reply's
// cache record, the cells of a row and the content height.

#include "toplist/TopListRules.h"

#include <gtest/gtest.h>

#include "core/host/UtilTools.h"
#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

// The own name is matched against reply rows as GB2312 bytes, so both sides of a comparison go
// through this.
std::string gb(const std::string& utf8) { return UtilTools::UTF8ToGB2312(utf8); }

// The level and power defaults serve the tests that look at names and places alone.
Value playerRow(const std::string& nameUtf8, int rank, int lev = 30, int power = 9000) {
    return Value::object().set("rank", rank).set("player", gb(nameUtf8)).set("lev", lev).set("power", power);
}

// The comparison is strict: at equality the cache still holds. An unset cd of 0 asks at server
// time 100 but not at server time 0. The last pair lies beyond 32 bits and would go wrong in a
// narrower type.
TEST(TopListRules, APageAsksOnlyOnceTheServerTimeHasPassedItsCd) {
    const struct {
        long long server, cd;
        bool asks;
    } cases[] = {{100, 0, true}, {100, 99, true}, {100, 100, false}, {100, 101, false}, {0, 0, false},
                 {5'000'000'000LL, 4'999'999'999LL, true}};
    for (const auto& c : cases) EXPECT_EQ(topPageAsks(c.server, c.cd), c.asks) << c.server << " " << c.cd;
}

// The ranks 7, 8 and 9 differ from the positions 1, 2 and 3, so a result of 3 can come from the
// position alone.
TEST(TopListRules, TheOwnPlaceIsThePositionOfTheLastMatchingRowWhateverItsRank) {
    Value rows = Value::array();
    rows.append(playerRow("独孤求败.s1", 7));
    rows.append(playerRow("令狐冲.s1", 8));
    rows.append(playerRow("逍遥子.s1", 9));
    const Value reply = json(R"({"cd": "2026-12-27 04:30:00"})").set("rank", rows);
    const TopListData power = readTopList(TopPage::Power, reply, gb("逍遥子.s1"));
    EXPECT_EQ(power.myRank, 3);
    EXPECT_EQ(power.cdTime, UtilTools::getTimeFromString("2026-12-27 04:30:00"));
    ASSERT_EQ(power.topListTable.size(), 3u);
    EXPECT_EQ(power.topListTable[1]["player"].asString(), gb("令狐冲.s1"));
    EXPECT_EQ(myRankText(power.myRank), "我的排名：3");

    // The name now stands at positions 3 and 4. The later one wins although its rank is 1.
    Value twice = rows;
    twice.append(playerRow("逍遥子.s1", 1));
    EXPECT_EQ(readTopList(TopPage::Level, Value::object().set("rank", twice), gb("逍遥子.s1")).myRank, 4);

    const TopListData absent = readTopList(TopPage::Level, reply, gb("无名氏.s1"));
    EXPECT_FALSE(absent.myRank.has_value());
    EXPECT_EQ(myRankText(absent.myRank), "我的排名：未进榜");
    // The faction list never has an own place, even for a name that matches.
    Value groups = Value::array().append(Value::object().set("groupname", gb("天剑盟")).set("player", gb("逍遥子.s1")));
    EXPECT_FALSE(readTopList(TopPage::Group, Value::object().set("rank", groups), gb("逍遥子.s1")).myRank);
}

// The replies cover a missing field, a wrong type, an unreadable date and an empty one. A refused
// result doesn't matter to the reader.
TEST(TopListRules, AnAbsentOrMistypedRankOrCdReadsAsEmptyOrZero) {
    for (const char* reply : {R"({})", R"({"rank": {"a": 1}, "cd": 5})", R"({"rank": "x", "cd": "soon"})",
                              R"({"result": 1, "cd": ""})"}) {
        const TopListData record = readTopList(TopPage::Power, json(reply), "hero.s1");
        EXPECT_EQ(record.cdTime, 0) << reply;
        // The table is an empty array even where "rank" held an object or a string, so a caller
        // can take its size and walk it without checking the type.
        EXPECT_TRUE(record.topListTable.isArray() && record.topListTable.empty()) << reply;
        EXPECT_FALSE(record.myRank.has_value()) << reply;
    }
    // A date past 2038 keeps its seconds.
    EXPECT_EQ(readTopList(TopPage::Group, json(R"({"cd": "2100-01-01 00:00:00"})"), "").cdTime, 4'102'444'800LL);
}

TEST(TopListRules, RowCellsFollowTheirPagesColumnsWithShortNames) {
    // One row serves both pages: power picks 88000 and level picks 60 from the same record.
    const Value player = playerRow("独孤求败.s1", 1, 60, 88000);
    EXPECT_EQ(topRowCells(TopPage::Power, player), (std::vector<std::string>{"1", "独孤求败", "88000"}));
    EXPECT_EQ(topRowCells(TopPage::Level, player), (std::vector<std::string>{"1", "独孤求败", "60"}));
    const Value group = Value::object()
                            .set("rank", 2)
                            .set("groupname", gb("铁剑门"))
                            .set("leader", gb("令狐冲.s1"))
                            .set("level", 3)
                            .set("prestige", 4100);
    // The faction's level stands before its leader, in the order of the headings, and the leader's
    // name is shortened too.
    EXPECT_EQ(topRowCells(TopPage::Group, group),
              (std::vector<std::string>{"2", "铁剑门", "3", "令狐冲", "4100"}));
    // A number given as text reads as 0 and a name given as a number reads as empty; neither is
    // converted.
    EXPECT_EQ(topRowCells(TopPage::Power, json(R"({"rank": "1", "player": 5})")),
              (std::vector<std::string>{"0", "", "0"}));
    // Even an empty row yields one cell per heading, so a column can't shift when fields are
    // missing.
    for (const TopPage page : kTopPages) {
        EXPECT_EQ(topPageHeadings(page).size(), topRowCells(page, Value::object()).size());
    }
    EXPECT_EQ(topPageHeadings(TopPage::Group),
              (std::vector<std::string>{"排名", "帮派名称", "帮派等级", "帮主", "帮派声望"}));
}

TEST(TopListRules, TheContentIsTheListAreaUnlessTheRowsNeedMore) {
    // A row takes 35. Twelve rows need 420 and stay within the area of 440; thirteen need 455 and
    // set the height themselves.
    const std::pair<size_t, double> cases[] = {{0, 440}, {2, 440}, {12, 440}, {13, 455}, {50, 1750}};
    for (const auto& [rows, height] : cases) EXPECT_DOUBLE_EQ(topContentHeight(rows, 440), height) << rows;
    EXPECT_EQ(topPageCommand(TopPage::Power), 336);
    EXPECT_EQ(topPageCommand(TopPage::Level), 335);
    EXPECT_EQ(topPageCommand(TopPage::Group), 337);
}

}  // namespace
}  // namespace vek
