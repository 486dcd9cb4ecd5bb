// The contest's rules as tables: the fee table, the entry decision, the banner, the search
// count, the school and amount texts, and the readers of the tops and the reward table.

#include "wudou/WudouRules.h"

#include <gtest/gtest.h>

#include <climits>

#include "testkit/NetKit.h"

namespace vek {
namespace {

using testkit::json;

TEST(ContestRules, TheFeeTableReadsZeroForWhatIsMissing) {
    // Entry 1 holds the copper arena's fees and entry 2 the gold arena's. The four numbers all
    // differ, so swapped fields or arenas cannot go unnoticed.
    const ContestFees full = contestFeesOf(json(R"({"1": {"cost": 2000, "win": 3000}, "2": {"cost": 20, "win": 30}})"));
    EXPECT_EQ(full.copperCost, 2000);
    EXPECT_EQ(full.copperWin, 3000);
    EXPECT_EQ(full.goldCost, 20);
    EXPECT_EQ(full.goldWin, 30);
    EXPECT_EQ(full.costOf(kCopperArena), 2000);
    EXPECT_EQ(full.costOf(kGoldArena), 20);

    // A text in place of a number reads as 0, as a missing key does, and neither disturbs the good
    // value beside it: goldCost is still 20.
    const ContestFees partial = contestFeesOf(json(R"({"1": {"win": "x"}, "2": {"cost": 20}})"));
    EXPECT_EQ(partial.copperCost, 0);
    EXPECT_EQ(partial.copperWin, 0);
    EXPECT_EQ(partial.goldCost, 20);
    EXPECT_EQ(partial.goldWin, 0);
    const ContestFees none = contestFeesOf(Value());
    EXPECT_EQ(none.copperCost + none.copperWin + none.goldCost + none.goldWin, 0);
}

// The cases fix the order of the tests: busy first, then the empty scheme, then the fee. The
// warning flag goes in and comes back out, so the caller has to store the returned one for the
// next press.
TEST(ContestRules, TheEntryDecision) {
    const KfList empty{};
    // One positive entry is enough for a scheme to count as set. The other four slots may stay 0.
    const KfList set{311, 0, 0, 0, 0};
    struct Case {
        const char* what;
        bool busy;
        bool warned;
        KfList scheme;
        long long holding;
        int fee;
        EntryStep step;
        bool flagAfter;
    };
    // The flag is used up by the press after the warning: an empty scheme with warned true gives
    // Send, or ShortOfFee with 100 against 2000, and both return false. An empty scheme would then
    // be warned about again. Only a busy press hands the flag back unchanged.
    const Case cases[] = {
        {"empty scheme warns first", false, false, empty, 5000, 2000, EntryStep::WarnScheme, true},
        {"a scheme of zeros and negatives is empty", false, false, KfList{0, -3, 0, 0, 0}, 5000, 2000,
         EntryStep::WarnScheme, true},
        {"after the warning the press skips the test", false, true, empty, 5000, 2000, EntryStep::Send, false},
        {"after the warning the fee is still checked", false, true, empty, 100, 2000, EntryStep::ShortOfFee, false},
        {"holding equal to the fee passes", false, false, set, 2000, 2000, EntryStep::Send, false},
        {"holding below the fee", false, false, set, 1999, 2000, EntryStep::ShortOfFee, false},
        {"a fee of 0 always passes", false, false, set, 0, 0, EntryStep::Send, false},
        {"busy ignores the press", true, false, empty, 5000, 2000, EntryStep::Ignored, false},
        {"busy keeps a shown warning", true, true, set, 5000, 2000, EntryStep::Ignored, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EntryDecision d = entryDecision(c.busy, c.warned, c.scheme, c.holding, c.fee);
        EXPECT_EQ(d.step, c.step);
        EXPECT_EQ(d.warningFlag, c.flagAfter);
    }
}

TEST(ContestRules, TheBannerText) {
    struct Case {
        const char* rate;
        std::optional<std::string> text;
    };
    // A banner needs a real number above 1, so a quoted 2 gives none. One decimal is kept: 3.96
    // becomes 4.0, while 2.25, an exact tie in binary, goes to the even digit, 2.2. The nullopt
    // beside 1e300 is not an expected result, as the loop handles that case apart.
    const Case cases[] = {
        {"1", std::nullopt},       {"1.0", std::nullopt},   {"0.5", std::nullopt}, {"-2", std::nullopt},
        {"\"2\"", std::nullopt},   {"null", std::nullopt},  {"true", std::nullopt}, {"2", "2.0倍"},
        {"1.5", "1.5倍"},          {"2.25", "2.2倍"},       {"3.96", "4.0倍"},      {"1e300", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // The rate is spliced into the JSON as raw text, which is how the table can hold a quoted
        // string, null or true as well as numbers.
        const std::optional<std::string> text = rateBannerText(json(std::string(R"({"r": )") + c.rate + "}")["r"]);
        if (std::string(c.rate) == "1e300") {
            ASSERT_TRUE(text);  // huge but finite: written out in full
            // 倍 takes three bytes in UTF-8, so the last three bytes are the whole character. The
            // digits before it are too many to spell out in the table.
            EXPECT_EQ(text->substr(text->size() - 3), "倍");
            continue;
        }
        EXPECT_EQ(text, c.text);
    }
}

TEST(ContestRules, TheSearchLimitAndTick) {
    struct Limit {
        const char* reply;
        int limit;
    };
    // Whatever is not a number, and any negative one, gives 0. Fractions are cut, 2.7 to 2, and
    // 1e12 is held at INT_MAX because it does not fit an int.
    const Limit limits[] = {
        {R"({"searchTime": 5})", 5},    {R"({"searchTime": 0})", 0},     {R"({})", 0},
        {R"({"searchTime": -3})", 0},   {R"({"searchTime": "7"})", 0},   {R"({"searchTime": 2.7})", 2},
        {R"({"searchTime": 1e12})", INT_MAX}, {R"({"searchTime": null})", 0},
    };
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.reply);
        EXPECT_EQ(searchLimitOf(json(l.reply)), l.limit);
    }

    struct Tick {
        int counter, limit;
        int after;
        bool reached;
    };
    // The counter goes up first and is then compared with the limit: 2 of 3 becomes 3 and is
    // reached, 1 of 3 becomes 2 and is not. A limit of 0 is therefore reached on the first tick.
    // At INT_MAX the counter stays put, as one more would overflow.
    const Tick ticks[] = {
        {0, 0, 1, true}, {0, 3, 1, false}, {1, 3, 2, false}, {2, 3, 3, true}, {INT_MAX, 3, INT_MAX, true},
    };
    for (const Tick& t : ticks) {
        SCOPED_TRACE(std::to_string(t.counter) + "/" + std::to_string(t.limit));
        const SearchTick tick = searchTick(t.counter, t.limit);
        EXPECT_EQ(tick.counter, t.after);
        EXPECT_EQ(tick.limitReached, t.reached);
    }
}

TEST(ContestRules, TheSchoolAndAmountTexts) {
    EXPECT_EQ(schoolText(0), "无");
    EXPECT_EQ(schoolText(1), "剑客");
    EXPECT_EQ(schoolText(2), "刀客");
    // An unknown school gives no text at all, which a caller can tell apart from school 0, whose
    // text is 无.
    EXPECT_EQ(schoolText(3), std::nullopt);
    EXPECT_EQ(schoolText(-1), std::nullopt);

    // The pairs sit on both sides of the step: 10000 is written out, 10001 is shortened. Division
    // drops the remainder, so 19999 is still 1万 and 2147483647 gives 214748万.
    const std::pair<long long, const char*> amounts[] = {
        {0, "0"},         {9999, "9999"},   {10000, "10000"}, {10001, "1万"},
        {19999, "1万"},   {20000, "2万"},   {-500, "-500"},   {2147483647, "214748万"},
    };
    for (const auto& [amount, text] : amounts) EXPECT_EQ(amountText(amount), text) << amount;
}

TEST(ContestRules, TheTopsReplyInListOrder) {
    // The rank is the place in the list, counted from 1, and is not read from the row. The string
    // in third place still takes rank 3, with an empty name, so bad entries do not shift the
    // players after them.
    const ContestTops week = contestTopsOf(json(R"({"myRank": 7, "myScore": 640, "list": [
        {"player": "a.s1", "lev": 30, "head": 4, "wins": 9, "score": 900, "dailyScore": 40},
        {"player": "b.s2", "lev": "x", "wins": 2, "score": 800},
        "not a row"]})"),
                                            kWeekScoreKey);
    EXPECT_EQ(week.myRank, 7);
    EXPECT_EQ(week.myScore, 640);
    ASSERT_EQ(week.rows.size(), 3u);
    EXPECT_EQ(week.rows[0].name, "a.s1");
    // The key passed in decides which score becomes power: here score, 900, and in the day reply
    // below dailyScore, 40, though that row holds both.
    EXPECT_EQ(week.rows[0].power, 900);
    EXPECT_EQ(week.rows[0].rank, 1);
    EXPECT_EQ(week.rows[1].lev, 0);
    EXPECT_EQ(week.rows[1].rank, 2);
    EXPECT_EQ(week.rows[2].name, "");
    EXPECT_EQ(week.rows[2].rank, 3);

