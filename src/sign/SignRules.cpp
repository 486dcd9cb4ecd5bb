/*
 * Stateless rules that turn counts, VIP levels and seconds into cell states, amounts, texts and
 * panel flags. A cell's state comes from dayState, then from stateAfterSign once a claim is
 * through; both take a today's count of 2 as nothing left to claim.
 */
#include "sign/SignRules.h"

#include <algorithm>

#include "core/widgets/KaiFuGoodsCell.h"

namespace vek::sign {

int dayState(int index, int monthCount, int todayCount, int entryVip, int vip) {
    if (todayCount > 0) {
        // In 64 bits: the month's count comes from the server and may be any int.
        const long long count = monthCount;
        if (index <= count - 2) return statusHave;
        // With monthCount 5, indexes 0 to 3 are taken, index 4 is the cell signed today, and 5
        // onward must wait.
        if (index == count - 1) {
            if (entryVip == 0 || todayCount == 2) return statusHave;
            return entryVip <= vip ? statusOK : statusVip;
        }
        return statusNo;
    }
    // Nothing signed today: with monthCount 5, indexes 0 to 4 are taken and 5 can be claimed.
    if (index < monthCount) return statusHave;
    return index == monthCount ? statusOK : statusNo;
}

int stateAfterSign(int entryVip, int todayCount) {
    if (todayCount <= 0) return statusAni;
    return entryVip == 0 || todayCount == 2 ? statusHave : statusVip;
}

long long signedAmount(long long goodsNum, int entryVip, int todayCount, int todayAtBuilding) {
    // For goodsNum 50 on a VIP entry, going from 0 to 2 pays 100; a calendar built at 1 had the
    // first 50 already, so the second claim counts 50.
    return entryVip > 0 && todayCount == 2 && todayAtBuilding != 1 ? goodsNum * 2 : goodsNum;
}

std::string signToast(const std::string& goodsName, long long amount) {
    return "获得 " + goodsName + " " + std::to_string(amount);
}

std::string amountText(long long amount) { return goodsCountText(amount); }

std::string countdownText(long long seconds) {
    const long long s = std::max(0LL, seconds);
    auto two = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    // 125 gives "02 : 05" and 6000 gives "100 : 00", as minutes never roll over into hours.
    return two(s / 60) + " : " + two(s % 60);
}

ValueRef monthEntry(ValueRef table, int index) {
    if (!table.isArray() || index < 0 || index >= monthDays(table)) return ValueRef();
    return table[static_cast<size_t>(index)];
}

int monthDays(ValueRef table) {
    return table.isArray() ? static_cast<int>(std::min<size_t>(table.size(), kMostDays)) : 0;
}

GiftPanel giftPanel(int isReceive, long long countdown) {
    GiftPanel panel;
    if (isReceive == 1) {
        panel.stamp = true;
        panel.zeroLabels = true;
        return panel;
    }
    // A flag other than 0 or 1 leaves every part hidden and the timer off.
    if (isReceive != 0) return panel;
    if (countdown <= 0) {
        panel.claimShown = true;
        panel.glow = true;
        return panel;
    }
    panel.countdownShown = true;
    panel.timerRuns = true;
    return panel;
}

}  // namespace vek::sign
