#pragma once
// The shop's rules: where a goods sits in the three-column grid, how far to scroll to a traced
// goods, the price and currency of a goods record, the funds test on one unit, the maximum
// amount and the reading of a typed amount.

#include <optional>
#include <string>

#include "host/engine/Geometry.h"
#include "host/base/Value.h"

namespace vek::shop {

inline constexpr int kColumns = 3;
inline constexpr double kColumnStep = 140;
inline constexpr double kRowStep = 200;
inline constexpr double kTraceRowStep = 180;
inline constexpr int kMostShown = 99;

// Rows of a list of `n` goods, and the scroll content's height: rows * 200 - 15 (0 for none).
int gridRows(int n);
double gridContentHeight(int n);
// The centre of grid item `index` in a content of height `contentHeight`: columns 140 apart,
// rows 200 apart from the top.
Point gridPlace(int index, double contentHeight);

// The trace height of the goods at `index` of `n`: (last row - its row) * 180 + 36.
double traceHeight(int n, int index);
// The scroll offset that shows a traced goods of trace height `h` in a list area `listHeight`
// high: H - h - 129, or H - h - 310 in the last row (h not above 180).
double traceScrollTarget(double listHeight, double h);

// A goods is sold in gold when "g" is above 0, else in copper when "m" is above 0, else it has
// no price on the client side.
enum class Currency { None, Gold, Copper };
struct Price {
    Currency currency = Currency::None;
    int unit = 0;
};
Price priceOf(ValueRef record);

// The funds test on one unit in the goods' one currency.
enum class Funds { Enough, NeedGold, NeedCopper };
Funds fundsFor(const Price& price, long long gold, long long copper);

// The maximum button: the amount to show ("99" above 99), or the toast for nothing affordable;
// neither for a goods without a price.
struct MaxAmount {
    std::optional<std::string> amount;
    std::optional<std::string> toast;
};
MaxAmount maxAmount(const Price& price, long long gold, long long copper);
inline constexpr const char* kTextNoGold = "元宝不够";
inline constexpr const char* kTextNoCopper = "铜钱不够";

// A typed amount: a whole number from 1 to 2147483647, or the string-table key of the toast
// ("input_num" for anything that is not such a number, "buy_input_num_too_small" below 1).
struct AmountRead {
    std::optional<int> amount;
    std::string toastKey;
};
AmountRead readAmount(const std::string& typed);

}  // namespace vek::shop