    const ContestTops day = contestTopsOf(json(R"({"list": [{"player": "a", "score": 900, "dailyScore": 40}]})"),
                                          kDayScoreKey);
    EXPECT_EQ(day.rows[0].power, 40);
    EXPECT_EQ(day.myRank, 0);

    // The list is an object here, not an array, so it yields no rows even though it has a member.
    const ContestTops none = contestTopsOf(json(R"({"result": 1, "list": {"0": 1}})"), kWeekScoreKey);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.myScore, 0);

    Value many = Value::object();
    Value list = Value::array();
    // Ten rows more than the cap are sent and exactly the cap must come back, so an oversized
    // reply is cut rather than refused.
    for (size_t i = 0; i < kMaxContestRows + 10; ++i) list.append(Value::object().set("score", 1));
    many.set("list", list);
    EXPECT_EQ(contestTopsOf(many, kWeekScoreKey).rows.size(), kMaxContestRows);

    // The card is made from a row already read, so its power is the score chosen by the key above
    // and its rank the list place.
    const PlayerCardRecord card = cardOf(week.rows[0]);
    EXPECT_EQ(card.name, "a.s1");
    EXPECT_EQ(card.power, 900);
    EXPECT_EQ(card.rank, 1);
    EXPECT_EQ(card.wins, 9);
}

