#pragma once
// What the recharge window decides, as free functions over plain data: the VIP bands and the
// progress towards the next level, the package cells' texts and icons, the monthly card's days,
// the privilege pager's page turns and page loading, prices in yuan and fen, and the two texts
// of a purchase (the order address and the payment text).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek::chong {

inline constexpr int kTopVip = 15;
inline constexpr double kMaxPriceYuan = 100000;

// One VIP level's band of recharged gold ("vip.data": "startGold", "endGold").
struct VipBand {
    long long gold = 0;
    long long goldEnd = 0;
};
using VipBands = std::array<VipBand, kTopVip + 1>;

// Levels 0 to 15 from the table; a missing level or key reads as 0.
VipBands readVipBands(ValueRef table);
// A pushed VIP level as shown: kept within 0..15.
int shownVipLevel(long long pushed);

// The gold to reach the next level: the sum of the bands of levels 0 to `level`.
long long vipTarget(const VipBands& bands, int level);
// paid / target x 100 within 0..100; 0 for a target of 0 or below; 100 at VIP 15.
double vipPercent(long long paid, long long target, int level);
// "paid/target", or the paid amount alone at VIP 15.
std::string vipProgressText(long long paid, long long target, int level);

// The monthly card ("active"."yue") and a gold package ("active"."pu"[i]).
struct MonthCardOffer {
    double rmb = 0;
    long long yb = 0;
    long long daily = 0;
};
struct PackageOffer {
    double rmb = 0;
    long long yb = 0;
    long long secondAdd = 0;
    long long firstAdd = 0;
    int addType = 0;  // 0: the bonus is gold; otherwise a percentage of the gold
};

// The package's gold icon frame.
const char* goldIconFrame(long long gold);
// "另赠送..." with the repeat bonus once the amount was bought, else the first-purchase bonus.
std::string bonusLine(const PackageOffer& package, bool alreadyBought);
std::string packagePriceText(double rmb);    // "￥  " + price
std::string monthCardPriceText(double rmb);  // "￥ " + price
std::string monthCardTitle(long long yb);
std::string monthCardDescription(long long daily);

// Seconds the monthly card still runs after `serverTime`; none when the player has no card
// ("" or an unreadable time) or it has ended.
std::optional<long long> monthCardSecondsLeft(const std::string& monthCard, long long serverTime);
// Whole days of `seconds`.
long long wholeDays(long long seconds);
// The card may be bought while it has fewer than 3 whole days left, or none.
bool monthCardBuyable(std::optional<long long> secondsLeft);

// A price in the shortest decimal form (6 -> "6", 0.5 -> "0.5").
std::string priceText(double yuan);
// The price in fen, to the nearest fen; none for a price that is not finite, not above 0 or
// above kMaxPriceYuan.
std::optional<long long> priceFen(double yuan);
// "是否花费" + price + "元购买元宝".
std::string confirmText(double yuan);

// The privilege pager: page k (1..15) lies at offset -kPageWidth x (k - 1).
inline constexpr double kPageWidth = 700;
struct PageTurn {
    int level = 1;
    bool forward = false;
    bool back = false;
};
// The displayed level after the pager settled at content offset x.
PageTurn pageTurn(double offsetX, int displayedLevel);
// What loading the pages around level n does, after a turn.
struct PageLoadPlan {
    std::vector<int> hide;    // pages hidden
    std::vector<int> ensure;  // pages loaded (or shown when loaded)
    bool backHint = true;     // leftNode shown
    bool forwardHint = true;  // rightNode shown
};
PageLoadPlan pageLoadPlan(int n, bool forward, bool back);
// The pager's title.
std::string vipPageTitle(int level);

// The order request's address: "http://" + domain + "/gametool/" + order path +
// "?ac=apply_exorderno", then the fields percent-encoded in order.
struct OrderFields {
    std::string domain;
    std::string orderPath;  // app metadata "PHP_ORDER_URL"
    std::string platName;
    int serverId = 0;
    std::string roleName;  // UTF-8
    std::string ticket;
    long long time = 0;
    long long fen = 0;
    long long roleId = 0;
};
std::string orderUrl(const OrderFields& fields);

// The payment text handed to "SDK_PAY": one line of JSON, members in this order.
struct PaymentFields {
    int roleLevel = 0;
    long long fen = 0;
    long long roleId = 0;
    std::string roleName;
    std::string orderNo;
    std::string notifyUrl;
    int serverId = 0;
    std::string platName;
    std::string submitTime;
};
std::string paymentText(const PaymentFields& fields);
// "http://" + domain + "/gametool/" + path; "" when the path is empty.
std::string notifyUrl(const std::string& domain, const std::string& notifyPath);

}  // namespace vek::chong
