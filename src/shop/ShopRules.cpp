/*
 * Pure calculations behind the shop window: grid geometry, scroll targets, prices, affordability
 * and parsing of a typed amount. Nothing here keeps state, so results depend on the arguments
 * alone.
 */
#include "shop/ShopRules.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vek::shop {

// Rounds up without floating point: 7 goods give (7 - 1) / 3 + 1 = 3 rows.
int gridRows(int n) { return n <= 0 ? 0 : (n - 1) / kColumns + 1; }

double gridContentHeight(int n) { return n <= 0 ? 0 : gridRows(n) * kRowStep - 15; }

// Index 4 in a content 385 high is column 1, row 1, so its centre is (210, 85).
Point gridPlace(int index, double contentHeight) {
    const int column = index % kColumns;
    const int row = index / kColumns;
    return {column * kColumnStep + kColumnStep / 2, contentHeight - row * kRowStep - kRowStep / 2};
}

// Index 1 of 7 goods lies two rows above the last: 2 * 180 + 36 = 396. A last-row goods gives 36,
// which is how traceScrollTarget recognises that row.
double traceHeight(int n, int index) { return ((gridRows(n) - 1) - index / kColumns) * kTraceRowStep + 36; }

double traceScrollTarget(double listHeight, double h) { return h > kTraceRowStep ? listHeight - h - 129 : listHeight - h - 310; }

Price priceOf(ValueRef record) {
    const int gold = record["g"].asInt(0);
    if (gold > 0) return {Currency::Gold, gold};
    const int copper = record["m"].asInt(0);
    if (copper > 0) return {Currency::Copper, copper};
    return {};
}

Funds fundsFor(const Price& price, long long gold, long long copper) {
    if (price.currency == Currency::Gold && gold < price.unit) return Funds::NeedGold;
    if (price.currency == Currency::Copper && copper < price.unit) return Funds::NeedCopper;
    return Funds::Enough;
}

MaxAmount maxAmount(const Price& price, long long gold, long long copper) {
    MaxAmount out;
    if (price.currency == Currency::None || price.unit <= 0) return out;
    const long long purse = price.currency == Currency::Gold ? gold : copper;
    // A negative purse counts as nothing affordable. With 250 gold and a unit price of 2 this is
    // 125, shown as "99".
    const long long affordable = std::max(0LL, purse / price.unit);
    if (affordable == 0) {
        out.toast = price.currency == Currency::Gold ? kTextNoGold : kTextNoCopper;
    } else {
        out.amount = std::to_string(std::min<long long>(affordable, kMostShown));
    }
    return out;
}

AmountRead readAmount(const std::string& typed) {
    AmountRead out;
    const char* begin = typed.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an older error would otherwise
    // be taken for this one.
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (typed.empty() || end == begin || *end != '\0' || std::isnan(value)) {
        out.toastKey = "input_num";
        return out;
    }
    // Tested before wholeness, so "0.5" and "-3" get the too-small toast, while "1.5" falls
    // through to "input_num".
    if (value < 1) {
        out.toastKey = "buy_input_num_too_small";
        return out;
    }
    // The upper bound also rejects infinity and keeps the cast to int below within range. "1e3"
    // passes as 1000.
    if (errno == ERANGE || value != std::floor(value) || value > std::numeric_limits<int>::max()) {
        out.toastKey = "input_num";
        return out;
    }
    out.amount = static_cast<int>(value);
    return out;
}

}  // namespace vek::shop