TEST(ContestRules, TheRewardBandsOfASchool) {
    // School 1 mixes good and bad fields inside a proper list, school 2 has an object where a list
    // belongs, and school 3 has an empty list.
    const Value table = json(R"({
        "1": [{"rank": "1", "money": 200000, "wudou": 500, "props": [{"prop": 7301, "count": 10}, {"count": 2}]},
              {"rank": "1001以后", "money": -5, "props": "none"}],
        "2": {"rank": "1"},
        "3": []})");
    const std::vector<AwardBand> sword = awardBandsOf(table, 1);
    ASSERT_EQ(sword.size(), 2u);
    EXPECT_EQ(sword[0].rank, "1");
    EXPECT_EQ(sword[0].money, 200000);
    EXPECT_EQ(sword[0].wudou, 500);
    ASSERT_EQ(sword[0].props.size(), 2u);
    EXPECT_EQ(sword[0].props[0].i, 7301);
    EXPECT_EQ(sword[0].props[0].c, 10);
    // A goods entry without an id is kept with id 0 and is not dropped, so the number of props
    // still matches the table.
    EXPECT_EQ(sword[0].props[1].i, 0);
    EXPECT_EQ(sword[1].rank, "1001以后");
    // A negative amount is passed on as it stands, unlike the search limit, which turns negatives
    // into 0. The props text costs the band only its goods, not its place.
    EXPECT_EQ(sword[1].money, -5);
    EXPECT_EQ(sword[1].wudou, 0);
    EXPECT_TRUE(sword[1].props.empty());

    EXPECT_TRUE(awardBandsOf(table, 0).empty());  // no school chosen
    EXPECT_TRUE(awardBandsOf(table, 2).empty());  // not a list
    // An empty list, a school absent from the table and a null table all end in no bands, so the
    // caller need not check the table first.
    EXPECT_TRUE(awardBandsOf(table, 3).empty());
    EXPECT_TRUE(awardBandsOf(table, 9).empty());
    EXPECT_TRUE(awardBandsOf(Value(), 1).empty());
}

}  // namespace
}  // namespace vek
