/*
 * Checks the rules behind the canwu screen as plain functions, without a scene, a clock or a
 * network. Most tests walk a table of inputs and expected results, with the values next to each
 * limit among them. Replies and pushed data are given as JSON, including entries of the wrong
 * type, since the readers must turn them into bounded values instead of failing. The screen's own
 * tests rely on the same numbers for positions, tags and guide steps.
 */
#include <gtest/gtest.h>

#include <map>

#include "testkit/NetKit.h"
#include "wuxue/CanWuRules.h"

namespace vek::canwu {
namespace {

using testkit::json;

// Both conditions are needed: at least VIP 10 and no running guide. 9 and 10 mark the limit, and
// the guide overrules a VIP 10 player.
TEST(CanWuLayout, VipTenOutsideTheGuideOnly) {
    struct Case {
        int vip;
        bool guide;
        Layout layout;
    };
    for (const Case& c : {Case{9, false, Layout::Plain}, Case{10, true, Layout::Plain}, Case{10, false, Layout::Vip},
                          Case{15, false, Layout::Vip}, Case{0, false, Layout::Plain}}) {
        SCOPED_TRACE(c.vip);
        EXPECT_EQ(layoutFor(c.vip, c.guide), c.layout);
    }
    EXPECT_STREQ(layoutFile(Layout::Plain), "wu/b_canwu2.ccbi");
    EXPECT_STREQ(layoutFile(Layout::Vip), "wu/b_canwu3.ccbi");
}

TEST(CanWuPrices, KeysOneToFiveAndZeroForWhatIsMissing) {
    EXPECT_EQ(readPrices(json(R"({"1": 10, "2": 90, "3": 100, "4": 900, "5": 300})")), (Prices{10, 90, 100, 900, 300}));
    // Values are not converted: the text "10" and the fraction 100.5 both count as missing and
    // give 0, while the proper 900 beside them is kept.
    EXPECT_EQ(readPrices(json(R"({"1": "10", "3": 100.5, "4": 900})")), (Prices{0, 0, 0, 900, 0}));
    EXPECT_EQ(readPrices(Value()), Prices{});
}

// Equality is not free yet, but has 0 seconds left. Once the draw is free the countdown is 0 and
// never negative, and a free time of 0 lies before any present time.
TEST(CanWuFreeDraw, FreeOnlyOnceTheFreeTimeIsEarlier) {
    const long long now = 1'800'000'000;
    struct Case {
        long long freeAt;
        FreeDraw state;
    };
    for (const Case& c : {Case{now - 1, {true, 0}}, Case{now, {false, 0}}, Case{now + 3600, {false, 3600}},
                          Case{0, {true, 0}}}) {
        SCOPED_TRACE(c.freeAt - now);
        EXPECT_EQ(freeDrawState(c.freeAt, now), c.state);
    }
}

TEST(CanWuFeatured, MonthAndDayGoodsNeedAnIdAndAnIcon) {
    const std::map<int, int> icons{{7301, 7301}, {8303, 8303}, {6001, 0}};
    // An id without a record and a record without an icon both come out as 0, so 9999 and 6001 are
    // treated alike.
    const auto iconOf = [&](int id) { return icons.count(id) ? icons.at(id) : 0; };
    struct Case {
        const char* name;
        int month;
        const char* day;
        Featured featured;
    };
    for (const Case& c : {
             Case{"all shown", 7301, "[8303, 7301, 8303]", {7301, {8303, 7301, 8303}}},
             Case{"month 0 and a day 0", 0, "[0, 8303]", {0, {0, 8303, 0}}},
             Case{"no icon, no record", 6001, "[6001, 9999, 7301]", {0, {0, 0, 7301}}},
             Case{"more than three: the first three", 7301, "[7301, 7301, 7301, 8303, 8303]", {7301, {7301, 7301, 7301}}},
             Case{"entries of the wrong type", 7301, R"(["7301", null, {"i": 1}])", {7301, {0, 0, 0}}},
             Case{"no list", 7301, R"({"0": 7301})", {7301, {0, 0, 0}}},
             Case{"nothing pushed", -5, "null", {0, {0, 0, 0}}},
         }) {
        SCOPED_TRACE(c.name);
        // A goods that cannot be shown becomes 0 in its own place and the others do not move up:
        // [6001, 9999, 7301] gives 0, 0, 7301. The place matters because the button's tag is built
        // from it.
        EXPECT_EQ(featuredGoods(c.month, json(c.day), iconOf), c.featured);
    }
    const Featured shown{7301, {8303, 0, 7301}};
    EXPECT_EQ(featuredGoodsForTag(shown, 100), 7301);
    EXPECT_EQ(featuredGoodsForTag(shown, 101), 8303);
    // An empty place gives 0 just as a tag outside 100 to 103 does, so 0 means that there is
    // nothing to show.
    EXPECT_EQ(featuredGoodsForTag(shown, 102), 0);
    EXPECT_EQ(featuredGoodsForTag(shown, 103), 7301);
    EXPECT_EQ(featuredGoodsForTag(shown, 104), 0);
    EXPECT_EQ(featuredGoodsForTag(shown, 99), 0);
}

// A bad count drops the entry: 0, -3 and the text "4" all go, as does the bare 17. A bad or
// missing id keeps its cell with id 0, so eight entries leave four goods.
TEST(CanWuReply, GoodsReadInOrderWithoutWhatCannotBeShown) {
    const DrawnList drawn = readDrawnGoods(json(R"([{"goodsId": 7301, "num": 5}, {"goodsId": 8303, "num": 1},
        {"goodsId": 6001, "num": 0}, {"goodsId": 6002, "num": -3}, 17, {"num": 2}, {"goodsId": "7301", "num": 2},
        {"goodsId": 7302, "num": "4"}])"));
    EXPECT_EQ(drawn.listed, 8u);
    const std::vector<DrawnGoods> expected{{7301, 5}, {8303, 1}, {0, 2}, {0, 2}};
    EXPECT_EQ(drawn.goods, expected);
    for (const char* notAList : {"null", "{}", R"({"goodsId": 1, "num": 1})", "\"x\""}) {
        SCOPED_TRACE(notAList);
        EXPECT_TRUE(readDrawnGoods(json(notAList)).goods.empty());
    }
}

// The ids rise from 7000, so a last id of 7009 proves that the first ten were kept. The count of
// listed entries still covers all 5000.
TEST(CanWuReply, AHostileListRevealsTenAndCountsTheRest) {
    Value list = Value::array();
    for (int i = 0; i < 5000; ++i) list.append(Value::object().set("goodsId", 7000 + i).set("num", 1));
    const DrawnList drawn = readDrawnGoods(list);
    EXPECT_EQ(drawn.listed, 5000u);
    ASSERT_EQ(drawn.goods.size(), kMaxRevealed);
    EXPECT_EQ(drawn.goods.back().goodsId, 7009);
}

// One row lies at y 260, two rows at 300 and 160. Six is special with three to a row, 180 apart;
// otherwise the cells are 140 apart. Two cells stand at 480 - 70 and 480 + 70, and seven fill five
// above and two below.
TEST(CanWuCells, PositionsByCount) {
    using Points = std::vector<Point>;
    EXPECT_EQ(cellPositions(1), (Points{{480, 260}}));
    EXPECT_EQ(cellPositions(6), (Points{{300, 300}, {480, 300}, {660, 300}, {300, 160}, {480, 160}, {660, 160}}));
    EXPECT_EQ(cellPositions(10), (Points{{200, 300}, {340, 300}, {480, 300}, {620, 300}, {760, 300},
                                         {200, 160}, {340, 160}, {480, 160}, {620, 160}, {760, 160}}));
    // Other counts: rows of at most five, centred, the top row first.
    EXPECT_EQ(cellPositions(2), (Points{{410, 260}, {550, 260}}));
    EXPECT_EQ(cellPositions(5), (Points{{200, 260}, {340, 260}, {480, 260}, {620, 260}, {760, 260}}));
    EXPECT_EQ(cellPositions(7), (Points{{200, 300}, {340, 300}, {480, 300}, {620, 300}, {760, 300},
                                        {410, 160}, {550, 160}}));
    EXPECT_TRUE(cellPositions(0).empty());
    EXPECT_EQ(cellPositions(40).size(), kMaxRevealed);
}

// The goods id decides on the prefix and the second number names the icon, so 7999 with icon 12
// gives "ico_12.png". The fragments run from 7000 to 7999, and 6999 and 8000 fall just outside.
TEST(CanWuCells, FragmentIconsAndStars) {
    EXPECT_EQ(cellIconFrame(7301, 7301), "ico_7301.png");
    EXPECT_EQ(cellIconFrame(7999, 12), "ico_12.png");
    EXPECT_EQ(cellIconFrame(8000, 8000), "8000.png");
    EXPECT_EQ(cellIconFrame(6999, 6001), "6001.png");
    EXPECT_EQ(cellIconFrame(7301, 0), "");
    EXPECT_TRUE(isFragmentGoods(7000));
    EXPECT_FALSE(isFragmentGoods(8000));

    // Stars are 50 apart around x 480, so three start at 480 - 50 = 430. Zero or fewer give none,
    // and a huge number stops at kMaxStars.
    EXPECT_EQ(starPositions(3), (std::vector<Point>{{430, 180}, {480, 180}, {530, 180}}));
    EXPECT_EQ(starPositions(2), (std::vector<Point>{{455, 180}, {505, 180}}));
    EXPECT_TRUE(starPositions(0).empty());
    EXPECT_TRUE(starPositions(-4).empty());
    EXPECT_EQ(starPositions(1'000'000).size(), static_cast<size_t>(kMaxStars));
}

// The whole text has to match: without its final "!" the copper message counts as Other. Only
// copper looks at the quest, closed at 1012 and open from 1013.
TEST(CanWuShortage, FollowUpByTextAndQuest) {
    struct Case {
        const char* desp;
        int quest;
        Shortage followUp;
    };
    for (const Case& c : {
             Case{"你的元宝不足!", 1001, Shortage::Gold},
             Case{"你的阅历值不足!", 1001, Shortage::Points},
             Case{"你的铜钱不足!", 1012, Shortage::CopperClosed},
             Case{"你的铜钱不足!", 1013, Shortage::Copper},
             Case{"你的铜钱不足!", 1040, Shortage::Copper},
             Case{"你的铜钱不足", 1040, Shortage::Other},
             Case{"VIP等级不足", 1040, Shortage::Other},
             Case{"", 1040, Shortage::Other},
         }) {
        SCOPED_TRACE(c.desp);
        EXPECT_EQ(shortageFollowUp(c.desp, c.quest), c.followUp);
    }
}

// Each step holds the guide to start and the state to go on with. State 0 leads back to itself
// with an empty guide, so later reveals start nothing.
TEST(CanWuGuide, FortyThreeThenTheSecondGuideThenNothing) {
    EXPECT_EQ(guideAfterReveal(1), (GuideStep{"43", 2}));
    EXPECT_EQ(guideAfterReveal(2), (GuideStep{"44|25|10", 0}));
    EXPECT_EQ(guideAfterReveal(0), (GuideStep{"", 0}));
}

}  // namespace
}  // namespace vek::canwu
