/*
 * Checks the rules behind the inner-method screen as plain functions, with no world, hub or engine
 * scene. Rows read from the table give the number of stages; that number and the current level
 * give the reachable pages, and these in turn bound the arrows and paging. A level in a reply is
 * judged against the same chain. The functions are called with plain values, so the tests can run
 * in any order.
 */
#include <gtest/gtest.h>

#include "testkit/NetKit.h"
#include "xinfa/XinfaRules.h"

namespace vek {
namespace {

TEST(XinfaRules, PagesReachTheNextStageOrTheLastOne) {
    struct Case {
        int level, stages, pages;
    };
    // The reachable page is that of stage level + 1, capped at the last stage. {12, 13} looks at
    // stage 13, and 12 / 6 + 1 gives 3; {6, 6} has no stage 7 and stays on page 1.
    const Case cases[] = {
        {0, 9, 1}, {5, 9, 1}, {6, 9, 2}, {7, 9, 2}, {9, 9, 2},  // all active: the last stage's page
        {0, 0, 1},                                              // an empty table still has page 1
        {6, 6, 1}, {12, 13, 3}, {36, 36, 6}, {30, 36, 6},
    };
    for (const Case& c : cases) EXPECT_EQ(reachablePages(c.level, c.stages), c.pages) << c.level << "/" << c.stages;
    EXPECT_EQ(pageOfStage(1), 1);
    EXPECT_EQ(pageOfStage(6), 1);
    EXPECT_EQ(pageOfStage(7), 2);
    EXPECT_EQ(pageOfStage(36), 6);
}

TEST(XinfaRules, ArrowsAndPagingStayWithinTheReachablePages) {
    struct Case {
        int page, pages;
        bool left, right;
    };
    for (const Case& c : {Case{1, 1, false, false}, Case{2, 2, true, false}, Case{1, 2, false, true}, Case{2, 3, true, true}}) {
        const PageArrows arrows = pageArrows(c.page, c.pages);
        EXPECT_EQ(arrows.left, c.left) << c.page << "/" << c.pages;
        EXPECT_EQ(arrows.right, c.right) << c.page << "/" << c.pages;
    }
    // The last argument is the direction: 0 goes back and 1 goes forward. An empty result means
    // that the page stays.
    EXPECT_EQ(turnedPage(2, 2, 0), 1);
    EXPECT_EQ(turnedPage(1, 2, 1), 2);
    EXPECT_EQ(turnedPage(2, 2, 1), std::nullopt);  // forward from the last page
    EXPECT_EQ(turnedPage(1, 2, 0), std::nullopt);
    EXPECT_EQ(turnedPage(1, 2, -1), std::nullopt);  // no move
}

TEST(XinfaRules, TintsAndNumeralsOfThePages) {
    EXPECT_EQ(pageTint(1), (Color3B{242, 253, 194}));
    EXPECT_EQ(pageTint(3), (Color3B{255, 199, 247}));
    EXPECT_EQ(pageTint(4), (Color3B{255, 199, 191}));
    // Pages 0 and 7 lie outside the six that can exist and get no tint instead of an error.
    for (int page : {2, 5, 6, 0, 7}) EXPECT_EQ(pageTint(page), std::nullopt) << page;
    const char* numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    for (int page = 1; page <= 10; ++page) EXPECT_EQ(pageNumeral(page), numerals[page - 1]) << page;
    EXPECT_EQ(pageNumeral(0), "");
    EXPECT_EQ(pageNumeral(11), "");
    EXPECT_EQ(pageTitle(2), "第二阶段");
}

TEST(XinfaRules, AReplyLevelIsTakenOnlyWithinTheChain) {
    using testkit::json;
    const Value reply = json(R"({"a": 3, "b": 2, "c": 0, "d": 9, "e": 10, "f": -1, "g": "3", "h": 3.5})");
    struct Case {
        const char* key;
        NewLevel judged;
    };
    // The current level is 2 of 9. A lower level, even 0, is taken like a higher one; only a whole
    // number from 0 to 9 passes.
    for (const Case& c : {Case{"a", NewLevel::Taken}, Case{"b", NewLevel::Same}, Case{"c", NewLevel::Taken},
                          Case{"d", NewLevel::Taken}, Case{"e", NewLevel::Refused}, Case{"f", NewLevel::Refused},
                          Case{"g", NewLevel::Refused}, Case{"h", NewLevel::Refused}, Case{"missing", NewLevel::Refused}}) {
        EXPECT_EQ(judgeNewLevel(reply[c.key], 2, 9), c.judged) << c.key;
    }
}

TEST(XinfaRules, StageRowsAreReadWithDefaultsAndCappedAt36) {
    Value table = Value::array();
    for (int i = 0; i < 40; ++i) table.append(Value::object().set("name", "s" + std::to_string(i)).set("soul", i));
    // A row that is not an object becomes an empty one instead of being skipped, so later rows
    // keep their stage numbers: rows[35] still has soul 35.
    table.mutableJson()[1] = Json::Value("not a row");
    const std::vector<XinfaRow> rows = readXinfaRows(table);
    ASSERT_EQ(rows.size(), 36u);
    EXPECT_EQ(rows[0].name, "s0");
    EXPECT_EQ(rows[1].name, "");
    EXPECT_EQ(rows[1].soul, 0);
    EXPECT_EQ(rows[35].soul, 35);
    EXPECT_TRUE(readXinfaRows(testkit::json("{}")).empty());
}

}  // namespace
}  // namespace vek
