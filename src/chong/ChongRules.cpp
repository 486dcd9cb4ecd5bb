/*
 * Turns plain values into the levels, texts and amounts the recharge window shows or sends,
 * keeping no state between calls. VIP levels are clamped by shownVipLevel before they select a
 * band or are compared with the top level. Unusable prices and card times give no value, which
 * callers must check. The level and directions from pageTurn feed pageLoadPlan, and the fen from
 * priceFen go into both purchase texts.
 */
#include "chong/ChongRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/host/UtilTools.h"
#include "host/services/http/UrlEncoding.h"

namespace vek::chong {

namespace {

// Text members of the payment JSON get their quotes here; the numeric ones are appended bare.
std::string quoted(const std::string& text) { return Value(text).toCompactString(); }

}  // namespace

VipBands readVipBands(ValueRef table) {
    VipBands bands{};
    for (int level = 0; level <= kTopVip; ++level) {
        const ValueRef row = table[std::to_string(level)];
        bands[static_cast<size_t>(level)] = VipBand{row["startGold"].asInt64(0), row["endGold"].asInt64(0)};
    }
    return bands;
}

// Clamps before narrowing to int, so a huge pushed value cannot wrap: -3 gives 0 and 20 gives 15.
int shownVipLevel(long long pushed) { return static_cast<int>(std::clamp<long long>(pushed, 0, kTopVip)); }

// Bands of 0 to 100 and 100 to 500 give 100 + 400 = 500 at level 1. The sum equals the end of the
// level's own band only while the bands join up from 0.
long long vipTarget(const VipBands& bands, int level) {
    long long target = 0;
    for (int k = 0; k <= shownVipLevel(level); ++k) {
        target += bands[static_cast<size_t>(k)].goldEnd - bands[static_cast<size_t>(k)].gold;
    }
    return target;
}

double vipPercent(long long paid, long long target, int level) {
    if (shownVipLevel(level) == kTopVip) return 100;
    // Also keeps the division below from a zero target, as when the table is missing.
    if (target <= 0) return 0;
    return std::clamp(static_cast<double>(paid) / static_cast<double>(target) * 100.0, 0.0, 100.0);
}

std::string vipProgressText(long long paid, long long target, int level) {
    if (shownVipLevel(level) == kTopVip) return std::to_string(paid);
    return std::to_string(paid) + "/" + std::to_string(target);
}

const char* goldIconFrame(long long gold) {
    // Tested from the largest down, so the first match is the highest threshold reached: 1999 gets
    // pic_money4.png.
    if (gold >= 5000) return "pic_money6.png";
    if (gold >= 2000) return "pic_money5.png";
    if (gold >= 1000) return "pic_money4.png";
    if (gold >= 500) return "pic_money3.png";
    if (gold >= 200) return "pic_money2.png";
    return "pic_money1.png";
}

std::string bonusLine(const PackageOffer& package, bool alreadyBought) {
    const std::string unit = package.addType == 0 ? "元宝" : "%元宝";
    if (alreadyBought) return "另赠送" + std::to_string(package.secondAdd) + unit;
    return "另赠送" + std::to_string(package.firstAdd) + unit + "(仅限一次)";
}

std::string packagePriceText(double rmb) { return "￥  " + priceText(rmb); }

std::string monthCardPriceText(double rmb) { return "￥ " + priceText(rmb); }

std::string monthCardTitle(long long yb) { return std::to_string(yb) + "元宝月度礼包"; }

std::string monthCardDescription(long long daily) { return "连续30天每日可领取" + std::to_string(daily) + "元宝"; }

std::optional<long long> monthCardSecondsLeft(const std::string& monthCard, long long serverTime) {
    if (monthCard.empty()) return std::nullopt;
    const long long end = UtilTools::getTimeFromString(monthCard);
    // An end time of 0 or below counts as no card, so a returned value is always above 0.
    if (end <= 0) return std::nullopt;
    const long long left = end - serverTime;
    if (left <= 0) return std::nullopt;
    return left;
}

long long wholeDays(long long seconds) { return seconds / 86400; }

// Part days are dropped first: 259199 seconds are 2 whole days and buyable, 259200 are 3 and not.
bool monthCardBuyable(std::optional<long long> secondsLeft) { return !secondsLeft || wholeDays(*secondsLeft) < 3; }

std::string priceText(double yuan) {
    if (!std::isfinite(yuan)) return "0";
    char buffer[64];
    // to_chars ignores the locale, so the decimal mark is a point on every device.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, yuan);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

std::optional<long long> priceFen(double yuan) {
    if (!std::isfinite(yuan) || yuan <= 0 || yuan > kMaxPriceYuan) return std::nullopt;
    // Rounds because a product can fall just short: 0.29 * 100 is slightly below 29 and truncation
    // would give 28. A price such as 0.004 rounds to 0 and is refused below.
    const long long fen = std::llround(yuan * 100);
    if (fen <= 0) return std::nullopt;
    return fen;
}

std::string confirmText(double yuan) { return "是否花费" + priceText(yuan) + "元购买元宝"; }

// Moves at most one page per call. From level 3, which lies at -1400, an offset of -700 gives
// level 2 with back set, and -2100 gives level 4 with forward set.
PageTurn pageTurn(double offsetX, int displayedLevel) {
    PageTurn turn;
    turn.level = std::clamp(displayedLevel, 1, kTopVip);
    if (offsetX > -kPageWidth * (turn.level - 1) && turn.level > 1) {
        --turn.level;
        turn.back = true;
    }
    if (offsetX < -kPageWidth * (turn.level - 1) && turn.level < kTopVip) {
        ++turn.level;
        turn.forward = true;
    }
    return turn;
}

// Keeps the page and its neighbours, and hides the one that a turn left two steps behind: forward
// to 5 hides 3 and ensures 5, 4 and 6. Level 0 is treated as page 1.
PageLoadPlan pageLoadPlan(int n, bool forward, bool back) {
    PageLoadPlan plan;
    n = std::clamp(n, 1, kTopVip);
    if (forward && n > 2) plan.hide.push_back(n - 2);
    if (back && n <= kTopVip - 2) plan.hide.push_back(n + 2);
    if (n <= 1) {
        plan.backHint = false;
        plan.ensure = {1, 2};
    } else if (n == kTopVip) {
        plan.forwardHint = false;
        plan.ensure = {kTopVip, kTopVip - 1};
    } else {
        plan.ensure = {n, n - 1, n + 1};
    }
    return plan;
}

std::string vipPageTitle(int level) { return "VIP" + std::to_string(level) + "特权"; }

std::string orderUrl(const OrderFields& f) {
    // Domain and order path are joined as they stand; the fields alone go through appendQuery,
    // after the action already in the query.
    const std::string base = "http://" + f.domain + "/gametool/" + f.orderPath + "?ac=apply_exorderno";
    return appendQuery(base, {{"plat_user_name", f.platName},
                              {"s_id", std::to_string(f.serverId)},
                              {"user_name", f.roleName},
                              {"ticket", f.ticket},
                              {"time", std::to_string(f.time)},
                              {"money", std::to_string(f.fen)},
                              {"user_id", std::to_string(f.roleId)}});
}

// Built by hand so that the members keep their fixed order.
std::string paymentText(const PaymentFields& f) {
    std::string text = "{";
    text += "\"role_level\":" + std::to_string(f.roleLevel);
    text += ",\"price\":" + std::to_string(f.fen);
    text += ",\"user_id\":" + std::to_string(f.roleId);
    text += ",\"quantity\":1";
    text += ",\"role_name\":" + quoted(f.roleName);
    text += ",\"order_no\":" + quoted(f.orderNo);
    text += ",\"notify_url\":" + quoted(f.notifyUrl);
    text += ",\"server_id\":" + std::to_string(f.serverId);
    text += ",\"plat_name\":" + quoted(f.platName);
    text += ",\"submit_time\":" + quoted(f.submitTime);
    text += "}";
    return text;
}

std::string notifyUrl(const std::string& domain, const std::string& notifyPath) {
    if (notifyPath.empty()) return "";
    return "http://" + domain + "/gametool/" + notifyPath;
}

}  // namespace vek::chong
