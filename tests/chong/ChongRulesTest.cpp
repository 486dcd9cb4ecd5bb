/*
 * Checks the calculations behind the recharge window as plain functions, with no window or
 * connection: VIP progress, package and monthly card texts, prices, the privilege pager and the
 * two texts a purchase sends. Tables of inputs and expected results drive many of the tests, and a
 * failure is tagged with its row's input. The tests share no state. A price starts as yuan,
 * becomes whole fen, and goes as fen into both the order address and the payment text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chong/ChongRules.h"
#include "host/services/http/UrlEncoding.h"
#include "testkit/NetKit.h"

namespace vek::chong {
namespace {

using testkit::json;

// A band starts where the one below ends and is 100 wider: level 0 is 0 to 100, level 1 is 100 to
// 300, level 15 ends at 13600. Without gaps, the widths summed up to a level equal that level's
// own end, which the progress test relies on.
VipBands contiguousBands() {
    VipBands bands{};
    long long start = 0;
    for (int level = 0; level <= kTopVip; ++level) {
        bands[static_cast<size_t>(level)] = VipBand{start, start + 100 * (level + 1)};
        start = bands[static_cast<size_t>(level)].goldEnd;
    }
    return bands;
}

// An unusable value costs its own key alone: level 2 loses its start to "x" and keeps its end of
// 900. A null value in place of the table gives zero bands too.
TEST(VipBands, MissingLevelsAndKeysReadAsZero) {
    const VipBands bands = readVipBands(json(R"({"0": {"startGold": 0, "endGold": 100},
                                                "1": {"startGold": 100},
                                                "2": {"startGold": "x", "endGold": 900}})"));
    EXPECT_EQ(bands[0].goldEnd, 100);
    EXPECT_EQ(bands[1].gold, 100);
    EXPECT_EQ(bands[1].goldEnd, 0);
    EXPECT_EQ(bands[2].gold, 0);
    EXPECT_EQ(bands[2].goldEnd, 900);
    EXPECT_EQ(bands[15].gold, 0);
    EXPECT_EQ(bands[15].goldEnd, 0);
    EXPECT_EQ(readVipBands(Value()).at(7).goldEnd, 0);
}

TEST(VipProgress, TargetPercentAndTextByLevel) {
    const VipBands bands = contiguousBands();
    struct Case {
        int level;
        long long paid;
        long long target;
        double percent;
        const char* text;
    };
    // The bar is paid over target, capped at 100: 450 of 600 gives 75. At the top level nothing is
    // left to reach, so the bar is full even with 0 paid.
    for (const Case& c : {
             Case{0, 50, 100, 50, "50/100"},          // VIP 0: the band of level 0 alone
             Case{2, 450, 600, 75, "450/600"},        // contiguous bands: the end of the level
             Case{3, 2000, 1000, 100, "2000/1000"},   // over the target: the bar is full
             Case{15, 99999, 13600, 100, "99999"},    // the top: the paid amount alone
             Case{15, 0, 13600, 100, "0"},
         }) {
        SCOPED_TRACE(c.level);
        const long long target = vipTarget(bands, c.level);
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(target, bands[static_cast<size_t>(c.level)].goldEnd);
        EXPECT_DOUBLE_EQ(vipPercent(c.paid, target, c.level), c.percent);
        EXPECT_EQ(vipProgressText(c.paid, target, c.level), c.text);
    }
    // Gaps between bands are not counted; a target of 0 shows an empty bar.
    VipBands gaps{};
    // The target is the sum of the band widths, (100 - 0) + (300 - 200) = 200, and not the end of
    // level 1, which is 300.
    gaps[0] = {0, 100};
    gaps[1] = {200, 300};
    EXPECT_EQ(vipTarget(gaps, 1), 200);
    EXPECT_DOUBLE_EQ(vipPercent(50, 0, 4), 0);
    EXPECT_DOUBLE_EQ(vipPercent(-50, 100, 4), 0);
}

TEST(VipProgress, PushedLevelsOutsideTheRangeShowAtTheNearestEnd) {
    // The clamp has to come before the narrowing to int: the low 32 bits of 1LL << 40 are zero, so
    // cutting it first would show level 0 instead of 15.
    for (const auto& [pushed, shown] : std::vector<std::pair<long long, int>>{
             {-3, 0}, {0, 0}, {7, 7}, {15, 15}, {16, 15}, {1LL << 40, 15}}) {
        EXPECT_EQ(shownVipLevel(pushed), shown) << pushed;
    }
}

TEST(PackageCell, GoldIconByAmount) {
    // A limit belongs to the larger icon: 199 gives the first, 200 the second. From 5000 up the
    // icon stays the same.
    for (const auto& [gold, frame] : std::vector<std::pair<long long, std::string>>{
             {0, "pic_money1.png"}, {199, "pic_money1.png"}, {200, "pic_money2.png"}, {499, "pic_money2.png"},
             {500, "pic_money3.png"}, {1000, "pic_money4.png"}, {1999, "pic_money4.png"}, {2000, "pic_money5.png"},
             {4999, "pic_money5.png"}, {5000, "pic_money6.png"}, {100000, "pic_money6.png"}}) {
        EXPECT_EQ(goldIconFrame(gold), frame) << gold;
    }
}

TEST(PackageCell, BonusLineByKindAndEarlierPurchase) {
    // The fields are price in yuan, gold, repeat bonus, first-purchase bonus and bonus kind. Kind
    // 0 shows the bonus as gold, kind 2 as a percentage. The flag given to bonusLine says that the
    // package was bought before and picks the third field over the fourth.
    const PackageOffer gold{30, 300, 15, 300, 0};
    const PackageOffer percent{98, 980, 5, 20, 2};
    EXPECT_EQ(bonusLine(gold, false), "另赠送300元宝(仅限一次)");
    EXPECT_EQ(bonusLine(gold, true), "另赠送15元宝");
    EXPECT_EQ(bonusLine(percent, false), "另赠送20%元宝(仅限一次)");
    EXPECT_EQ(bonusLine(percent, true), "另赠送5%元宝");
    EXPECT_EQ(packagePriceText(30), "￥  30");
    EXPECT_EQ(monthCardPriceText(25.5), "￥ 25.5");
    EXPECT_EQ(monthCardTitle(300), "300元宝月度礼包");
    EXPECT_EQ(monthCardDescription(100), "连续30天每日可领取100元宝");
}

TEST(MonthCard, DaysLeftAndWhetherItMayBeBought) {
    const long long now = 1766000000;  // 2025-12-17 19:33:20
    struct Case {
        const char* end;
        std::optional<long long> left;
        bool buyable;
    };
    const long long day = 86400;
    // No time left is an empty optional, not 0 or a negative number. A card may be bought again
    // once fewer than 3 whole days remain, and days are cut, not rounded: 3 days less an hour is
    // 255600 seconds, counts as 2 days and is allowed.
    for (const Case& c : {
             Case{"", std::nullopt, true},                      // never had one
             Case{"not a time", std::nullopt, true},
             Case{"2025-12-17 19:33:20", std::nullopt, true},   // ends now
             Case{"2025-12-10 00:00:00", std::nullopt, true},   // ended
             Case{"2025-12-17 23:33:20", 4 * 3600, true},       // less than a day: 0 days
             Case{"2025-12-20 18:33:20", 3 * day - 3600, true},  // 2 days 23 h
             Case{"2025-12-20 19:33:21", 3 * day + 1, false},   // 3 days and 1 s
             Case{"2026-01-16 19:33:20", 30 * day, false},
         }) {
        SCOPED_TRACE(c.end);
        const std::optional<long long> left = monthCardSecondsLeft(c.end, now);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(monthCardBuyable(left), c.buyable);
    }
    EXPECT_EQ(wholeDays(4 * 3600), 0);
    EXPECT_EQ(wholeDays(3 * day - 3600), 2);
    EXPECT_EQ(wholeDays(3 * day + 1), 3);
}

TEST(Prices, ShortestTextAndFenWithinBounds) {
    for (const auto& [yuan, text] : std::vector<std::pair<double, std::string>>{
             {6, "6"}, {0.5, "0.5"}, {30, "30"}, {25.5, "25.5"}, {0.1, "0.1"}, {648, "648"}}) {
        EXPECT_EQ(priceText(yuan), text) << yuan;
    }
    EXPECT_EQ(confirmText(30), "是否花费30元购买元宝");
    EXPECT_EQ(priceFen(30), 3000);
    EXPECT_EQ(priceFen(0.1), 10);
    // In binary floating point 19.99 * 100 comes out just under 1999, so cutting the fraction
    // would charge 1998.
    EXPECT_EQ(priceFen(19.99), 1999);  // to the nearest fen, not truncated
    EXPECT_EQ(priceFen(100000), 10000000);
    // A refused price is an empty optional. The limit of 100000 yuan is itself still allowed. NaN
    // compares false with any bound, so a plain range test could let it through, and 0.001 is
    // positive but rounds to 0 fen.
    for (const double bad : {0.0, -6.0, 100000.01, 1e300, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::nan(""), 0.001}) {
        EXPECT_FALSE(priceFen(bad)) << bad;
    }
}

TEST(PrivilegePager, PageTurnsByTheSettledOffset) {
    struct Case {
        double x;
        int displayed;
        PageTurn turn;
    };
    // A page is 700 wide and offsets run negative, so the page is -x / 700 + 1: -2100 is page 4,
    // -9800 is page 15. The flags come from comparing it with the page displayed before.
    for (const Case& c : {
             Case{-2100, 3, {4, true, false}},   // page 3 to 4
             Case{-1400, 4, {3, false, true}},   // page 4 to 3
             Case{-1400, 3, {3, false, false}},  // stayed
             Case{0, 1, {1, false, false}},      // the first page stays
             Case{-9800, 15, {15, false, false}},
             Case{-9800, 14, {15, true, false}},
         }) {
        const PageTurn turn = pageTurn(c.x, c.displayed);
        EXPECT_EQ(turn.level, c.turn.level) << c.x << " from " << c.displayed;
        EXPECT_EQ(turn.forward, c.turn.forward) << c.x << " from " << c.displayed;
        EXPECT_EQ(turn.back, c.turn.back) << c.x << " from " << c.displayed;
    }
}

TEST(PrivilegePager, PageLoadPlans) {
    struct Case {
        int n;
        bool forward;
        bool back;
        std::vector<int> hide;
        std::vector<int> ensure;
        bool backHint;
        bool forwardHint;
    };
    // Order counts in these lists: page n, then n - 1, then n + 1, without those outside 1 to 15.
    // A forward turn hides n - 2 and a backward turn n + 2 if that page exists: 14 backward would
    // hide 16, so it hides nothing.
    for (const Case& c : {
             Case{4, true, false, {2}, {4, 3, 5}, true, true},   // 3 -> 4 hides page 2
             Case{3, false, true, {5}, {3, 2, 4}, true, true},   // 4 -> 3 hides page 5, shows 2
             Case{2, true, false, {}, {2, 1, 3}, true, true},    // nothing two back of page 2
             Case{14, false, true, {}, {14, 13, 15}, true, true},
             Case{13, false, true, {15}, {13, 12, 14}, true, true},
             Case{1, false, false, {}, {1, 2}, false, true},     // VIP 0 and 1 open on page 1
             Case{0, false, false, {}, {1, 2}, false, true},
             Case{15, false, false, {}, {15, 14}, true, false},
         }) {
        SCOPED_TRACE(c.n);
        const PageLoadPlan plan = pageLoadPlan(c.n, c.forward, c.back);
        EXPECT_EQ(plan.hide, c.hide);
        EXPECT_EQ(plan.ensure, c.ensure);
        EXPECT_EQ(plan.backHint, c.backHint);
        EXPECT_EQ(plan.forwardHint, c.forwardHint);
    }
    EXPECT_EQ(vipPageTitle(4), "VIP4特权");
}

TEST(PurchaseTexts, TheOrderAddressCarriesEveryFieldEncodedInOrder) {
    OrderFields f;
    f.domain = "127.0.0.1:8081";
    f.orderPath = "pay/order.php";
    // Left unencoded, this name would split into "qk a" and an extra field b with the value c, and
    // the count below would be 9 instead of 8.
    f.platName = "qk a&b=c";
    f.serverId = 1;
    f.roleName = "逍遥 子&=";
    f.ticket = "abc123";
    f.time = 1766000000;
    f.fen = 3000;
    f.roleId = 90001;
    const std::string url = orderUrl(f);
    const std::string head = "http://127.0.0.1:8081/gametool/pay/order.php?ac=apply_exorderno&";
    ASSERT_EQ(url.substr(0, head.size()), head);
    const std::vector<FormField> fields = parseForm(url.substr(url.find('?') + 1));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ac", "apply_exorderno"}, {"plat_user_name", "qk a&b=c"}, {"s_id", "1"}, {"user_name", "逍遥 子&="},
        {"ticket", "abc123"},      {"time", "1766000000"},         {"money", "3000"}, {"user_id", "90001"}};
    ASSERT_EQ(fields.size(), expected.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, expected[i].first);
        EXPECT_EQ(fields[i].value, expected[i].second);
    }
    EXPECT_EQ(url.find(' '), std::string::npos);
}

TEST(PurchaseTexts, ThePaymentTextIsOneLineOfJsonInItsOrder) {
    PaymentFields f;
    f.roleLevel = 23;
    f.fen = 3000;
    f.roleId = 90001;
    // The quote and the backslash must be escaped, or the parse below fails or gives another name.
    f.roleName = "逍遥\"子\\ &=";
    f.orderNo = "A1";
    f.notifyUrl = notifyUrl("127.0.0.1:8081", "pay/notify.php");
    f.serverId = 1;
    f.platName = "qk_wanderer";
    f.submitTime = "";
    const std::string text = paymentText(f);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.rfind(R"({"role_level":23,"price":3000,"user_id":90001,"quantity":1,"role_name":)", 0), 0u) << text;
    Value parsed;
    ASSERT_TRUE(Value::parse(text, parsed)) << text;
    EXPECT_EQ(parsed["role_name"].asString(), "逍遥\"子\\ &=");
    EXPECT_EQ(parsed["notify_url"].asString(), "http://127.0.0.1:8081/gametool/pay/notify.php");
    EXPECT_EQ(parsed["submit_time"].asString(), "");
    EXPECT_TRUE(parsed["price"].isInt());
    // A parsed value would not prove the order of the members, so their positions are compared in
    // the raw text.
    size_t last = 0;
    for (const char* member : {"\"role_level\"", "\"price\"", "\"user_id\"", "\"quantity\"", "\"role_name\"",
                               "\"order_no\"", "\"notify_url\"", "\"server_id\"", "\"plat_name\"", "\"submit_time\""}) {
        const size_t at = text.find(member);
        ASSERT_NE(at, std::string::npos) << member;
        EXPECT_GE(at, last) << member;
        last = at;
    }
    // An empty path gives an empty address, not one that stops at the folder.
    EXPECT_EQ(notifyUrl("127.0.0.1:8081", ""), "");
}

}  // namespace
}  // namespace vek::chong
